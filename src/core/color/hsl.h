#pragma once

#include <cstdint>

namespace mosalint {

/// A colour as hue (degrees, 0 to 360), saturation and lightness (both 0 to 1).
struct Hsl {
  double hue = 0.0;
  double saturation = 0.0;
  double lightness = 0.0;
  friend bool operator==(const Hsl&, const Hsl&) = default;
};

/// The hue, saturation and lightness of an ARGB colour; alpha is ignored. Greys have hue 0 and
/// saturation 0; the hue lies in [0, 360).
Hsl colorToHsl(std::uint32_t color);

/// The opaque ARGB colour of a hue (degrees; 360 is the same as 0), saturation and lightness.
/// Each channel is rounded to the nearest integer, halves away from zero. For every opaque colour
/// c, hslToColor(colorToHsl(c)) == c.
std::uint32_t hslToColor(double hue, double saturation, double lightness);
inline std::uint32_t hslToColor(const Hsl& hsl) {
  return hslToColor(hsl.hue, hsl.saturation, hsl.lightness);
}

}  // namespace mosalint
