/*
 * Works out the constants of the CAM16 colour model that depend on the viewing setup and not on
 * the colour being converted. make() derives them from the white point, light level, background
 * and surround; standard() runs it once and hands out the same object ever after.
 */
#include "app/theme/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mosalint {
namespace {

double lerp(double start, double stop, double amount) {
  return (1.0 - amount) * start + amount * stop;
}

}  // namespace

ViewingConditions ViewingConditions::make(const color_space::Vec3& whitePoint,
                                          double adaptingLuminance, double backgroundLstar,
                                          double surround, bool discountingIlluminant) {
  const color_space::Vec3& xyz = whitePoint;
  const double rW = xyz[0] * 0.401288 + xyz[1] * 0.650173 + xyz[2] * -0.051461;
  const double gW = xyz[0] * -0.250268 + xyz[1] * 1.204414 + xyz[2] * 0.045854;
  const double bW = xyz[0] * -0.002079 + xyz[1] * 0.048952 + xyz[2] * 0.953127;
  // Surround 0, 1 and 2 give f of 0.8, 0.9 and 1.0, and c of 0.525, 0.59 and 0.69.
  const double f = 0.8 + surround / 10.0;
  const double c =
      f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
  double d = discountingIlluminant
                 ? 1.0
                 : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
  d = std::clamp(d, 0.0, 1.0);
  // Full adaptation (d = 1) scales each channel so that white becomes 100; d = 0 leaves the
  // channels as they are.
  const color_space::Vec3 rgbD = {d * (100.0 / rW) + 1.0 - d, d * (100.0 / gW) + 1.0 - d,
                                  d * (100.0 / bW) + 1.0 - d};
  const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
  const double k4 = k * k * k * k;
  const double k4F = 1.0 - k4;
  const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
  // The background's share of the white's luminance; it must be above zero, as nbb divides by a
  // power of it.
  const double n = color_space::yFromLstar(backgroundLstar) / whitePoint[1];
  const double z = 1.48 + std::sqrt(n);
  const double nbb = 0.725 / std::pow(n, 0.2);
  const color_space::Vec3 white = {rW, gW, bW};
  color_space::Vec3 rgbA{};
  for (int i = 0; i < 3; ++i) {
    const double factor = std::pow((fl * rgbD[i] * white[i]) / 100.0, 0.42);
    rgbA[i] = (400.0 * factor) / (factor + 27.13);
  }
  ViewingConditions conditions;
  conditions.n = n;
  conditions.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
  conditions.nbb = nbb;
  conditions.ncb = nbb;
  conditions.c = c;
  conditions.nc = f;
  conditions.rgbD = rgbD;
  conditions.fl = fl;
  conditions.fLRoot = std::pow(fl, 0.25);
  conditions.z = z;
  return conditions;
}

const ViewingConditions& ViewingConditions::standard() {
  // Mid-grey, L* 50, has a Y of about 18.4, which makes the adapting luminance about 11.7.
  static const ViewingConditions conditions =
      make(color_space::kWhitePointD65,
           (200.0 / std::numbers::pi) * color_space::yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
  return conditions;
}

}  // namespace mosalint
