/*
 * Flows items into rows at their size hints. One routine, arrange, both measures and places, so
 * the height reported for a width matches the rows laid out at that width. heightForWidth runs it
 * without touching the items and setGeometry runs it again to move them; nothing is cached between
 * the two. The layout owns its items from addItem until takeAt hands them back.
 */
#include "app/widgets/wrap_layout.h"

#include <QWidget>
#include <algorithm>

namespace mosalint {

WrapLayout::WrapLayout(int spacing, QWidget* parent) : QLayout(parent), m_gap(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

// Deletes the items while m_items still exists; takeAt gives nullptr on an empty list, which ends
// the loop.
WrapLayout::~WrapLayout() {
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void WrapLayout::addItem(QLayoutItem* item) {
  m_items.append(item);
}

QLayoutItem* WrapLayout::itemAt(int index) const {
  return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* WrapLayout::takeAt(int index) {
  return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int WrapLayout::heightForWidth(int width) const {
  return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::sizeHint() const {
  // One row of everything; the owner's width decides the rows through heightForWidth.
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : m_items) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    width += (width > 0 ? m_gap : 0) + hint.width();
    height = std::max(height, hint.height());
  }
  const QMargins m = contentsMargins();
  return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize WrapLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : m_items)
    size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  int x = area.x();
  int y = area.y();
  int rowHeight = 0;
  for (QLayoutItem* item : m_items) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    // right() is the last pixel inside, hence the + 1: in a width of 100 with a gap of 4, a second
    // item of 48 starts at 52, ends at 100 and stays. The first item of a row is placed even when
    // it is too wide.
    if (x > area.x() && x + hint.width() > area.right() + 1) {
      x = area.x();
      y += rowHeight + m_gap;
      rowHeight = 0;
    }
    if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
    x += hint.width() + m_gap;
    rowHeight = std::max(rowHeight, hint.height());
  }
  const QMargins m = contentsMargins();
  return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace mosalint
