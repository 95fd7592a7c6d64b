#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mosalint {

/// Up to 256 colours with their indices, in order of first appearance: an open-addressed table
/// small enough to stay in the first cache level while every cell of a frame is looked up.
/// Colours are 0xAARRGGBB values as an export writes them, where alpha 0 comes only as 0, so
/// that 0x00FFFFFF can mark an empty slot.
class ColorIndex {
 public:
  static constexpr std::size_t kMaxColors = 256;

  /// A table that takes at most capacity colours (at most kMaxColors).
  explicit ColorIndex(std::size_t capacity);

  /// The colour's index, added when new; -1 when it is new and the table is full.
  int insert(std::uint32_t color) {
    std::size_t slot = slotOf(color);
    while (m_keys[slot] != kEmpty) {
      if (m_keys[slot] == color) return m_indices[slot];
      slot = (slot + 1) % kSlots;
    }
    if (m_colors.size() >= m_capacity) return -1;
    m_keys[slot] = color;
    m_indices[slot] = static_cast<std::uint8_t>(m_colors.size());
    m_colors.push_back(color);
    return m_indices[slot];
  }

  /// The index of a colour that was inserted.
  std::uint8_t find(std::uint32_t color) const {
    std::size_t slot = slotOf(color);
    while (m_keys[slot] != color)
      slot = (slot + 1) % kSlots;
    return m_indices[slot];
  }

  /// The colours, index by index.
  const std::vector<std::uint32_t>& colors() const { return m_colors; }

 private:
  static constexpr std::size_t kSlots = 1024;
  static constexpr std::uint32_t kEmpty = 0x00FFFFFFu;

  static std::size_t slotOf(std::uint32_t color) { return (color * 2654435761u) >> 22; }

  std::size_t m_capacity;
  std::array<std::uint32_t, kSlots> m_keys;
  std::array<std::uint8_t, kSlots> m_indices{};
  std::vector<std::uint32_t> m_colors;
};

}  // namespace mosalint
