/*
 * Puts a colour first among the recent ones, erasing its earlier entry before the size check so
 * that a full list of 30 loses no other colour.
 */
#include "core/editor/color_state.h"

#include <algorithm>

namespace mosalint {

void ColorState::addToRecent(std::uint32_t color) {
  const auto found = std::find(m_recent.begin(), m_recent.end(), color);
  if (found != m_recent.end()) m_recent.erase(found);
  m_recent.insert(m_recent.begin(), color);
  if (static_cast<int>(m_recent.size()) > kMaxRecentColors) m_recent.pop_back();
}

}  // namespace mosalint
