#pragma once

#include <cstdint>

namespace mosalint {

/// The sRGB colour of a hue (degrees), chroma and tone (L*). When that chroma is out of reach at
/// that hue and tone, the result keeps hue and tone and has the most chroma sRGB allows.
std::uint32_t solveHctToArgb(double hue, double chroma, double tone);

}  // namespace mosalint
