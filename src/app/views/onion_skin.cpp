#include "app/views/onion_skin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/util/parallel_for.h"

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

// Rows a thread takes at a time, and the threads worth having for a large grid.
constexpr int kBandRows = 64;
constexpr unsigned kMostThreads = 8;
constexpr int kCellsForThreads = 256 * 256;

// Runs work(firstRow, endRow) over bands of height rows, on several threads for a large grid.
template <typename Work>
void forEachBand(int width, int height, const Work& work) {
  const auto bands = static_cast<std::size_t>((height + kBandRows - 1) / kBandRows);
  const unsigned threads =
      static_cast<std::int64_t>(width) * height < kCellsForThreads ? 1 : kMostThreads;
  parallelFor(bands, threads, [&](std::size_t band) {
    const int first = static_cast<int>(band) * kBandRows;
    work(first, std::min(height, first + kBandRows));
  });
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

QImage OnionSkin::render(const FramePicture& picture, QRgb tint, QImage memory) {
  QImage image = std::move(memory);
  if (image.size() != QSize(picture.width, picture.height) ||
      image.format() != QImage::Format_ARGB32_Premultiplied)
    image = QImage(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  // The picture is drawn straight into the image (Format_ARGB32's byte order is an ARGB value's)
  // and tinted where it lies.
  // Each band is drawn and tinted while its rows are still in the cache.
  auto* cells = reinterpret_cast<std::uint32_t*>(image.bits());
  const std::ptrdiff_t stride = image.bytesPerLine() / 4;
  forEachBand(picture.width, picture.height, [&](int firstRow, int endRow) {
    std::uint32_t* band = cells + firstRow * stride;
    picture.render(CellArea{0, firstRow, picture.width, endRow}, band, stride);
    for (int row = firstRow; row < endRow; ++row) {
      std::uint32_t* line = cells + row * stride;
      for (int col = 0; col < picture.width; ++col)
        line[col] = tinted(line[col], tint);
    }
  });
  return image;
}

QImage OnionSkin::laidOver(const QImage& ground, const std::vector<OnionSkinImage>& images,
                           QImage memory, int step) {
  const QImage below = ground.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (below.isNull()) return below;
  step = std::max(step, 1);
  const QSize size((below.width() + step - 1) / step, (below.height() + step - 1) / step);
  QImage result = std::move(memory);
  if (result.size() != size || result.format() != below.format() || !result.isDetached())
    result = QImage(size, below.format());
  if (result.isNull()) return result;
  // Rows are read through const access: the images stay shared with their cache.
  struct Layer {
    const QImage* image;
    std::uint32_t opacity;
  };
  std::vector<Layer> layers;
  for (const OnionSkinImage& shown : images) {
    if (shown.image.size() != below.size() ||
        shown.image.format() != QImage::Format_ARGB32_Premultiplied)
      continue;
    const auto opacity =
        static_cast<std::uint32_t>(std::lround(std::clamp(shown.opacity, 0.0, 1.0) * 255));
    if (opacity > 0) layers.push_back(Layer{&shown.image, opacity});
  }
  const int width = result.width();
  auto* out = reinterpret_cast<std::uint32_t*>(result.bits());
  const std::ptrdiff_t stride = result.bytesPerLine() / 4;
  // The ground's rows are copied band by band, on the threads that lay the images over them.
  forEachBand(width, result.height(), [&](int firstRow, int endRow) {
    for (int row = firstRow; row < endRow; ++row) {
      std::uint32_t* line = out + row * stride;
      const int cellRow = row * step;
      const auto* ground = reinterpret_cast<const std::uint32_t*>(below.constScanLine(cellRow));
      if (step == 1) {
        std::memcpy(line, ground, static_cast<std::size_t>(width) * 4);
      } else {
        for (int col = 0; col < width; ++col)
          line[col] = ground[col * step];
      }
      for (const Layer& layer : layers) {
        const auto* over =
            reinterpret_cast<const std::uint32_t*>(layer.image->constScanLine(cellRow));
        for (int col = 0; col < width; ++col) {
          const std::uint32_t cell = over[col * step];
          if (cell == 0) continue;
          const std::uint32_t top = scaled(cell, layer.opacity);
          line[col] = top + scaled(line[col], 255 - (top >> 24));
        }
      }
    }
  });
  return result;
}

std::vector<OnionSkinImage> OnionSkin::show(const AnimationData& animation, int frameIndex,
                                            int framesEachWay, double opacity) {
  const int reach = std::clamp(framesEachWay, kMinFramesEachWay, kMaxFramesEachWay);
  std::vector<Entry> kept;
  std::vector<double> shares;
  std::vector<bool> used(m_entries.size(), false);
  for (int distance = reach; distance >= 1; --distance) {
    const double share = opacity * (reach - distance + 1) / reach;
    for (const auto& [index, tint] : {std::pair(frameIndex - distance, kPreviousTint),
                                      std::pair(frameIndex + distance, kNextTint)}) {
      if (index < 0 || index >= animation.frameCount()) continue;
      FramePicture picture = FramePicture::of(animation, index);
      if (picture.layers.empty()) continue;  // nothing to show
      Entry entry{animation.frame(index).id(), tint, std::move(picture), 0, QImage()};
      entry.revision = revisionOf(entry.picture);
      for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& seen = m_entries[i];
        if (!used[i] && seen.frame == entry.frame && seen.tint == tint &&
            seen.revision == entry.revision && seen.picture == entry.picture) {
          entry.image = seen.image;
          used[i] = true;
          break;
        }
      }
      kept.push_back(std::move(entry));
      shares.push_back(share);
    }
  }
  // The neighbours that went out of reach, the last ones first, are kept for a while, so a move
  // back (flipping between two frames) finds them tinted; the older ones, and those of frames no
  // longer there, lend their memory to the new images (no page of a fresh image to fault in),
  // and the kept ones too when no other fits.
  const auto stillThere = [&](const FrameKey& frame) {
    for (int index = 0; index < animation.frameCount(); ++index)
      if (animation.frame(index).id() == frame) return true;
    return false;
  };
  std::vector<Entry> outOfReach;
  std::vector<QImage> spare;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (used[i]) continue;
    if (outOfReach.size() < kKeptOutOfReach && stillThere(m_entries[i].frame))
      outOfReach.push_back(std::move(m_entries[i]));
    else
      spare.push_back(std::move(m_entries[i].image));
  }
  m_entries.clear();
  std::vector<OnionSkinImage> shown;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    Entry& entry = kept[i];
    if (entry.image.isNull()) {
      const auto fits = [&](const QImage& image) {
        return image.isDetached() &&
               image.size() == QSize(entry.picture.width, entry.picture.height);
      };
      QImage memory;
      if (const auto free = std::find_if(spare.begin(), spare.end(), fits); free != spare.end()) {
        memory = std::exchange(*free, QImage());
      } else {
        // Rather than a fresh image, the memory of the oldest one kept out of reach.
        const auto oldest = std::find_if(outOfReach.rbegin(), outOfReach.rend(),
                                         [&](const Entry& old) { return fits(old.image); });
        if (oldest != outOfReach.rend()) {
          memory = std::move(oldest->image);
          outOfReach.erase(std::next(oldest).base());
        }
      }
      entry.image = render(entry.picture, entry.tint, std::move(memory));
      ++m_renders;
    }
    shown.push_back(OnionSkinImage{entry.image, shares[i]});
  }
  std::move(outOfReach.begin(), outOfReach.end(), std::back_inserter(kept));
  m_entries = std::move(kept);
  return shown;
}

}  // namespace mosalint
