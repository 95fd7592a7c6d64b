#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/image/resample.h"

namespace mosalint {

/// The picture stretched onto width x height cells with the filter (see resampleArgb for the
/// sampling points), row-major straight ARGB: a half-transparent red pixel stays 0x80FF0000 and
/// a fully transparent one gives 0. Nothing for a null picture or an empty size.
std::optional<std::vector<std::uint32_t>> resizeAndExtract(const QImage& picture, int width,
                                                           int height, ResampleFilter filter);

/// The same for the part of the picture within part (a cell of a sprite sheet), read in place
/// when the picture is straight ARGB already. Nothing when part is empty or not within it.
std::optional<std::vector<std::uint32_t>> resizeAndExtract(const QImage& picture, QRect part,
                                                           int width, int height,
                                                           ResampleFilter filter);

/// The picture as straight ARGB (Format_ARGB32, or Format_RGB32, which is the same with alpha
/// 0xFF), converted only when it is neither.
QImage straightArgb(const QImage& picture);

}  // namespace mosalint
