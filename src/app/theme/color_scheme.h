#pragma once

#include <cstdint>

namespace mosalint {

/// The colour roles of a Material 3 scheme, as ARGB values. No Qt, so the colour maths that fills
/// it can be built and tested on its own.
struct ColorScheme {
  std::uint32_t primary = 0;
  std::uint32_t onPrimary = 0;
  std::uint32_t primaryContainer = 0;
  std::uint32_t onPrimaryContainer = 0;
  std::uint32_t secondary = 0;
  std::uint32_t onSecondary = 0;
  std::uint32_t secondaryContainer = 0;
  std::uint32_t onSecondaryContainer = 0;
  std::uint32_t tertiary = 0;
  std::uint32_t onTertiary = 0;
  std::uint32_t tertiaryContainer = 0;
  std::uint32_t onTertiaryContainer = 0;
  std::uint32_t error = 0;
  std::uint32_t onError = 0;
  std::uint32_t errorContainer = 0;
  std::uint32_t onErrorContainer = 0;
  std::uint32_t surface = 0;
  std::uint32_t onSurface = 0;
  std::uint32_t surfaceVariant = 0;
  std::uint32_t onSurfaceVariant = 0;
  std::uint32_t surfaceContainerLowest = 0;
  std::uint32_t surfaceContainerLow = 0;
  std::uint32_t surfaceContainer = 0;
  std::uint32_t surfaceContainerHigh = 0;
  std::uint32_t surfaceContainerHighest = 0;
  std::uint32_t outline = 0;
  std::uint32_t outlineVariant = 0;
  std::uint32_t inverseSurface = 0;
  std::uint32_t inverseOnSurface = 0;
  std::uint32_t inversePrimary = 0;
  std::uint32_t shadow = 0;
  std::uint32_t scrim = 0;

  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

}  // namespace mosalint
