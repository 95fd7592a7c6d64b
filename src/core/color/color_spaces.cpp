/*
 * Converts grey, CMYK and CIE L*a*b* values into opaque 32-bit sRGB colors, and measures the
 * lightness of such a color. The conversions all end in colorFromUnitRgb, which clamps each
 * channel and packs alpha, red, green and blue from the top byte down. perceivedLightness goes the
 * other way and ignores alpha.
 */
#include "core/color/color_spaces.h"

#include <algorithm>
#include <cmath>

namespace mosalint {
namespace {

int toChannel(double unit) {
  // NaN clamps to 0.
  const double clamped = unit >= 0 ? std::min(unit, 1.0) : 0.0;
  // Rounds to the nearest step: 0.5 gives 127.5 and so 128.
  return static_cast<int>(std::lround(clamped * 255.0));
}

double encodeSrgb(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

double decodeSrgb(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// The inverse of the CIE L*a*b* companding function.
double labToLinear(double t) {
  constexpr double kDelta = 6.0 / 29.0;
  // Below kDelta a straight line replaces the cube, meeting it there with the same value and
  // slope.
  return t > kDelta ? t * t * t : 3.0 * kDelta * kDelta * (t - 4.0 / 29.0);
}

}  // namespace

std::uint32_t colorFromUnitRgb(double red, double green, double blue) {
  return 0xFF000000u | static_cast<std::uint32_t>(toChannel(red)) << 16 |
         static_cast<std::uint32_t>(toChannel(green)) << 8 |
         static_cast<std::uint32_t>(toChannel(blue));
}

std::uint32_t colorFromGrey(double level) {
  return colorFromUnitRgb(level, level, level);
}

std::uint32_t colorFromCmyk(double cyan, double magenta, double yellow, double black) {
  // Clamped before multiplying, or two inks of 1.5 would give -0.5 times -0.5, a positive 0.25
  // instead of black.
  const auto ink = [](double value) { return std::clamp(value, 0.0, 1.0); };
  const double paper = 1.0 - ink(black);
  return colorFromUnitRgb((1.0 - ink(cyan)) * paper, (1.0 - ink(magenta)) * paper,
                          (1.0 - ink(yellow)) * paper);
}

std::uint32_t colorFromLab(double lightness, double a, double b) {
  // D50 white point.
  constexpr double kWhiteX = 0.96422;
  constexpr double kWhiteZ = 0.82521;
  // The white point's Y is 1 and needs no constant: lightness 100 gives fy = 1 and y50 = 1.
  const double fy = (lightness + 16.0) / 116.0;
  const double x50 = kWhiteX * labToLinear(fy + a / 500.0);
  const double y50 = labToLinear(fy);
  const double z50 = kWhiteZ * labToLinear(fy - b / 200.0);
  // Bradford adaptation from D50 to D65.
  const double x = 0.9555766 * x50 - 0.0230393 * y50 + 0.0631636 * z50;
  const double y = -0.0282895 * x50 + 1.0099416 * y50 + 0.0210077 * z50;
  const double z = 0.0122982 * x50 - 0.0204830 * y50 + 1.3299098 * z50;
  // XYZ (D65) to linear sRGB.
  const double red = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
  const double green = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
  const double blue = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
  // Lab reaches colors that sRGB cannot show. Channels below 0 are cut here and those above 1 in
  // toChannel.
  return colorFromUnitRgb(encodeSrgb(std::max(red, 0.0)), encodeSrgb(std::max(green, 0.0)),
                          encodeSrgb(std::max(blue, 0.0)));
}

double perceivedLightness(std::uint32_t color) {
  const double red = decodeSrgb(((color >> 16) & 0xFF) / 255.0);
  const double green = decodeSrgb(((color >> 8) & 0xFF) / 255.0);
  const double blue = decodeSrgb((color & 0xFF) / 255.0);
  const double luminance = 0.2126 * red + 0.7152 * green + 0.0722 * blue;
  constexpr double kEpsilon = 216.0 / 24389.0;
  constexpr double kKappa = 24389.0 / 27.0;
  // Runs from 0 for black to 100 for white (116 - 16). Both formulas give 8 at kEpsilon, so there
  // is no jump between them.
  return luminance > kEpsilon ? 116.0 * std::cbrt(luminance) - 16.0 : kKappa * luminance;
}

}  // namespace mosalint
