/*
 * Wraps items into rows in one greedy pass, arrange(), which both measures and places:
 * heightForWidth() runs it without moving anything and setGeometry() runs it for real, so the two
 * agree on the height. Items that report isEmpty(), such as hidden widgets, take neither space nor
 * gap. The layout owns its items, and changes to the list call invalidate() so that sizes are
 * asked for again.
 */
#include "app/widgets/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace mosalint {

FlowLayout::FlowLayout(int spacing, QWidget* parent) : QLayout(parent), m_gap(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  // Deleting a widget's item leaves the widget alone; its parent widget owns it.
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  m_items.append(item);
  invalidate();
}

void FlowLayout::insertWidget(int index, QWidget* widget) {
  // Takes the widget out of a layout it is already in. If that is this one, m_items shrinks, so
  // the index is checked only afterwards.
  addChildWidget(widget);
  if (index < 0 || index > m_items.size()) index = static_cast<int>(m_items.size());
  m_items.insert(index, new QWidgetItem(widget));
  invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  QLayoutItem* item = m_items.takeAt(index);
  invalidate();
  return item;
}

int FlowLayout::heightForWidth(int width) const {
  return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
  // One row of everything.
  const QMargins margins = contentsMargins();
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : m_items) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint();
    width += (width > 0 ? m_gap : 0) + size.width();
    height = std::max(height, size.height());
  }
  return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const {
  // As narrow as the widest item; the height comes from heightForWidth.
  const QMargins margins = contentsMargins();
  QSize size(0, 0);
  for (const QLayoutItem* item : m_items) {
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  }
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Repeats the wrap test of arrange() and must stay in step with it: a first item counts even when
// it is too wide. The result is 0 when no item is shown.
int FlowLayout::itemsPerRow(int width) const {
  const QMargins margins = contentsMargins();
  const int right = width - margins.right();
  int x = margins.left();
  int count = 0;
  for (const QLayoutItem* item : m_items) {
    if (item->isEmpty()) continue;
    const int itemWidth = item->sizeHint().width();
    if (count > 0 && x + itemWidth > right) break;
    x += itemWidth + m_gap;
    ++count;
  }
  return count;
}

// At width 100 with gap 8 and no margins, items 30 wide start at x 0 and 38; a third at 76 would
// end at 106, so it opens the next row.
int FlowLayout::arrange(const QRect& rect, bool place) const {
  const QMargins margins = contentsMargins();
  const QRect area = rect.marginsRemoved(margins);
  int x = area.x();
  int y = area.y();
  int rowHeight = 0;
  // True only until the first item is placed. A wrap is followed at once by the item that caused
  // it, so no later row is empty.
  bool rowEmpty = true;
  for (QLayoutItem* item : m_items) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint();
    // An item wider than the row still gets a row of its own.
    if (!rowEmpty && x + size.width() > area.right() + 1) {
      x = area.x();
      y += rowHeight + m_gap;
      rowHeight = 0;
    }
    if (place) item->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + m_gap;
    rowHeight = std::max(rowHeight, size.height());
    rowEmpty = false;
  }
  if (rowEmpty) return margins.top() + margins.bottom();
  // y started below the top margin, so subtracting rect.y() leaves that margin in the height.
  return y + rowHeight - rect.y() + margins.bottom();
}

}  // namespace mosalint
