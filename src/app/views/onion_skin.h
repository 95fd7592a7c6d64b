#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/views/tinted_neighbour.h"
#include "core/image/frame_picture.h"
#include "core/model/animation_data.h"

namespace mosalint {

/// A neighbouring frame as the canvas draws it under the current one: its picture tinted, and the
/// opacity it is drawn at. The picture is image, one pixel per cell, or else the neighbour's,
/// drawn at the scale it is shown at.
struct OnionSkinImage {
  QImage image;
  double opacity = 1.0;
  std::shared_ptr<const TintedNeighbour> neighbour = nullptr;
  friend bool operator==(const OnionSkinImage& a, const OnionSkinImage& b) {
    return a.image.cacheKey() == b.image.cacheKey() && a.opacity == b.opacity &&
           a.neighbour == b.neighbour;
  }
};

/// The frames before and after the current one, tinted (the previous ones red, the next ones
/// blue) for drawing under it. Each neighbour is kept under its frame, its side and the
/// revisions of its cels, with the images drawn of it, so a stroke on the current frame or a
/// move to the next frame renders only the neighbours that are new or changed. The last
/// kKeptOutOfReach neighbours that went out of reach are kept too, so a move back renders nothing
/// that is still as it was.
class OnionSkin {
 public:
  static constexpr int kMinFramesEachWay = 1;
  static constexpr int kMaxFramesEachWay = 3;
  static constexpr QRgb kPreviousTint = 0xFFFF0000u;
  static constexpr QRgb kNextTint = 0xFF0000FFu;
  /// The share of the tint in a tinted cell's colour: enough that the tint's channel always
  /// stays the strongest, so every cell reads as before or after whatever its own colour.
  static constexpr int kTintShare = 166;  // of 255
  static constexpr std::size_t kKeptOutOfReach = 2;

  /// The images to draw, bottom first: the farthest neighbours first, the nearest ones last, a
  /// previous frame before the next frame at the same distance. framesEachWay is clamped to
  /// 1..3; the nearest neighbours are drawn at opacity, each farther one at a smaller share of
  /// it (2/3 and 1/3 of it with three each way).
  /// Each image is drawn whole, one pixel per cell.
  std::vector<OnionSkinImage> show(const AnimationData& animation, int frameIndex,
                                   int framesEachWay, double opacity);
  /// The same neighbours with no image drawn yet: each is drawn at the scale it is laid at.
  std::vector<OnionSkinImage> neighbours(const AnimationData& animation, int frameIndex,
                                         int framesEachWay, double opacity);
  /// Lets every image go (the onion skin is off), also those kept out of reach.
  void clear() { m_entries.clear(); }

  /// How many neighbour images were rendered, for tests and benchmarks.
  int renders() const { return *m_renders; }

  /// A cell's colour under tint: the tint's share of its colour, its alpha kept, premultiplied.
  static QRgb tinted(std::uint32_t cell, QRgb tint);
  /// ground (premultiplied, one pixel per cell) with images laid over it, bottom first, each at
  /// its opacity, source-over; images of another size than ground are left out. With a step
  /// above 1, one pixel of every step x step cells, the top-left one (for a view that shows
  /// several cells in a screen pixel); a neighbour is drawn at that step. Within area alone, if
  /// given (its left and top a multiple of step): its top-left cell is the result's first pixel.
  /// Drawn into memory when that is an image of the result's size and format no one else holds.
  static QImage laidOver(const QImage& ground, const std::vector<OnionSkinImage>& images,
                         QImage memory = QImage(), int step = 1,
                         std::optional<CellArea> area = std::nullopt);

 private:
  struct Entry {
    FrameKey frame;
    std::int64_t revision;
    std::shared_ptr<TintedNeighbour> neighbour;
  };

  std::vector<Entry> m_entries;
  std::shared_ptr<int> m_renders = std::make_shared<int>(0);
};

}  // namespace mosalint
