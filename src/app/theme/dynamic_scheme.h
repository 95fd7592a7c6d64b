#pragma once

#include <array>
#include <cstdint>

#include "app/theme/color_roles.h"
#include "app/theme/color_scheme.h"
#include "app/theme/tonal_palette.h"

namespace mosalint {

/// The palettes of a scheme, one per PaletteKind.
struct SchemePalettes {
  TonalPalette primary;
  TonalPalette secondary;
  TonalPalette tertiary;
  TonalPalette neutral;
  TonalPalette neutralVariant;
  TonalPalette error;
};

/// Turns palettes, brightness and contrast level into the colour of every role, following the
/// role rules of color_roles.h.
class DynamicScheme {
 public:
  /// contrastLevel: -1 (reduced) .. 0 (standard) .. 1 (high).
  DynamicScheme(const SchemePalettes& palettes, bool isDark, double contrastLevel);

  double tone(ColorRole role) const;
  std::uint32_t argb(ColorRole role) const;
  ColorScheme colorScheme() const;

 private:
  const TonalPalette& palette(PaletteKind kind) const;
  double initialTone(const RoleRule& rule) const;
  double backdropTone(const RoleRule& rule) const;
  double pairTone(ColorRole role, const RoleRule& rule) const;

  SchemePalettes m_palettes;
  bool m_isDark;
  double m_contrastLevel;
};

}  // namespace mosalint
