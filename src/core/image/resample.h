#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mosalint {

/// How a picture is resampled onto the grid.
enum class ResampleFilter { Nearest, Linear };

/// Read-only view of straight (not premultiplied) ARGB pixels, `stride` values per row.
struct ArgbImageView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
};

/// Stretches the whole source onto width x height cells (axes scaled independently) and returns
/// them row-major as straight ARGB. Destination (x, y) samples the source at
/// u = (x + 0.5) * sw / width, v = (y + 0.5) * sh / height: Nearest takes pixel (floor(u),
/// floor(v)); Linear blends the four pixels around (u - 0.5, v - 0.5) bilinearly on premultiplied
/// colour, borders clamped, and stores the result with straight alpha, each channel the exact
/// value rounded to the nearest (halves up). With either filter a cell of alpha 0 is 0. Empty
/// when the source or the target size is empty. A large target is made on a few threads.
std::vector<std::uint32_t> resampleArgb(const ArgbImageView& source, int width, int height,
                                        ResampleFilter filter);

}  // namespace mosalint
