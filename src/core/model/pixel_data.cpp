/*
 * Creates, copies and swaps grids of cells and hands out the identities that grids, frames and
 * layers share. Each operation that overwrites existing cells ends in markChanged(), so views see
 * a new revision.
 */
#include "core/model/pixel_data.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace mosalint {

std::uint64_t nextObjectId() {
  static std::atomic<std::uint64_t> counter{0};
  // Identities start at 1, and the atomic increment keeps them distinct across threads.
  return ++counter;
}

PixelData::PixelData(int width, int height)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0u),
      m_id(nextObjectId()) {}

PixelData::PixelData(int width, int height, std::vector<std::uint32_t> cells)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_pixels(std::move(cells)),
      m_id(nextObjectId()) {
  m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0u);
}

void PixelData::restore(const PixelData& other) {
  // Checked before copying, so a throw leaves this grid unchanged.
  if (other.m_pixels.size() > m_pixels.size()) {
    throw std::out_of_range("PixelData::restore: source grid has more cells than the target");
  }
  // The copy follows the flat order and ignores widths: a 2 x 2 source fills just the top row of a
  // 4 x 4 grid.
  std::copy(other.m_pixels.begin(), other.m_pixels.end(), m_pixels.begin());
  markChanged();
}

void PixelData::swapCells(PixelData& other) {
  if (other.m_width != m_width || other.m_height != m_height) {
    throw std::invalid_argument("PixelData::swapCells: the grids differ in size");
  }
  m_pixels.swap(other.m_pixels);
  markChanged();
  other.markChanged();
}

PixelData PixelData::clone() const {
  // Copied straight from this grid's cells: one pass, with no zero fill first.
  return PixelData(m_width, m_height, m_pixels);
}

}  // namespace mosalint
