/*
 * Solves for the tone that has a wanted contrast ratio against a given one. Tones are turned into
 * luminance, the ratio formula is solved there, and the result is turned back into a tone. A
 * result of -1 means out of reach, which the Unsafe variants replace with the end of the scale.
 */
#include "app/theme/contrast.h"

#include <algorithm>
#include <cmath>

#include "app/theme/color_space.h"

namespace mosalint::contrast {
namespace {

// With Y on 0..100 the offset of 5 limits the ratio to 105 / 5 = 21, white against black.
double ratioOfYs(double y1, double y2) {
  const double lighterY = y1 > y2 ? y1 : y2;
  const double darkerY = lighterY == y2 ? y1 : y2;
  return (lighterY + 5.0) / (darkerY + 5.0);
}

// Results move 0.4 further from `tone` so that rounding to an sRGB colour keeps the ratio.
constexpr double kGamutMargin = 0.4;
constexpr double kRatioTolerance = 0.04;

}  // namespace

double ratioOfTones(double toneA, double toneB) {
  toneA = std::clamp(toneA, 0.0, 100.0);
  toneB = std::clamp(toneB, 0.0, 100.0);
  return ratioOfYs(color_space::yFromLstar(toneA), color_space::yFromLstar(toneB));
}

double lighter(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) return -1.0;
  const double darkY = color_space::yFromLstar(tone);
  const double lightY = ratio * (darkY + 5.0) - 5.0;
  const double realContrast = ratioOfYs(lightY, darkY);
  if (realContrast < ratio && std::abs(realContrast - ratio) > kRatioTolerance) return -1.0;
  const double result = color_space::lstarFromY(lightY) + kGamutMargin;
  // For tone 50 (Y 18.4) and ratio 7, lightY is about 159, a tone above 100, hence -1.
  return result < 0 || result > 100 ? -1.0 : result;
}

double darker(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) return -1.0;
  const double lightY = color_space::yFromLstar(tone);
  const double darkY = ((lightY + 5.0) / ratio) - 5.0;
  const double realContrast = ratioOfYs(lightY, darkY);
  if (realContrast < ratio && std::abs(realContrast - ratio) > kRatioTolerance) return -1.0;
  const double result = color_space::lstarFromY(darkY) - kGamutMargin;
  // An unreachable ratio makes darkY negative, which lstarFromY() maps to a negative tone, caught
  // here.
  return result < 0 || result > 100 ? -1.0 : result;
}

double lighterUnsafe(double tone, double ratio) {
  const double safe = lighter(tone, ratio);
  return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio) {
  const double safe = darker(tone, ratio);
  return safe < 0.0 ? 0.0 : safe;
}

}  // namespace mosalint::contrast
