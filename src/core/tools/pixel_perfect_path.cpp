/*
 * Remembers the last two kept cells of a stroke and gives back the middle one when three form an
 * L.
 */
#include "core/tools/pixel_perfect_path.h"

#include <cstdlib>

namespace mosalint {
namespace {

bool touchAtEdge(Cell a, Cell b) {
  return std::abs(a.col - b.col) + std::abs(a.row - b.row) == 1;
}

bool touchAtCorner(Cell a, Cell b) {
  return std::abs(a.col - b.col) == 1 && std::abs(a.row - b.row) == 1;
}

}  // namespace

std::optional<Cell> PixelPerfectPath::add(Cell cell) {
  if (m_last && *m_last == cell) return std::nullopt;
  if (m_before && m_last && touchAtCorner(*m_before, cell) && touchAtEdge(*m_before, *m_last) &&
      touchAtEdge(*m_last, cell)) {
    const Cell corner = *m_last;
    // m_before stays: after (0,0), (1,0), (1,1) the corner (1,0) is returned and the path ends in
    // (0,0), (1,1).
    m_last = cell;
    return corner;
  }
  m_before = m_last;
  m_last = cell;
  return std::nullopt;
}

void PixelPerfectPath::clear() {
  m_before.reset();
  m_last.reset();
}

}  // namespace mosalint
