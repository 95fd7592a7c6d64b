/*
 * Builds the palettes of a scheme from the hue of one seed colour and resolves them through
 * DynamicScheme into final colours.
 */
#include "app/theme/tonal_spot_scheme.h"

#include "app/theme/color_space.h"
#include "app/theme/hct.h"

namespace mosalint {

SchemePalettes tonalSpotPalettes(std::uint32_t seed) {
  // Only the hue of the seed counts: its chroma and tone are dropped, and the error palette
  // ignores it.
  const double hue = Hct::fromArgb(seed).hue();
  return SchemePalettes{
      .primary = TonalPalette(hue, 36.0),
      .secondary = TonalPalette(hue, 16.0),
      .tertiary = TonalPalette(color_space::sanitizeDegrees(hue + 60.0), 24.0),
      .neutral = TonalPalette(hue, 6.0),
      .neutralVariant = TonalPalette(hue, 8.0),
      .error = TonalPalette(25.0, 84.0),
  };
}

ColorScheme tonalSpotScheme(std::uint32_t seed, bool isDark, double contrastLevel) {
  return DynamicScheme(tonalSpotPalettes(seed), isDark, contrastLevel).colorScheme();
}

ColorScheme tonalSpotLightScheme(std::uint32_t seed) {
  return tonalSpotScheme(seed, false, 0.0);
}

}  // namespace mosalint
