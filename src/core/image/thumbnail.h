#pragma once

#include <cstddef>
#include <cstdint>

#include "core/image/frame_picture.h"
#include "core/image/picture_size.h"
#include "core/model/pixel_data.h"

namespace mosalint {

/// The pixel size of a frame's thumbnail.
using ThumbnailSize = PictureSize;

/// The longer side of every thumbnail, whatever the grid's size.
constexpr int kThumbnailLongSide = 64;

/// The grid's size scaled to 64 pixels on its longer side (scaledToLongSide): 100 x 30 gives
/// 64 x 19.
ThumbnailSize thumbnailSize(int gridWidth, int gridHeight);

/// Fills size.width x size.height ARGB values, stride values per row from out, with the grid's
/// cells by nearest neighbour without averaging: pixel (k, j) takes the cell at column
/// k * width / size.width and row j * height / size.height (whole-number division).
void sampleThumbnail(const PixelData& grid, ThumbnailSize size, std::uint32_t* out,
                     std::ptrdiff_t stride);

/// The same for a frame's picture: each thumbnail pixel shows what its sampled cell shows, so
/// only the sampled cells of each layer are composited.
void sampleThumbnail(const FramePicture& picture, ThumbnailSize size, std::uint32_t* out,
                     std::ptrdiff_t stride);

}  // namespace mosalint
