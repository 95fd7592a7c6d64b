#pragma once

#include <QImage>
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

}  // namespace mosalint
