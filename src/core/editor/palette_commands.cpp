/*
 * Replaces the whole palette and puts the old one back: apply copies the present list before
 * overwriting it, and undo writes that copy back.
 */
#include "core/editor/palette_commands.h"

namespace mosalint {

bool SetPalette::apply(Document& document) {
  if (m_colors.empty() || document.colors().palette() == m_colors) return false;
  m_before = document.colors().palette();
  document.mutableColors().setPalette(m_colors);
  return true;
}

bool SetPalette::undo(Document& document) {
  document.mutableColors().setPalette(m_before);
  return true;
}

std::size_t SetPalette::memoryBytes() const {
  return (m_colors.size() + m_before.size()) * sizeof(std::uint32_t);
}

}  // namespace mosalint
