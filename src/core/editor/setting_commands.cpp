/*
 * Each apply writes its setting straight into the document. The frame rate and checker colours are
 * compared first, while a recent colour is passed on every time and counts as applied.
 */
#include "core/editor/setting_commands.h"

namespace mosalint {

bool SetFrameRate::apply(Document& document) {
  if (document.animation().frameRate() == m_frameRate) return false;
  document.mutableAnimation().setFrameRate(m_frameRate);
  return true;
}

bool AddRecentColor::apply(Document& document) {
  document.mutableColors().addToRecent(m_color);
  return true;
}

bool SetCheckerColors::apply(Document& document) {
  const ColorState& colors = document.colors();
  if (colors.checkerColor1() == m_color1 && colors.checkerColor2() == m_color2) return false;
  document.mutableColors().setCheckerColors(m_color1, m_color2);
  return true;
}

}  // namespace mosalint
