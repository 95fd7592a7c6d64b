/*
 * Computes how one ARGB colour appears, in a single forward pass: XYZ, cone responses, adaptation,
 * two opponent axes, then hue, lightness and the values derived from them. The surroundings enter
 * only through the ViewingConditions, which are read and not changed. The order is fixed, since
 * chroma needs j, m needs chroma, and the last coordinates need both m and the hue.
 */
#include "app/theme/cam16.h"

#include <cmath>
#include <numbers>

#include "app/theme/color_space.h"

namespace mosalint {
namespace {

double signum(double value) {
  return value < 0 ? -1.0 : value == 0 ? 0.0 : 1.0;
}

}  // namespace

Cam16 Cam16::fromArgb(std::uint32_t argb, const ViewingConditions& vc) {
  using std::numbers::pi;
  const color_space::Vec3 xyz = color_space::xyzFromArgb(argb);
  const double x = xyz[0];
  const double y = xyz[1];
  const double z = xyz[2];

  // Cone responses, discounted for the illuminant, then chromatically adapted.
  const double rC = 0.401288 * x + 0.650173 * y - 0.051461 * z;
  const double gC = -0.250268 * x + 1.204414 * y + 0.045854 * z;
  const double bC = -0.002079 * x + 0.048952 * y + 0.953127 * z;
  const double rD = vc.rgbD[0] * rC;
  const double gD = vc.rgbD[1] * gC;
  const double bD = vc.rgbD[2] * bC;
  // pow with a fractional exponent gives NaN for a negative base, so the magnitude is compressed
  // here and signum puts the sign back below.
  const double rAF = std::pow((vc.fl * std::abs(rD)) / 100.0, 0.42);
  const double gAF = std::pow((vc.fl * std::abs(gD)) / 100.0, 0.42);
  const double bAF = std::pow((vc.fl * std::abs(bD)) / 100.0, 0.42);
  const double rA = (signum(rD) * 400.0 * rAF) / (rAF + 27.13);
  const double gA = (signum(gD) * 400.0 * gAF) / (gAF + 27.13);
  const double bA = (signum(bD) * 400.0 * bAF) / (bAF + 27.13);

  const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;  // redness-greenness
  const double b = (rA + gA - 2.0 * bA) / 9.0;            // yellowness-blueness
  const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
  const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

  // atan2 gives -180 to 180 degrees; a hue of -90 has to become 270 to keep the range Cam16
  // promises.
  const double hue = color_space::sanitizeDegrees((std::atan2(b, a) * 180.0) / pi);
  const double hueRadians = (hue * pi) / 180.0;
  const double ac = p2 * vc.nbb;
  // j is 100 when the colour's response ac equals the white's, vc.aw.
  const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
  const double q = (4.0 / vc.c) * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.fLRoot;
  const double huePrime = hue < 20.14 ? hue + 360 : hue;
  // Weights chroma by hue, between 0.7 and 1.2.
  const double eHue = 0.25 * (std::cos((huePrime * pi) / 180.0 + 2.0) + 3.8);
  const double p1 = (50000.0 / 13.0) * eHue * vc.nc * vc.ncb;
  // For black u is 0, and the 0.305 keeps the divisor above zero. With a and b both 0, t and so
  // the chroma are 0.
  const double t = (p1 * std::sqrt(a * a + b * b)) / (u + 0.305);
  const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  const double c = alpha * std::sqrt(j / 100.0);
  const double m = c * vc.fLRoot;
  const double s = 50.0 * std::sqrt((alpha * vc.c) / (vc.aw + 4.0));
  // Keeps 0 and 100 in place and lifts the middle: 50 becomes about 63.
  const double jstar = ((1.0 + 100.0 * 0.007) * j) / (1.0 + 0.007 * j);
  const double mstar = (1.0 / 0.0228) * std::log(1.0 + 0.0228 * m);
  return Cam16{
      hue, c, j, q, m, s, jstar, mstar * std::cos(hueRadians), mstar * std::sin(hueRadians)};
}

}  // namespace mosalint
