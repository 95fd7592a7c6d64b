/*
 * Rebuilds the slot table from m_order whenever it grows; sizes must be powers of two, as size - 1
 * is the mask.
 */
#include "core/palette/color_set.h"

namespace mosalint {

ColorSet::ColorSet(std::size_t limit) : m_limit(limit) {
  grow(64);
}

void ColorSet::grow(std::size_t size) {
  m_slots.assign(size, 0);
  m_mask = size - 1;
  for (const std::uint32_t color : m_order) {
    std::size_t slot = slotOf(color);
    while (m_slots[slot] != 0)
      slot = (slot + 1) & m_mask;
    m_slots[slot] = color;
  }
}

}  // namespace mosalint
