#pragma once

#include <array>
#include <cstdint>

// sRGB, linear RGB, CIE XYZ (D65) and L* conversions shared by the HCT colour model.
namespace mosalint::color_space {

/// Linear RGB or XYZ components on a 0..100 scale.
using Vec3 = std::array<double, 3>;

constexpr std::uint32_t argbFromRgb(int red, int green, int blue) {
  return 0xFF000000u | (std::uint32_t(red & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) |
         std::uint32_t(blue & 0xFF);
}
constexpr int redFromArgb(std::uint32_t argb) {
  return int((argb >> 16) & 0xFF);
}
constexpr int greenFromArgb(std::uint32_t argb) {
  return int((argb >> 8) & 0xFF);
}
constexpr int blueFromArgb(std::uint32_t argb) {
  return int(argb & 0xFF);
}

/// An sRGB channel (0..255) as linear light, 0..100.
double linearized(int rgbComponent);
/// Linear light (0..100) as an sRGB channel, rounded and clamped to 0..255.
int delinearized(double rgbComponent);
/// Linear light (0..100) as an unrounded sRGB channel value.
double trueDelinearized(double rgbComponent);

std::uint32_t argbFromLinrgb(const Vec3& linrgb);
std::uint32_t argbFromXyz(const Vec3& xyz);
Vec3 xyzFromArgb(std::uint32_t argb);

/// L* of CIE L*a*b*, the HCT tone, of a colour.
double lstarFromArgb(std::uint32_t argb);
/// The grey of a given L*.
std::uint32_t argbFromLstar(double lstar);
/// Relative luminance Y (0..100) of an L*, and back.
double yFromLstar(double lstar);
double lstarFromY(double y);

/// The D65 white point in XYZ.
constexpr Vec3 kWhitePointD65 = {95.047, 100.0, 108.883};

/// sRGB primaries to XYZ (rows X, Y, Z); the Y row is the luminance weights of linear RGB.
constexpr std::array<Vec3, 3> kSrgbToXyz = {{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

double sanitizeDegrees(double degrees);

}  // namespace mosalint::color_space
