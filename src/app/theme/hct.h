#pragma once

#include <cstdint>

namespace mosalint {

/// A colour as hue and chroma of CAM16 and tone (L* of L*a*b*). Tone differences map directly to
/// contrast ratios, which is what the Material scheme is built on.
class Hct {
 public:
  /// The sRGB colour nearest to hue, chroma and tone (chroma is reduced when out of gamut).
  static Hct from(double hue, double chroma, double tone);
  static Hct fromArgb(std::uint32_t argb);

  double hue() const { return m_hue; }
  double chroma() const { return m_chroma; }
  double tone() const { return m_tone; }
  std::uint32_t toArgb() const { return m_argb; }

 private:
  explicit Hct(std::uint32_t argb);

  std::uint32_t m_argb = 0;
  double m_hue = 0;
  double m_chroma = 0;
  double m_tone = 0;
};

}  // namespace mosalint
