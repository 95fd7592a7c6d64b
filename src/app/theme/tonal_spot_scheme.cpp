// PROVISIONAL: fixed values of the blue-grey seed until the HCT colour maths lands in this folder.
#include "app/theme/tonal_spot_scheme.h"

namespace mosalint {

ColorScheme tonalSpotLightScheme(std::uint32_t) {
  ColorScheme s;
  s.primary = 0xFF116682;
  s.onPrimary = 0xFFFFFFFF;
  s.primaryContainer = 0xFFBDE9FF;
  s.onPrimaryContainer = 0xFF004D64;
  s.secondary = 0xFF4D616C;
  s.onSecondary = 0xFFFFFFFF;
  s.secondaryContainer = 0xFFD0E6F2;
  s.onSecondaryContainer = 0xFF354A53;
  s.tertiary = 0xFF5D5B7D;
  s.onTertiary = 0xFFFFFFFF;
  s.tertiaryContainer = 0xFFE3DFFF;
  s.onTertiaryContainer = 0xFF454364;
  s.error = 0xFFBA1A1A;
  s.onError = 0xFFFFFFFF;
  s.errorContainer = 0xFFFFDAD6;
  s.onErrorContainer = 0xFF93000A;
  s.surface = 0xFFF6FAFD;
  s.onSurface = 0xFF171C1F;
  s.surfaceVariant = 0xFFDCE4E9;
  s.onSurfaceVariant = 0xFF40484C;
  s.surfaceContainerLowest = 0xFFFFFFFF;
  s.surfaceContainerLow = 0xFFF0F4F8;
  s.surfaceContainer = 0xFFEAEEF2;
  s.surfaceContainerHigh = 0xFFE4E9EC;
  s.surfaceContainerHighest = 0xFFDFE3E7;
  s.outline = 0xFF70787D;
  s.outlineVariant = 0xFFC0C8CD;
  s.inverseSurface = 0xFF2C3134;
  s.inverseOnSurface = 0xFFEDF1F5;
  s.inversePrimary = 0xFF8BD0EF;
  s.shadow = 0xFF000000;
  s.scrim = 0xFF000000;
  return s;
}

}  // namespace mosalint
