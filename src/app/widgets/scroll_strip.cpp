#include "app/widgets/scroll_strip.h"

namespace mosalint {

ScrollStrip::ScrollStrip(Qt::Orientation axis, const QColor& fade, QWidget* parent)
    : QScrollArea(parent), m_axis(axis), m_scrolling(this, axis, fade) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
  auto* contents = new QWidget;
  m_row = new QBoxLayout(axis == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                         contents);
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(0);
  setWidget(contents);
  // The strip shows its parent's background (setWidget turns filling on).
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  contents->setAutoFillBackground(false);
  // Across the axis the strip is as large as its row; along it, it may shrink and scroll.
  if (axis == Qt::Horizontal)
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  else
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

bool ScrollStrip::overflows() const {
  return m_scrolling.overflows();
}

bool ScrollStrip::fadesAtStart() const {
  return m_scrolling.fadesAtStart();
}

bool ScrollStrip::fadesAtEnd() const {
  return m_scrolling.fadesAtEnd();
}

void ScrollStrip::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  m_scrolling.placeFades();
}

void ScrollStrip::wheelEvent(QWheelEvent* event) {
  if (!m_scrolling.turnWheel(event)) QScrollArea::wheelEvent(event);
}

}  // namespace mosalint
