/*
 * Starts an empty colour table, capped so indices fit a byte.
 */
#include "interchange/color_index.h"

#include <algorithm>

namespace mosalint {

ColorIndex::ColorIndex(std::size_t capacity) : m_capacity(std::min(capacity, kMaxColors)) {
  // Without kEmpty slots, insert could probe forever.
  m_keys.fill(kEmpty);
  m_colors.reserve(m_capacity);
}

}  // namespace mosalint
