#include "app/widgets/virtual_strip.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace mosalint {

VirtualStrip::VirtualStrip(QSize itemSize, int spacing, int inset, const QColor& fade,
                           VirtualStripItems items, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_itemSize(itemSize),
      m_spacing(spacing),
      m_inset(inset),
      m_items(std::move(items)),
      m_background(fade),
      m_scrolling(this, Qt::Horizontal, fade) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One stop of the Tab chain, which hands the focus on to the items (see focusInEvent).
  setFocusPolicy(Qt::TabFocus);
  // The viewport paints the colour behind the strip itself (see paintEvent): an opaque viewport
  // lets a scroll move its pixels and paint only what comes into view.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Across the row the strip is as high as an item; along it, it may shrink and scroll.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  horizontalScrollBar()->setSingleStep(kSingleStep);
}

void VirtualStrip::setCount(int count) {
  m_count = std::max(0, count);
  updateRange();
  placeItems();
  updateGeometry();
}

std::int64_t VirtualStrip::rowLength() const {
  const std::int64_t items =
      m_count == 0 ? 0 : std::int64_t{m_count} * pitch() - std::int64_t{m_spacing};
  return 2 * std::int64_t{m_inset} + items;
}

std::int64_t VirtualStrip::itemStart(int index) const {
  return std::int64_t{m_inset} + std::int64_t{index} * pitch();
}

int VirtualStrip::scrollPosition() const {
  return horizontalScrollBar()->value();
}

QWidget* VirtualStrip::widgetAt(int index) const {
  const auto found = std::lower_bound(m_slots.begin(), m_slots.end(), index,
                                      [](const Slot& slot, int i) { return slot.index < i; });
  return found != m_slots.end() && found->index == index ? found->widget : nullptr;
}

std::vector<QWidget*> VirtualStrip::widgets() const {
  std::vector<QWidget*> widgets;
  widgets.reserve(m_slots.size());
  for (const Slot& slot : m_slots)
    widgets.push_back(slot.widget);
  return widgets;
}

void VirtualStrip::showAll() {
  for (const Slot& slot : m_slots)
    m_items.show(slot.widget, slot.index);
}

void VirtualStrip::keepInView(int index) {
  m_keptIndex = index;
  bringIntoView(index);
}

QSize VirtualStrip::sizeHint() const {
  // Bounded as a scroll area's hint is, so that a long row asks for no more than a short one.
  const std::int64_t bound = 36 * std::int64_t{fontMetrics().height()};
  return QSize(static_cast<int>(std::min(rowLength(), bound)), m_itemSize.height());
}

void VirtualStrip::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), m_background);
}

void VirtualStrip::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateRange();
  if (m_keptIndex) bringIntoView(*m_keptIndex);
  placeItems();
  m_scrolling.placeFades();
}

void VirtualStrip::scrollContentsBy(int dx, int) {
  // The viewport's pixels move with its widgets, so only what comes into view is painted; a jump
  // of a view or more paints it all anyway (and keeps far-off places clear of overflow).
  if (std::abs(dx) < viewport()->width()) viewport()->scroll(dx, 0);
  placeItems();
}

void VirtualStrip::wheelEvent(QWheelEvent* event) {
  m_keptIndex.reset();
  if (!m_scrolling.turnWheel(event)) QAbstractScrollArea::wheelEvent(event);
}

