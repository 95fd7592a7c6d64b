#pragma once

#include <QByteArray>
#include <optional>

#include "core/model/pixel_data.h"

namespace mosalint {

/// The grid as a PNG file, one 8-bit RGBA pixel per cell with the cell's straight ARGB colour;
/// cells of alpha 0 come out fully transparent (0, 0, 0, 0). Nothing when encoding yields no data.
std::optional<QByteArray> exportToPng(const PixelData& pixelData);

}  // namespace mosalint
