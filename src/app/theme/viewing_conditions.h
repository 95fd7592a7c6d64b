#pragma once

#include "app/theme/color_space.h"

namespace mosalint {

/// The parts of the CAM16 colour appearance model that depend only on the viewing environment,
/// computed once per environment.
struct ViewingConditions {
  double n = 0;
  double aw = 0;
  double nbb = 0;
  double ncb = 0;
  double c = 0;
  double nc = 0;
  color_space::Vec3 rgbD{};
  double fl = 0;
  double fLRoot = 0;
  double z = 0;

  /// whitePoint in XYZ; adaptingLuminance in cd/m2; backgroundLstar the L* around the colour;
  /// surround 0 (dark) to 2 (average); discountingIlluminant for surfaces, not displays.
  static ViewingConditions make(const color_space::Vec3& whitePoint, double adaptingLuminance,
                                double backgroundLstar, double surround,
                                bool discountingIlluminant);

  /// sRGB-like conditions: D65, 200 lux, mid-grey background, average surround. HCT is defined
  /// in these.
  static const ViewingConditions& standard();
};

}  // namespace mosalint
