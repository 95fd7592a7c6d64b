#include "app/widgets/scroll_strip.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace mosalint {

// The background colour fading in over the row's clipped end; it lets clicks through.
class ScrollStrip::Fade : public QWidget {
 public:
  Fade(Qt::Orientation axis, bool atStart, const QColor& color, QWidget* parent)
      : QWidget(parent), m_axis(axis), m_atStart(atStart), m_color(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRectF box(rect());
    QLinearGradient gradient(box.topLeft(),
                             m_axis == Qt::Horizontal ? box.topRight() : box.bottomLeft());
    QColor clear = m_color;
    clear.setAlpha(0);
    gradient.setColorAt(0, m_atStart ? m_color : clear);
    gradient.setColorAt(1, m_atStart ? clear : m_color);
    painter.fillRect(box, gradient);
  }

 private:
  Qt::Orientation m_axis;
  bool m_atStart;
  QColor m_color;
};

ScrollStrip::ScrollStrip(Qt::Orientation axis, const QColor& fade, QWidget* parent)
    : QScrollArea(parent), m_axis(axis) {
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

  m_startFade = new Fade(axis, true, fade, this);
  m_endFade = new Fade(axis, false, fade, this);
  QScrollBar* bar = axis == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this] { updateFades(); });
  connect(bar, &QScrollBar::rangeChanged, this, [this] { updateFades(); });
}

bool ScrollStrip::overflows() const {
  const QScrollBar* bar = m_axis == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  return bar->maximum() > bar->minimum();
}

bool ScrollStrip::fadesAtStart() const {
  return !m_startFade->isHidden();
}

bool ScrollStrip::fadesAtEnd() const {
  return !m_endFade->isHidden();
}

void ScrollStrip::updateFades() {
  const QScrollBar* bar = m_axis == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  const QRect area = viewport()->geometry();
  if (m_axis == Qt::Horizontal) {
    m_startFade->setGeometry(area.left(), area.top(), kFadeLength, area.height());
    m_endFade->setGeometry(area.right() + 1 - kFadeLength, area.top(), kFadeLength, area.height());
  } else {
    m_startFade->setGeometry(area.left(), area.top(), area.width(), kFadeLength);
    m_endFade->setGeometry(area.left(), area.bottom() + 1 - kFadeLength, area.width(), kFadeLength);
  }
  m_startFade->setVisible(bar->value() > bar->minimum());
  m_endFade->setVisible(bar->value() < bar->maximum());
  m_startFade->raise();
  m_endFade->raise();
}

void ScrollStrip::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  updateFades();
}

void ScrollStrip::wheelEvent(QWheelEvent* event) {
  if (m_axis == Qt::Horizontal &&
      std::abs(event->angleDelta().y()) > std::abs(event->angleDelta().x())) {
    // A plain mouse wheel turns vertically; along a row it means sideways.
    QApplication::sendEvent(horizontalScrollBar(), event);
    return;
  }
  QScrollArea::wheelEvent(event);
}

}  // namespace mosalint
