#include "app/views/onion_skin.h"

#include <algorithm>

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

QImage OnionSkin::render(const FramePicture& picture, QRgb tint) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  // The picture is drawn straight into the image (Format_ARGB32's byte order is an ARGB value's)
  // and tinted where it lies.
  auto* cells = reinterpret_cast<std::uint32_t*>(image.bits());
  const std::ptrdiff_t stride = image.bytesPerLine() / 4;
  picture.render(CellArea{0, 0, picture.width, picture.height}, cells, stride);
  for (int row = 0; row < picture.height; ++row) {
    std::uint32_t* line = cells + row * stride;
    for (int col = 0; col < picture.width; ++col)
      line[col] = tinted(line[col], tint);
  }
  return image;
}

std::vector<OnionSkinImage> OnionSkin::show(const AnimationData& animation, int frameIndex,
                                            int framesEachWay, double opacity) {
  const int reach = std::clamp(framesEachWay, kMinFramesEachWay, kMaxFramesEachWay);
  std::vector<Entry> kept;
  std::vector<OnionSkinImage> shown;
  for (int distance = reach; distance >= 1; --distance) {
    const double share = opacity * (reach - distance + 1) / reach;
    for (const auto& [index, tint] : {std::pair(frameIndex - distance, kPreviousTint),
                                      std::pair(frameIndex + distance, kNextTint)}) {
      if (index < 0 || index >= animation.frameCount()) continue;
      const FrameKey frame = animation.frame(index).id();
      FramePicture picture = FramePicture::of(animation, index);
      if (picture.layers.empty()) continue;  // nothing to show
      const std::int64_t revision = revisionOf(picture);
      const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.frame == frame && entry.tint == tint && entry.revision == revision &&
               entry.picture == picture;
      });
      QImage image;
      if (found != m_entries.end()) {
        image = found->image;
      } else {
        image = render(picture, tint);
        ++m_renders;
      }
      shown.push_back(OnionSkinImage{image, share});
      kept.push_back(Entry{frame, tint, std::move(picture), revision, std::move(image)});
    }
  }
  // Whatever is out of reach now goes with its memory.
  m_entries = std::move(kept);
  return shown;
}

}  // namespace mosalint
