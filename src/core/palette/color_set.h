#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mosalint {

/// A set of colours that keeps the order they came in, up to a limit, for collecting the
/// distinct colours of many cells fast: open addressing, where 0 (the empty cell, never a
/// colour here) marks a free slot.
class ColorSet {
 public:
  explicit ColorSet(std::size_t limit);

  /// Adds color, which must not be 0; false, and nothing added, when that would take the set
  /// beyond its limit. A colour already there is no change.
  bool add(std::uint32_t color) {
    std::size_t slot = slotOf(color);
    while (m_slots[slot] != 0) {
      if (m_slots[slot] == color) return true;
      slot = (slot + 1) & m_mask;
    }
    if (m_order.size() == m_limit) return false;
    m_slots[slot] = color;
    m_order.push_back(color);
    if (m_order.size() * 2 > m_slots.size()) grow(m_slots.size() * 2);
    return true;
  }

  /// The colours in the order they were first added.
  const std::vector<std::uint32_t>& inOrder() const { return m_order; }

 private:
  std::size_t slotOf(std::uint32_t color) const {
    return static_cast<std::size_t>((std::uint64_t{color} * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
  }
  void grow(std::size_t size);

  std::size_t m_limit;
  std::vector<std::uint32_t> m_slots;
  std::size_t m_mask = 0;
  std::vector<std::uint32_t> m_order;
};

}  // namespace mosalint
