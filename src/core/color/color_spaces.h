#pragma once

#include <cstdint>

// Colours given in other models, made opaque sRGB colours, and the lightness a palette is sorted
// by. Channels outside the sRGB gamut are clamped; there is no colour management (no ICC
// profile), so print colours come out as a simple conversion, not as a press would print them.
namespace mosalint {

/// Red, green and blue from 0 to 1 (clamped) as an opaque ARGB colour, each rounded to the
/// nearest of 0 to 255.
std::uint32_t colorFromUnitRgb(double red, double green, double blue);

/// A grey level from 0 (black) to 1 (white).
std::uint32_t colorFromGrey(double level);

/// Cyan, magenta, yellow and black from 0 to 1, without a profile: each of red, green and blue is
/// (1 - its ink) x (1 - black).
std::uint32_t colorFromCmyk(double cyan, double magenta, double yellow, double black);

/// CIE L*a*b* under the D50 white (L* from 0 to 100, a* and b* about -128 to 127), to XYZ, adapted
/// to D65 with the Bradford transform, then to sRGB with its transfer curve.
std::uint32_t colorFromLab(double lightness, double a, double b);

/// The CIE L* (0 to 100) of an sRGB colour, alpha ignored: how light it looks.
double perceivedLightness(std::uint32_t color);

}  // namespace mosalint
