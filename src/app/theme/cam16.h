#pragma once

#include <cstdint>

#include "app/theme/viewing_conditions.h"

namespace mosalint {

/// A colour in the CAM16 colour appearance model: what an sRGB colour looks like under given
/// viewing conditions. HCT takes its hue and chroma from here.
struct Cam16 {
  double hue = 0;     ///< degrees, 0 <= hue < 360
  double chroma = 0;  ///< colourfulness relative to the white
  double j = 0;       ///< lightness
  double q = 0;       ///< brightness
  double m = 0;       ///< colourfulness
  double s = 0;       ///< saturation
  double jstar = 0;   ///< CAM16-UCS coordinates
  double astar = 0;
  double bstar = 0;

  static Cam16 fromArgb(std::uint32_t argb,
                        const ViewingConditions& conditions = ViewingConditions::standard());
};

}  // namespace mosalint
