#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/animation_data.h"
#include "core/model/pixel_data.h"

namespace mosalint {

/// A cel as it is drawn into a picture: its grid and its layer's opacity (0 to 1).
struct PictureLayer {
  std::shared_ptr<const PixelData> cel;
  double opacity = 1.0;
  friend bool operator==(const PictureLayer&, const PictureLayer&) = default;
};

/// What a frame shows: the cels of its visible layers that are not empty, bottom first, drawn over
/// transparency. Each layer's alpha is scaled by its opacity (a = A / 255 x opacity) and laid over
/// what lies below (alpha d, colour D) source-over on straight alpha: alpha a + d (1 - a), colour
/// (C a + D d (1 - a)) / that alpha, each rounded to the nearest whole number (halves up). A cell
/// whose alpha rounds to 0 is 0. One cel drawn at full opacity is shown as its cells are.
struct FramePicture {
  int width = 1;
  int height = 1;
  std::vector<PictureLayer> layers;

  /// The frame's picture in animation: its visible layers' cels that hold a grid.
  static FramePicture of(const AnimationData& animation, int frameIndex);
  /// One cel on its own at full opacity (null: an empty picture).
  static FramePicture ofCel(std::shared_ptr<const PixelData> cel, int width, int height);

  /// Exactly one cel, at full opacity: the picture is that cel.
  bool isPlain() const { return layers.size() == 1 && layers.front().opacity >= 1.0; }

  /// The colour the cell shows; 0 outside the picture.
  std::uint32_t cellAt(int col, int row) const;

  /// Writes the cells of area (within the picture) to out: the cell (col, row) goes to
  /// out[(row - area.top) * stride + col - area.left]. A large area is split over a few threads.
  void render(CellArea area, std::uint32_t* out, std::ptrdiff_t stride) const;

  /// The picture as a grid of its own (revision 0), or the cel itself when the picture is plain.
  std::shared_ptr<const PixelData> toGrid() const;

  friend bool operator==(const FramePicture&, const FramePicture&) = default;
};

/// The composite rule on one row: count cells of each of layerCount rows (bottom first, row i
/// drawn at opacities[i]) laid over transparency into out.
void compositeRow(const std::uint32_t* const* rows, const double* opacities, int layerCount,
                  int count, std::uint32_t* out);

/// Every frame's picture as a grid (FramePicture::toGrid), first frame first.
std::vector<std::shared_ptr<const PixelData>> framePictures(const AnimationData& animation);

}  // namespace mosalint