void VirtualStrip::focusInEvent(QFocusEvent* event) {
  // Backwards, Tab leaves the row; otherwise it goes on to the first item that takes it.
  if (event->reason() == Qt::BacktabFocusReason) {
    focusNextPrevChild(false);
    return;
  }
  for (const Slot& slot : m_slots) {
    for (QWidget* focusable : focusablesOf(slot.widget)) {
      if (focusable->isVisibleTo(this) && focusable->isEnabled()) {
        focusable->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }
  focusNextPrevChild(true);
}

bool VirtualStrip::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
      const int index = indexOf(itemWidgetOf(static_cast<QWidget*>(watched)));
      if (index >= 0) keepInView(index);
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void VirtualStrip::updateRange() {
  const int width = viewport()->width();
  const std::int64_t hidden = std::max<std::int64_t>(0, rowLength() - width);
  QScrollBar* bar = horizontalScrollBar();
  bar->setPageStep(width);
  // A row longer than the scroll bar's range (some 25 million frame tiles) scrolls that far.
  bar->setRange(0,
                static_cast<int>(std::min<std::int64_t>(hidden, std::numeric_limits<int>::max())));
}

std::vector<int> VirtualStrip::indexesInReach() const {
  std::vector<int> indexes;
  if (m_count == 0) return indexes;
  const std::int64_t start = std::int64_t{scrollPosition()} - m_inset;
  const std::int64_t end = start + viewport()->width();
  const std::int64_t last = m_count - 1;
  const std::int64_t from =
      std::clamp<std::int64_t>(std::max<std::int64_t>(0, start) / pitch() - 1, 0, last);
  const std::int64_t to =
      std::clamp<std::int64_t>(std::max<std::int64_t>(0, end) / pitch() + 1, 0, last);
  indexes.reserve(static_cast<std::size_t>(to - from + 4));
  indexes.push_back(0);
  for (std::int64_t index = from; index <= to; ++index)
    indexes.push_back(static_cast<int>(index));
  indexes.push_back(m_count - 1);
  // The item with the keyboard focus keeps its widget, wherever the row is scrolled.
  const int focused = indexOf(itemWidgetOf(QApplication::focusWidget()));
  if (focused >= 0 && focused < m_count) indexes.push_back(focused);
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  return indexes;
}

void VirtualStrip::placeItems() {
  // A scroll while placing (a range that clamps the position, the focus passed on from a widget
  // that went out of use) places the items once more.
  if (m_placing) {
    m_placeAgain = true;
    return;
  }
  m_placing = true;
  do {
    m_placeAgain = false;
    placeItemsOnce();
  } while (m_placeAgain);
  m_placing = false;
}

void VirtualStrip::placeItemsOnce() {
  const std::vector<int> wanted = indexesInReach();
  std::vector<Slot> kept;
  std::vector<QWidget*> freed;
  for (const Slot& slot : m_slots) {
    if (std::binary_search(wanted.begin(), wanted.end(), slot.index))
      kept.push_back(slot);
    else
      freed.push_back(slot.widget);
  }
  bool reassigned = !freed.empty();
  std::vector<Slot> placed;
  placed.reserve(wanted.size());
  auto next = kept.begin();
  for (const int index : wanted) {
    if (next != kept.end() && next->index == index) {
      placed.push_back(*next++);
      continue;
    }
    QWidget* widget = nullptr;
    if (!freed.empty()) {
      widget = freed.back();
      freed.pop_back();
    } else if (!m_spares.empty()) {
      widget = m_spares.back();
      m_spares.pop_back();
    } else {
      widget = makeWidget();
    }
    m_items.show(widget, index);
    placed.push_back(Slot{index, widget});
    reassigned = true;
  }
  for (QWidget* widget : freed) {
    widget->hide();
    m_spares.push_back(widget);
  }
  m_slots = std::move(placed);

  const int width = viewport()->width();
  const int top = (viewport()->height() - m_itemSize.height()) / 2;
  const std::int64_t position = scrollPosition();
  for (const Slot& slot : m_slots) {
    // Items kept beyond the view (the ends, the focused item) wait just outside it.
    const std::int64_t x = std::clamp<std::int64_t>(itemStart(slot.index) - position,
                                                    -2 * std::int64_t{pitch()}, width + pitch());
    slot.widget->setGeometry(static_cast<int>(x), top, m_itemSize.width(), m_itemSize.height());
    if (slot.widget->isHidden()) slot.widget->show();
  }
  if (reassigned) chainFocus();
  // The fades stay over the widgets, new ones too, and in place when a scroll moved them.
  m_scrolling.placeFades();
}

QWidget* VirtualStrip::makeWidget() {
  QWidget* widget = m_items.make(viewport());
  for (QWidget* focusable : focusablesOf(widget))
    focusable->installEventFilter(this);
  return widget;
}

void VirtualStrip::chainFocus() {
  // Tab follows the items' order, whichever widget shows which item.
  QWidget* previous = this;
  for (const Slot& slot : m_slots) {
    for (QWidget* focusable : focusablesOf(slot.widget)) {
      QWidget::setTabOrder(previous, focusable);
      previous = focusable;
    }
  }
}

void VirtualStrip::bringIntoView(int index) {
  // Before its first size the strip cannot tell what is in view; the resize brings the item in.
  if (index < 0 || index >= m_count || !testAttribute(Qt::WA_Resized)) return;
  const std::int64_t width = viewport()->width();
  const std::int64_t position = scrollPosition();
  const std::int64_t left = itemStart(index) - position;
  const std::int64_t right = left + m_itemSize.width();
  std::int64_t target = position;
  if (right > width - kFadeLength) target = position + right - (width - kFadeLength);
  // In a view narrower than an item, its start wins.
  if (left - (target - position) < kFadeLength) target = position + left - kFadeLength;
  QScrollBar* bar = horizontalScrollBar();
  bar->setValue(static_cast<int>(std::clamp<std::int64_t>(target, bar->minimum(), bar->maximum())));
}

QWidget* VirtualStrip::itemWidgetOf(const QWidget* widget) const {
  for (; widget; widget = widget->parentWidget()) {
    if (widget->parentWidget() == viewport()) return const_cast<QWidget*>(widget);
  }
  return nullptr;
}

int VirtualStrip::indexOf(const QWidget* itemWidget) const {
  if (!itemWidget) return -1;
  for (const Slot& slot : m_slots) {
    if (slot.widget == itemWidget) return slot.index;
  }
  return -1;
}

std::vector<QWidget*> VirtualStrip::focusablesOf(const QWidget* itemWidget) const {
  std::vector<QWidget*> focusables;
  const auto takesTab = [](const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
  };
  if (takesTab(itemWidget)) focusables.push_back(const_cast<QWidget*>(itemWidget));
  for (QWidget* child : itemWidget->findChildren<QWidget*>()) {
    if (takesTab(child)) focusables.push_back(child);
  }
  return focusables;
}

}  // namespace mosalint
