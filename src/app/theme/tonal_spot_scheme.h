#pragma once

#include <cstdint>

#include "app/theme/color_scheme.h"
#include "app/theme/dynamic_scheme.h"

namespace mosalint {

/// The palettes of the tonal-spot variant: the seed's hue at low to medium chroma, with the
/// tertiary hue turned 60 degrees.
SchemePalettes tonalSpotPalettes(std::uint32_t seed);

/// The Material 3 scheme of a seed colour, tonal-spot variant. contrastLevel: -1 .. 1, 0 standard.
ColorScheme tonalSpotScheme(std::uint32_t seed, bool isDark, double contrastLevel);

/// The Material 3 light scheme of a seed colour: tonal-spot variant, standard contrast.
ColorScheme tonalSpotLightScheme(std::uint32_t seed);

}  // namespace mosalint
