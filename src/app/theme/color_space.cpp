/*
 * Converts colours between packed sRGB, linear RGB, XYZ and L*, with linear and XYZ values on a
 * 0..100 scale. On the way to ARGB a colour passes through linear RGB and is rounded to 8 bits
 * only in delinearized(). On the way in, the channels are linearized before the matrix is applied,
 * because the matrix holds for linear light only.
 */
#include "app/theme/color_space.h"

#include <algorithm>
#include <cmath>

namespace mosalint::color_space {
namespace {

// Inverse of kSrgbToXyz in the header; the two must change together, or a colour no longer
// survives the trip to XYZ and back.
constexpr std::array<Vec3, 3> kXyzToSrgb = {{
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335},
}};

constexpr double kLabEpsilon = 216.0 / 24389.0;
constexpr double kLabKappa = 24389.0 / 27.0;

// Cube root with a straight line near black. Both branches give 6/29 at kLabEpsilon, so L* has no
// jump there (at L* 8).
double labF(double t) {
  return t > kLabEpsilon ? std::pow(t, 1.0 / 3.0) : (kLabKappa * t + 16) / 116;
}

double labInvf(double ft) {
  const double ft3 = ft * ft * ft;
  return ft3 > kLabEpsilon ? ft3 : (116 * ft - 16) / kLabKappa;
}

}  // namespace

double linearized(int rgbComponent) {
  const double normalized = rgbComponent / 255.0;
  if (normalized <= 0.040449936) return normalized / 12.92 * 100.0;
  return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double trueDelinearized(double rgbComponent) {
  const double normalized = rgbComponent / 100.0;
  // Negative input takes the linear branch, so pow() never sees a negative base; delinearized()
  // later clamps the result to 0.
  const double delinearized = normalized <= 0.0031308
                                  ? normalized * 12.92
                                  : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  return delinearized * 255.0;
}

int delinearized(double rgbComponent) {
  // Halves round up (towards +infinity), the rounding the reference values were made with.
  const double value = trueDelinearized(rgbComponent);
  const double below = std::floor(value);
  const double rounded = value - below >= 0.5 ? below + 1.0 : below;
  return int(std::clamp(rounded, 0.0, 255.0));
}

std::uint32_t argbFromLinrgb(const Vec3& linrgb) {
  return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

std::uint32_t argbFromXyz(const Vec3& xyz) {
  Vec3 linear{};
  for (int row = 0; row < 3; ++row) {
    linear[row] =
        kXyzToSrgb[row][0] * xyz[0] + kXyzToSrgb[row][1] * xyz[1] + kXyzToSrgb[row][2] * xyz[2];
  }
  return argbFromLinrgb(linear);
}

Vec3 xyzFromArgb(std::uint32_t argb) {
  const Vec3 linear = {linearized(redFromArgb(argb)), linearized(greenFromArgb(argb)),
                       linearized(blueFromArgb(argb))};
  Vec3 xyz{};
  for (int row = 0; row < 3; ++row) {
    xyz[row] = linear[0] * kSrgbToXyz[row][0] + linear[1] * kSrgbToXyz[row][1] +
               linear[2] * kSrgbToXyz[row][2];
  }
  return xyz;
}

double lstarFromArgb(std::uint32_t argb) {
  return 116.0 * labF(xyzFromArgb(argb)[1] / 100.0) - 16.0;
}

std::uint32_t argbFromLstar(double lstar) {
  // The luminance weights add up to 1, so three equal channels of linear value Y have luminance Y.
  const int component = delinearized(yFromLstar(lstar));
  return argbFromRgb(component, component, component);
}

double yFromLstar(double lstar) {
  return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y) {
  return labF(y / 100.0) * 116.0 - 16.0;
}

double sanitizeDegrees(double degrees) {
  // fmod() keeps the sign of its input: -30 stays -30 and then becomes 330, while 750 becomes 30.
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

}  // namespace mosalint::color_space
