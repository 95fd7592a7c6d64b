/*
 * Keeps a set of cells as row spans, which add extends or appends and normalize sorts and merges
 * where they overlap or touch. Readers go through spans(), so sorting waits until the first read
 * after an out-of-order add, and even a const call may rewrite the list. Clipping and mirroring
 * build new sets from those spans.
 */
#include "core/tools/cell_spans.h"

#include <algorithm>

namespace mosalint {

void CellSpans::add(int row, int left, int right) {
  if (right < left) std::swap(left, right);
  // Spans arriving in order (rows of a shape, top to bottom) keep the list sorted without a sort.
  if (m_normalized && !m_spans.empty()) {
    CellSpan& last = m_spans.back();
    // With a last span of 3..5, adding 6..8 on the same row touches it and gives 3..8; adding 1..4
    // starts further left, so it is appended and left for normalize to merge.
    if (row < last.row || (row == last.row && left <= last.right + 1)) {
      if (row == last.row && left >= last.left) {
        last.right = std::max(last.right, right);
        return;
      }
      m_normalized = false;
    }
  }
  m_spans.push_back({row, left, right});
}

void CellSpans::addShifted(const CellSpans& other, int dx, int dy) {
  for (const CellSpan& span : other.spans())
    add(span.row + dy, span.left + dx, span.right + dx);
}

void CellSpans::normalize() const {
  if (m_normalized) return;
  std::sort(m_spans.begin(), m_spans.end());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_spans.size(); ++i) {
    const CellSpan& span = m_spans[i];
    if (kept > 0 && m_spans[kept - 1].row == span.row &&
        span.left <= m_spans[kept - 1].right + 1) {
      // A span may lie inside the one before it: 0..9 followed by 2..4 must still end at 9.
      m_spans[kept - 1].right = std::max(m_spans[kept - 1].right, span.right);
    } else {
      m_spans[kept++] = span;
    }
  }
  m_spans.resize(kept);
  m_normalized = true;
}

const std::vector<CellSpan>& CellSpans::spans() const {
  normalize();
  return m_spans;
}

bool CellSpans::contains(Cell cell) const {
  const std::vector<CellSpan>& all = spans();
  // Finds the first span starting after the cell's column; only the one before it can hold the
  // cell. With 3..5 and 8..9 in the row, column 5 finds 8..9 and steps back to 3..5.
  const auto found = std::lower_bound(all.begin(), all.end(), CellSpan{cell.row, cell.col + 1, 0});
  if (found == all.begin()) return false;
  const CellSpan& span = *(found - 1);
  return span.row == cell.row && span.left <= cell.col && cell.col <= span.right;
}

CellRect CellSpans::bounds() const {
  const std::vector<CellSpan>& all = spans();
  if (all.empty()) return {};
  CellRect rect{all.front().left, all.front().row, all.front().right, all.back().row};
  for (const CellSpan& span : all) {
    rect.left = std::min(rect.left, span.left);
    rect.right = std::max(rect.right, span.right);
  }
  return rect;
}

std::int64_t CellSpans::cellCount() const {
  std::int64_t count = 0;
  for (const CellSpan& span : spans())
    count += std::int64_t{span.right} - span.left + 1;
  return count;
}

CellSpans CellSpans::clipped(int width, int height) const {
  CellSpans result;
  for (const CellSpan& span : spans()) {
    if (span.row < 0 || span.row >= height) continue;
    const int left = std::max(span.left, 0);
    const int right = std::min(span.right, width - 1);
    if (left <= right) result.add(span.row, left, right);
  }
  return result;
}

CellSpans CellSpans::mirrored(int width, int height, MirrorAxes axes) const {
  CellSpans result = *this;
  const auto reflect = [&](bool columns, bool rows) {
    // Reads this set, not result, so no reflection is reflected again.
    for (const CellSpan& span : spans()) {
      const int row = rows ? height - 1 - span.row : span.row;
      // The ends swap to keep left before right: at width 10, 2..3 becomes 6..7.
      if (columns)
        result.add(row, width - 1 - span.right, width - 1 - span.left);
      else
        result.add(row, span.left, span.right);
    }
  };
  if (axes.vertical) reflect(true, false);
  if (axes.horizontal) reflect(false, true);
  if (axes.vertical && axes.horizontal) reflect(true, true);
  return result;
}

}  // namespace mosalint
