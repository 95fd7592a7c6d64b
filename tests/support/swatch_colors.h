#pragma once

// The colours swatches show, in their order.
#include <cstdint>
#include <vector>

#include "app/widgets/color_swatch.h"

namespace mosalint::testing {

inline std::vector<std::uint32_t> colorsOf(const std::vector<ColorSwatch*>& swatches) {
  std::vector<std::uint32_t> colors;
  colors.reserve(swatches.size());
  for (const ColorSwatch* swatch : swatches)
    colors.push_back(swatch->color());
  return colors;
}

}  // namespace mosalint::testing
