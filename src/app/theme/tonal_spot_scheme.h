#pragma once

#include <cstdint>

#include "app/theme/color_scheme.h"

namespace mosalint {

/// The Material 3 light scheme of a seed colour: tonal-spot variant, standard contrast.
ColorScheme tonalSpotLightScheme(std::uint32_t seed);

}  // namespace mosalint
