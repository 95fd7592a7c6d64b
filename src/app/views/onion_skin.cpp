#include "app/views/onion_skin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "app/views/row_bands.h"

namespace mosalint {
namespace {

// What a neighbour's image is kept under besides its frame: a stroke on any of its cels moves
// the sum.
std::int64_t revisionOf(const FramePicture& picture) {
  std::int64_t revision = 0;
  for (const PictureLayer& layer : picture.layers)
    revision += layer.cel->revision();
  return revision;
}

// Each channel of a premultiplied colour times factor / 255, rounded.
inline std::uint32_t scaled(std::uint32_t color, std::uint32_t factor) {
  std::uint32_t redBlue = (color & 0x00FF00FFu) * factor;
  redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
  std::uint32_t alphaGreen = ((color >> 8) & 0x00FF00FFu) * factor;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
  return alphaGreen | redBlue;
}

}  // namespace

QRgb OnionSkin::tinted(std::uint32_t cell, QRgb tint) {
  const int alpha = qAlpha(cell);
  if (alpha == 0) return 0;
  const auto mix = [](int own, int tinted) {
    return (own * (255 - kTintShare) + tinted * kTintShare + 127) / 255;
  };
  return qPremultiply(qRgba(mix(qRed(cell), qRed(tint)), mix(qGreen(cell), qGreen(tint)),
                            mix(qBlue(cell), qBlue(tint)), alpha));
}

QImage OnionSkin::laidOver(const QImage& ground, const std::vector<OnionSkinImage>& images,
                           QImage memory, int step, std::optional<CellArea> area) {
  const QImage below = ground.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (below.isNull()) return below;
  step = std::max(step, 1);
  const CellArea whole{0, 0, below.width(), below.height()};
  CellArea cells = area.value_or(whole);
  cells = CellArea{std::max(cells.left, 0), std::max(cells.top, 0),
                   std::min(cells.right, whole.right), std::min(cells.bottom, whole.bottom)};
  if (cells.empty() || cells.left % step != 0 || cells.top % step != 0) return QImage();
  const QSize size((cells.right - cells.left + step - 1) / step,
                   (cells.bottom - cells.top + step - 1) / step);
  QImage result = std::move(memory);
  if (result.size() != size || result.format() != below.format() || !result.isDetached())
    result = QImage(size, below.format());
  if (result.isNull()) return result;
  // Rows are read through const access: the images stay shared with their cache. A neighbour's
  // image is drawn at the step, one pixel per pixel of the result; a whole one, as the ground, is
  // read at every step-th cell. Each is read from the pixel of the area's top-left cell.
  struct Layer {
    QImage image;
    std::uint32_t opacity;
    int stride;
    int left;
    int top;
  };
  std::vector<Layer> layers{Layer{below, 255, step, cells.left, cells.top}};
  const QSize sampled((whole.right + step - 1) / step, (whole.bottom + step - 1) / step);
  for (const OnionSkinImage& shown : images) {
    const auto opacity =
        static_cast<std::uint32_t>(std::lround(std::clamp(shown.opacity, 0.0, 1.0) * 255));
    if (opacity == 0) continue;
    Layer layer = shown.neighbour ? Layer{shown.neighbour->at(step), opacity, 1, cells.left / step,
                                          cells.top / step}
                                  : Layer{shown.image, opacity, step, cells.left, cells.top};
    const QSize expected = shown.neighbour ? sampled : below.size();
    if (layer.image.size() != expected ||
        layer.image.format() != QImage::Format_ARGB32_Premultiplied)
      continue;
    layers.push_back(std::move(layer));
  }
  const int width = result.width();
  auto* out = reinterpret_cast<std::uint32_t*>(result.bits());
  const std::ptrdiff_t stride = result.bytesPerLine() / 4;
  const auto rowOf = [](const Layer& layer, int row) {
    return reinterpret_cast<const std::uint32_t*>(
               layer.image.constScanLine(layer.top + row * layer.stride)) +
           layer.left;
  };
  // The ground's rows are copied band by band, on the threads that lay the images over them.
  forEachRowBand(width, result.height(), [&](int firstRow, int endRow) {
    for (int row = firstRow; row < endRow; ++row) {
      std::uint32_t* line = out + row * stride;
      const std::uint32_t* ground = rowOf(layers.front(), row);
      if (step == 1) {
        std::memcpy(line, ground, static_cast<std::size_t>(width) * 4);
      } else {
        for (int col = 0; col < width; ++col)
          line[col] = ground[col * step];
      }
      for (auto layer = layers.begin() + 1; layer != layers.end(); ++layer) {
        const std::uint32_t* over = rowOf(*layer, row);
        for (int col = 0; col < width; ++col) {
          const std::uint32_t cell = over[col * layer->stride];
          if (cell == 0) continue;
          const std::uint32_t top = scaled(cell, layer->opacity);
          line[col] = top + scaled(line[col], 255 - (top >> 24));
        }
      }
    }
  });
  return result;
}

std::vector<OnionSkinImage> OnionSkin::show(const AnimationData& animation, int frameIndex,
                                            int framesEachWay, double opacity) {
  std::vector<OnionSkinImage> shown = neighbours(animation, frameIndex, framesEachWay, opacity);
  for (OnionSkinImage& image : shown)
    image.image = image.neighbour->at(1);
  return shown;
}

std::vector<OnionSkinImage> OnionSkin::neighbours(const AnimationData& animation, int frameIndex,
                                                  int framesEachWay, double opacity) {
  const int reach = std::clamp(framesEachWay, kMinFramesEachWay, kMaxFramesEachWay);
  struct Wanted {
    FrameKey frame;
    QRgb tint;
    FramePicture picture;
    std::int64_t revision;
    double share;
  };
  std::vector<Wanted> wanted;
  for (int distance = reach; distance >= 1; --distance) {
    const double share = opacity * (reach - distance + 1) / reach;
    for (const auto& [index, tint] : {std::pair(frameIndex - distance, kPreviousTint),
                                      std::pair(frameIndex + distance, kNextTint)}) {
      if (index < 0 || index >= animation.frameCount()) continue;
      FramePicture picture = FramePicture::of(animation, index);
      if (picture.layers.empty()) continue;  // nothing to show
      const std::int64_t revision = revisionOf(picture);
      wanted.push_back(
          Wanted{animation.frame(index).id(), tint, std::move(picture), revision, share});
    }
  }
  std::vector<Entry> kept(wanted.size());
  std::vector<bool> used(m_entries.size(), false);
  for (std::size_t k = 0; k < wanted.size(); ++k) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      const Entry& seen = m_entries[i];
      if (!used[i] && seen.frame == wanted[k].frame && seen.neighbour->tint() == wanted[k].tint &&
          seen.revision == wanted[k].revision && seen.neighbour->picture() == wanted[k].picture) {
        kept[k] = seen;
        used[i] = true;
        break;
      }
    }
  }
  // The neighbours that went out of reach, the last ones first, are kept for a while, so a move
  // back (flipping between two frames) finds them tinted; the older ones, and those of frames no
  // longer there, lend their memory to the new neighbours (no page of a fresh image to fault in),
  // and the kept ones too when no other is free. A neighbour still held elsewhere (by the canvas
  // showing it) keeps its images.
  const auto stillThere = [&](const FrameKey& frame) {
    for (int index = 0; index < animation.frameCount(); ++index)
      if (animation.frame(index).id() == frame) return true;
    return false;
  };
  std::vector<Entry> outOfReach;
  std::vector<std::shared_ptr<TintedNeighbour>> spare;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (used[i]) continue;
    if (outOfReach.size() < kKeptOutOfReach && stillThere(m_entries[i].frame))
      outOfReach.push_back(std::move(m_entries[i]));
    else
      spare.push_back(std::move(m_entries[i].neighbour));
  }
  m_entries.clear();
  const auto free = [](const std::shared_ptr<TintedNeighbour>& neighbour) {
    return neighbour && neighbour.use_count() == 1;
  };
  std::vector<OnionSkinImage> shown;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    Entry& entry = kept[k];
    if (!entry.neighbour) {
      std::vector<QImage> memory;
      if (const auto lender = std::find_if(spare.begin(), spare.end(), free);
          lender != spare.end()) {
        memory = (*lender)->takeMemory();
        lender->reset();
      } else {
        // Rather than fresh images, the memory of the oldest one kept out of reach.
        const auto oldest = std::find_if(outOfReach.rbegin(), outOfReach.rend(),
                                         [&](const Entry& old) { return free(old.neighbour); });
        if (oldest != outOfReach.rend()) {
          memory = oldest->neighbour->takeMemory();
          outOfReach.erase(std::next(oldest).base());
        }
      }
      entry = Entry{wanted[k].frame, wanted[k].revision,
                    std::make_shared<TintedNeighbour>(std::move(wanted[k].picture), wanted[k].tint,
                                                      std::move(memory), m_renders)};
    }
    shown.push_back(OnionSkinImage{QImage(), wanted[k].share, entry.neighbour});
  }
  std::move(outOfReach.begin(), outOfReach.end(), std::back_inserter(kept));
  m_entries = std::move(kept);
  return shown;
}

}  // namespace mosalint
