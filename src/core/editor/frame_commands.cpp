/*
 * Each command hands its edit to the animation, whose result says whether it was refused, and then
 * names the frame to show.
 */
#include "core/editor/frame_commands.h"

namespace mosalint {

bool AddFrame::apply(Document& document) {
  return document.mutableAnimation().addFrame();
}

int AddFrame::frameAfterApply(const Document& document, int) const {
  return document.animation().frameCount() - 1;
}

bool DuplicateFrame::apply(Document& document) {
  return document.mutableAnimation().duplicateFrame(m_index);
}

int DuplicateFrame::frameAfterApply(const Document&, int) const {
  return m_index + 1;
}

bool DeleteFrame::apply(Document& document) {
  return document.mutableAnimation().removeFrame(m_index);
}

// Deleting index 2 of 3 leaves a count of 2, so index 1 is shown.
int DeleteFrame::frameAfterApply(const Document& document, int) const {
  const int count = document.animation().frameCount();
  return m_index < count ? m_index : count - 1;
}

}  // namespace mosalint
