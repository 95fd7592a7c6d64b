#pragma once

#include <cstdint>
#include <optional>

#include "app/theme/color_scheme.h"

namespace mosalint {

/// The roles of a Material scheme, in the order of ColorScheme's fields.
enum class ColorRole : std::uint8_t {
  primary,
  onPrimary,
  primaryContainer,
  onPrimaryContainer,
  secondary,
  onSecondary,
  secondaryContainer,
  onSecondaryContainer,
  tertiary,
  onTertiary,
  tertiaryContainer,
  onTertiaryContainer,
  error,
  onError,
  errorContainer,
  onErrorContainer,
  surface,
  onSurface,
  surfaceVariant,
  onSurfaceVariant,
  surfaceContainerLowest,
  surfaceContainerLow,
  surfaceContainer,
  surfaceContainerHigh,
  surfaceContainerHighest,
  outline,
  outlineVariant,
  inverseSurface,
  inverseOnSurface,
  inversePrimary,
  shadow,
  scrim,
  surfaceDim,
  surfaceBright,
  surfaceTint,
};
inline constexpr int kColorRoleCount = int(kColorSchemeFields.size());
static_assert(int(ColorRole::surfaceTint) == kColorRoleCount - 1);

/// The palette a role takes its hue and chroma from.
enum class PaletteKind : std::uint8_t {
  primary,
  secondary,
  tertiary,
  neutral,
  neutralVariant,
  error
};

/// A value that follows the contrast level: at -1 (reduced), 0 (standard), 0.5 (medium) and
/// 1 (high), linear in between.
struct ContrastCurve {
  double low = 0;
  double normal = 0;
  double medium = 0;
  double high = 0;

  double at(double contrastLevel) const;
};

/// Two roles whose tones stay at least `delta` apart, the nearer one closer to the background.
struct ToneDeltaPair {
  ColorRole nearer;
  ColorRole farther;
  double delta;
  /// Keep both on the same side of the tones 50..59, which carry neither light nor dark text.
  bool stayTogether;
};

/// What a role's tone must contrast with.
enum class Backdrop : std::uint8_t {
  none,
  /// The highest surface: surfaceDim in light schemes, surfaceBright in dark ones.
  highestSurface,
  role,
};

/// How one role gets its tone: a starting tone per brightness, moved when it lacks the contrast
/// it needs against its backdrop or the distance it needs from its pair partner.
struct RoleRule {
  PaletteKind palette = PaletteKind::neutral;
  ContrastCurve lightTone;
  ContrastCurve darkTone;
  /// Other roles are drawn on it (it avoids the tones 50..59).
  bool isBackground = false;
  Backdrop backdrop = Backdrop::none;
  ColorRole backdropRole = ColorRole::surface;
  /// The contrast ratio needed against the backdrop.
  ContrastCurve contrast;
  std::optional<ToneDeltaPair> pair;
};

/// The rule of each role in the Material dynamic colour system (the role-to-tone table), for the
/// schemes whose tones do not depend on the seed, such as tonal spot.
RoleRule roleRule(ColorRole role);

}  // namespace mosalint
