// Finds the sRGB colour of an HCT triple: Newton iteration on CAM16 lightness for colours inside
// the gamut, and a bisection along the edges of the RGB cube's plane of constant Y for those
// outside it.
#include "app/theme/hct_solver.h"

#include <array>
#include <cmath>
#include <numbers>

#include "app/theme/color_space.h"
#include "app/theme/viewing_conditions.h"

namespace mosalint {
namespace {

using color_space::Vec3;
using Matrix = std::array<Vec3, 3>;
using std::numbers::pi;

constexpr Vec3 kYFromLinrgb = color_space::kSrgbToXyz[1];

// Treats `row` as a column vector: each result component is the dot product of one matrix row with
// it.
Vec3 multiply(const Vec3& row, const Matrix& matrix) {
  return {row[0] * matrix[0][0] + row[1] * matrix[0][1] + row[2] * matrix[0][2],
          row[0] * matrix[1][0] + row[1] * matrix[1][1] + row[2] * matrix[1][2],
          row[0] * matrix[2][0] + row[1] * matrix[2][1] + row[2] * matrix[2][2]};
}

double signum(double value) {
  return value < 0 ? -1.0 : value == 0 ? 0.0 : 1.0;
}

// Linear RGB -> cone responses discounted for the standard viewing conditions, with the
// luminance-level factor fl / 100 folded in, and its inverse.
struct SolverMatrices {
  Matrix scaledDiscountFromLinrgb{};
  Matrix linrgbFromScaledDiscount{};
};

// Built once, on the first call, and shared afterwards; the viewing conditions are read only then.
const SolverMatrices& solverMatrices() {
  static const SolverMatrices matrices = [] {
    constexpr Matrix kCam16FromXyz = {{
        {0.401288, 0.650173, -0.051461},
        {-0.250268, 1.204414, 0.045854},
        {-0.002079, 0.048952, 0.953127},
    }};
    const ViewingConditions& vc = ViewingConditions::standard();
    SolverMatrices made;
    Matrix& m = made.scaledDiscountFromLinrgb;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        double sum = 0;
        for (int k = 0; k < 3; ++k)
          sum += kCam16FromXyz[row][k] * color_space::kSrgbToXyz[k][column];
        // Scaling the rows here lets chromaticAdaptation() work on the product directly, without
        // applying the discount or fl again.
        m[row][column] = sum * (vc.rgbD[row] * vc.fl / 100.0);
      }
    }
    // The inverse is the transposed cofactor matrix over the determinant. Deriving it from the
    // same numbers keeps both directions consistent when a coefficient changes.
    const double determinant = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix& inverse = made.linrgbFromScaledDiscount;
    inverse[0] = {(m[1][1] * m[2][2] - m[1][2] * m[2][1]) / determinant,
                  (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / determinant,
                  (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / determinant};
    inverse[1] = {(m[1][2] * m[2][0] - m[1][0] * m[2][2]) / determinant,
                  (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / determinant,
                  (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / determinant};
    inverse[2] = {(m[1][0] * m[2][1] - m[1][1] * m[2][0]) / determinant,
                  (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / determinant,
                  (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / determinant};
    return made;
  }();
  return matrices;
}

// The linear values at which an sRGB channel rounds from i to i + 1.
const std::array<double, 255>& criticalPlanes() {
  static const std::array<double, 255> planes = [] {
    std::array<double, 255> made{};
    for (int i = 0; i < 255; ++i) {
      // Same curve as color_space::linearized(), which takes whole channel values only; entry 0
      // lies at channel 0.5 and entry 254 at 254.5.
      const double normalized = (i + 0.5) / 255.0;
      made[i] = normalized <= 0.040449936 ? normalized / 12.92 * 100.0
                                          : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
    }
    return made;
  }();
  return planes;
}

// Adding four full turns first keeps the fmod() operand positive for the hue differences used
// here, so the result is not negative.
double sanitizeRadians(double angle) {
  return std::fmod(angle + pi * 8, pi * 2);
}

double chromaticAdaptation(double component) {
  const double af = std::pow(std::abs(component), 0.42);
  return signum(component) * 400.0 * af / (af + 27.13);
}

// Undoes chromaticAdaptation(): 100 adapts to about 81.3, and 27.13 * 81.3 / 318.7 gives back
// 6.92, which is 100 to the power 0.42. The max() keeps pow() away from a negative base when the
// magnitude exceeds 400.
double inverseChromaticAdaptation(double adapted) {
  const double adaptedAbs = std::abs(adapted);
  const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
  return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue of a linear RGB colour, in radians.
double hueOf(const Vec3& linrgb) {
  const Vec3 scaledDiscount = multiply(linrgb, solverMatrices().scaledDiscountFromLinrgb);
  const double rA = chromaticAdaptation(scaledDiscount[0]);
  const double gA = chromaticAdaptation(scaledDiscount[1]);
  const double bA = chromaticAdaptation(scaledDiscount[2]);
  const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
  const double b = (rA + gA - 2.0 * bA) / 9.0;
  return std::atan2(b, a);
}

// Whether b is met before c when turning upwards from a, across the wrap as well: for 350, 10 and
// 30 degrees the distances are 20 and 40, so true. When c equals a the distance to c is 0 and the
// answer is false.
bool areInCyclicOrder(double a, double b, double c) {
  return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3& source, double t, const Vec3& target) {
  return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
          source[2] + (target[2] - source[2]) * t};
}

// The point of segment source-target whose component `axis` equals coordinate.
Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, int axis) {
  // Needs source and target to differ on `axis`, or this divides by zero; bisectToLimit() skips
  // axes on which they are equal.
  const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
  return lerpPoint(source, t, target);
}

bool isBounded(double x) {
  return 0.0 <= x && x <= 100.0;
}

// No point of the cube has a negative component, so testing the first one is enough to recognise
// this value.
constexpr Vec3 kNoVertex = {-1.0, -1.0, -1.0};

// The nth (0..11) candidate corner of the polygon where the plane of luminance y cuts the RGB
// cube, or kNoVertex when that edge does not meet the plane.
Vec3 nthVertex(double y, int n) {
  const double kR = kYFromLinrgb[0];
  const double kG = kYFromLinrgb[1];
  const double kB = kYFromLinrgb[2];
  // n / 4 selects the free channel (red, green, blue) and n % 4 sets the other two to 0 or 100.
  // For y = 50, n = 0 needs red = 50 / 0.2126 = 235 and has no vertex, while n = 4 gives green =
  // 50 / 0.7152 = 69.9 with red and blue 0.
  const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
  const double coordB = n % 2 == 0 ? 0.0 : 100.0;
  if (n < 4) {
    const double r = (y - coordA * kG - coordB * kB) / kR;
    return isBounded(r) ? Vec3{r, coordA, coordB} : kNoVertex;
  }
  if (n < 8) {
    const double g = (y - coordB * kR - coordA * kB) / kG;
    return isBounded(g) ? Vec3{coordB, g, coordA} : kNoVertex;
  }
  const double b = (y - coordA * kR - coordB * kG) / kB;
  return isBounded(b) ? Vec3{coordA, coordB, b} : kNoVertex;
}

// The edge of that polygon whose ends enclose targetHue.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue) {
  Vec3 left = kNoVertex;
  Vec3 right = left;
  double leftHue = 0.0;
  double rightHue = 0.0;
  bool initialized = false;
  // With a single vertex both ends share one hue and areInCyclicOrder() would reject every other
  // vertex, so the second one is let in by this flag.
  bool uncut = true;
  for (int n = 0; n < 12; ++n) {
    const Vec3 mid = nthVertex(y, n);
    if (mid[0] < 0) continue;
    const double midHue = hueOf(mid);
    if (!initialized) {
      left = mid;
      right = mid;
      leftHue = midHue;
      rightHue = midHue;
      initialized = true;
      continue;
    }
    // Vertices do not arrive in hue order. One outside the current arc is ignored; one inside
    // replaces the end that leaves targetHue between left and right.
    if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
      uncut = false;
      if (areInCyclicOrder(leftHue, targetHue, midHue)) {
        right = mid;
        rightHue = midHue;
      } else {
        left = mid;
        leftHue = midHue;
      }
    }
  }
  return {left, right};
}

Vec3 midpoint(const Vec3& a, const Vec3& b) {
  return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
}

// Plane i lies at channel value i + 0.5, so 127.8 has plane 127 below and 128 above. At the ends
// of the scale the results are -1 and 255, which are limits for the search and not indices into
// criticalPlanes().
int criticalPlaneBelow(double x) {
  return int(std::floor(x - 0.5));
}
int criticalPlaneAbove(double x) {
  return int(std::ceil(x - 0.5));
}

// The most chromatic colour of luminance y and hue targetHue, on the surface of the cube.
Vec3 bisectToLimit(double y, double targetHue) {
  const std::array<Vec3, 2> segment = bisectToSegment(y, targetHue);
  Vec3 left = segment[0];
  double leftHue = hueOf(left);
  Vec3 right = segment[1];
  // Narrows the segment one channel at a time, each axis starting from the ends the previous one
  // left. Between two neighbouring planes the rounded channel value no longer changes, so finer
  // steps would gain nothing.
  for (int axis = 0; axis < 3; ++axis) {
    if (left[axis] == right[axis]) continue;
    int lPlane = -1;
    int rPlane = 255;
    // The planes are rounded outwards, so that they enclose both ends whichever way the channel
    // runs.
    if (left[axis] < right[axis]) {
      lPlane = criticalPlaneBelow(color_space::trueDelinearized(left[axis]));
      rPlane = criticalPlaneAbove(color_space::trueDelinearized(right[axis]));
    } else {
      lPlane = criticalPlaneAbove(color_space::trueDelinearized(left[axis]));
      rPlane = criticalPlaneBelow(color_space::trueDelinearized(right[axis]));
    }
    // The widest range, -1 to 255, spans 256 planes, and eight halvings bring it down to 1.
    for (int i = 0; i < 8; ++i) {
      if (std::abs(rPlane - lPlane) <= 1) break;
      // The ends are at least 2 apart here, so mPlane lies strictly between them and is a valid
      // index, 0 to 254.
      const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
      const Vec3 mid = setCoordinate(left, criticalPlanes()[mPlane], right, axis);
      const double midHue = hueOf(mid);
      // Keeps targetHue between the hues of left and right; leftHue has to move together with
      // left.
      if (areInCyclicOrder(leftHue, targetHue, midHue)) {
        right = mid;
        rPlane = mPlane;
      } else {
        left = mid;
        leftHue = midHue;
        lPlane = mPlane;
      }
    }
  }
  return midpoint(left, right);
}

// The in-gamut colour of that hue, chroma and luminance y, or 0 when there is none.
std::uint32_t findResultByJ(double hueRadians, double chroma, double y) {
  const ViewingConditions& vc = ViewingConditions::standard();
  const Matrix& linrgbFromScaledDiscount = solverMatrices().linrgbFromScaledDiscount;
  // Starting guess for lightness: y = 18.4 (tone 50) starts at about 47.
  double j = std::sqrt(y) * 11.0;
  const double tInnerCoeff = 1 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
  const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  const double hSin = std::sin(hueRadians);
  const double hCos = std::cos(hueRadians);
  for (int round = 0; round < 5; ++round) {
    const double jNormalized = j / 100.0;
    // Avoids dividing by zero when j is 0; zero chroma gives alpha 0 and so a grey.
    const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
    const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
    const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
    const double p2 = ac / vc.nbb;
    // gamma is the length of the (a, b) vector at the wanted hue; the cone responses below follow
    // from it and from p2.
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
    const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
    const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
    const Vec3 scaled = {inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                         inverseChromaticAdaptation(bA)};
    const Vec3 linrgb = multiply(scaled, linrgbFromScaledDiscount);
    // A negative channel puts the colour outside the gamut, so the search stops and
    // solveHctToArgb() falls back to bisectToLimit().
    if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0) return 0;
    const double fnj =
        kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
    if (fnj <= 0) return 0;
    // The fifth round accepts its result whatever the remaining error in y. Channels may exceed
    // 100 by 0.01 for numerical error, which delinearized() clamps away.
    if (round == 4 || std::abs(fnj - y) < 0.002) {
      if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01) return 0;
      return color_space::argbFromLinrgb(linrgb);
    }
    // Newton step, with 2 * fn(j) / j standing in for fn'(j).
    j = j - (fnj - y) * j / (2 * fnj);
  }
  return 0;
}

}  // namespace

std::uint32_t solveHctToArgb(double hue, double chroma, double tone) {
  // Greys, black and white need no search, and hue plays no part in them. Tones outside 0..100
  // also end here and are clamped to black or white.
  if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999) {
    return color_space::argbFromLstar(tone);
  }
  const double hueRadians = color_space::sanitizeDegrees(hue) / 180 * pi;
  const double y = color_space::yFromLstar(tone);
  const std::uint32_t exact = findResultByJ(hueRadians, chroma, y);
  // 0 can mean failure because argbFromRgb() always sets the alpha bits, so even black is
  // 0xFF000000.
  if (exact != 0) return exact;
  return color_space::argbFromLinrgb(bisectToLimit(y, hueRadians));
}

}  // namespace mosalint
