#pragma once

#include <cstdint>

namespace mosalint {

/// The colours of one hue and chroma at every tone (0 black .. 100 white).
class TonalPalette {
 public:
  TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}

  double hue() const { return m_hue; }
  double chroma() const { return m_chroma; }

  /// The colour of this palette at a tone; tones may be fractional.
  std::uint32_t tone(double tone) const;

 private:
  double m_hue;
  double m_chroma;
};

}  // namespace mosalint
