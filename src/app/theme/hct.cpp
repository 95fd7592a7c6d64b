/*
 * Reduces every colour to an ARGB value first and measures hue, chroma and tone from that, so they
 * can differ from the values passed to from().
 */
#include "app/theme/hct.h"

#include "app/theme/cam16.h"
#include "app/theme/color_space.h"
#include "app/theme/hct_solver.h"

namespace mosalint {

Hct Hct::from(double hue, double chroma, double tone) {
  return Hct(solveHctToArgb(hue, chroma, tone));
}

Hct Hct::fromArgb(std::uint32_t argb) {
  return Hct(argb);
}

Hct::Hct(std::uint32_t argb) : m_argb(argb) {
  const Cam16 cam = Cam16::fromArgb(argb);
  m_hue = cam.hue;
  m_chroma = cam.chroma;
  m_tone = color_space::lstarFromArgb(argb);
}

}  // namespace mosalint
