#include "core/color/hsl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace mosalint {
namespace {

// channel / 255 for every byte value, exactly as the division gives it.
constexpr std::array<double, 256> kUnitChannel = [] {
  std::array<double, 256> table{};
  for (int value = 0; value < 256; ++value)
    table[static_cast<std::size_t>(value)] = value / 255.0;
  return table;
}();

// The remainder of hue / 60 modulo 2, taken non-negative. Halving is exact in binary, so the
// whole number of double sectors and the subtraction are exact too: the same value as fmod with 2
// added to a negative remainder, without a library call (the picker's round trip over every
// colour runs this sixteen million times).
double sectorPosition(double hue) {
  const double sectors = hue / 60.0;
  if (!(std::abs(sectors) < 0x1p52)) return 0.0;  // no position to speak of (and NaN)
  const double whole = 2.0 * static_cast<double>(static_cast<std::int64_t>(sectors / 2.0));
  const double remainder = sectors - whole;
  return remainder < 0 ? remainder + 2.0 : remainder;
}

// part x 255 rounded to the nearest whole number, halves away from zero, within 0..255. The
// fraction is exact (Sterbenz), so this is std::round without its library call.
std::uint32_t channel(double part) {
  const double scaled = part * 255.0;
  if (!(scaled > 0.0)) return 0;  // also NaN
  if (scaled >= 255.0) return 255;
  auto whole = static_cast<std::uint32_t>(scaled);
  if (scaled - whole >= 0.5) ++whole;
  return whole;
}

}  // namespace

Hsl colorToHsl(std::uint32_t color) {
  const double r = kUnitChannel[(color >> 16) & 0xFF];
  const double g = kUnitChannel[(color >> 8) & 0xFF];
  const double b = kUnitChannel[color & 0xFF];
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double delta = max - min;
  const double lightness = (max + min) / 2.0;
  if (delta == 0) return Hsl{0.0, 0.0, lightness};

  const double saturation = lightness > 0.5 ? delta / (2.0 - max - min) : delta / (max + min);
  // Ties for the maximum go to red first, then green.
  double hue;
  if (max == r) {
    // (g - b) / delta lies in [-1, 1], where the remainder modulo 6 is the value itself.
    const double sector = (g - b) / delta;
    hue = sector < 0 ? sector + 6.0 : sector;
  } else if (max == g) {
    hue = (b - r) / delta + 2.0;
  } else {
    hue = (r - g) / delta + 4.0;
  }
  return Hsl{hue * 60.0, saturation, lightness};
}

std::uint32_t hslToColor(double hue, double saturation, double lightness) {
  const double c = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
  const double x = c * (1.0 - std::abs(sectorPosition(hue) - 1.0));
  const double m = lightness - c / 2.0;
  double r, g, b;
  if (hue < 60) {
    r = c, g = x, b = 0;
  } else if (hue < 120) {
    r = x, g = c, b = 0;
  } else if (hue < 180) {
    r = 0, g = c, b = x;
  } else if (hue < 240) {
    r = 0, g = x, b = c;
  } else if (hue < 300) {
    r = x, g = 0, b = c;
  } else {
    r = c, g = 0, b = x;
  }
  return 0xFF000000u | channel(r + m) << 16 | channel(g + m) << 8 | channel(b + m);
}

}  // namespace mosalint
