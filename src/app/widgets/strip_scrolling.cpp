/*
 * Lays two gradient overlays over a scroll area's viewport and hands a vertical wheel turn to the
 * horizontal scroll bar. The bar's value and range drive the overlays: their signals rerun
 * placeFades, which compares the position with the limits and shows or hides each end. The
 * overlays' own hidden flags are the only record of that result, and the fade queries read them.
 */
#include "app/widgets/strip_scrolling.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace mosalint {

// The background colour fading in over the row's clipped end; it lets clicks through.
class StripScrolling::Fade : public QWidget {
 public:
  Fade(Qt::Orientation axis, bool atStart, const QColor& color, QWidget* parent)
      : QWidget(parent), m_axis(axis), m_atStart(atStart), m_color(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden explicitly, so that showing the viewport does not show the fade before placeFades
    // asks for it.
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
    // Position 0 is the left or top edge, so the start fade is solid at 0 and the end fade at 1:
    // each is solid at its outer edge.
    gradient.setColorAt(0, m_atStart ? m_color : clear);
    gradient.setColorAt(1, m_atStart ? clear : m_color);
    painter.fillRect(box, gradient);
  }

 private:
  Qt::Orientation m_axis;
  bool m_atStart;
  QColor m_color;
};

StripScrolling::StripScrolling(QAbstractScrollArea* area, Qt::Orientation axis, const QColor& fade)
    : m_area(area),
      m_axis(axis),
      m_startFade(new Fade(axis, true, fade, area->viewport())),
      m_endFade(new Fade(axis, false, fade, area->viewport())) {
  QObject::connect(bar(), &QScrollBar::valueChanged, area, [this] { placeFades(); });
  QObject::connect(bar(), &QScrollBar::rangeChanged, area, [this] { placeFades(); });
}

QScrollBar* StripScrolling::bar() const {
  return m_axis == Qt::Horizontal ? m_area->horizontalScrollBar() : m_area->verticalScrollBar();
}

bool StripScrolling::overflows() const {
  return bar()->maximum() > bar()->minimum();
}

// Reads the fade's own flag, which holds even while the strip is off screen; isVisible would be
// false then.
bool StripScrolling::fadesAtStart() const {
  return !m_startFade->isHidden();
}

bool StripScrolling::fadesAtEnd() const {
  return !m_endFade->isHidden();
}

void StripScrolling::placeFades() {
  const QScrollBar* along = bar();
  const QRect area = m_area->viewport()->rect();
  if (m_axis == Qt::Horizontal) {
    m_startFade->setGeometry(area.left(), area.top(), kFadeLength, area.height());
    // QRect::right() is the last pixel inside, hence the + 1: a viewport 300 wide has right 299,
    // and the fade covers 276 to 299.
    m_endFade->setGeometry(area.right() + 1 - kFadeLength, area.top(), kFadeLength, area.height());
  } else {
    m_startFade->setGeometry(area.left(), area.top(), area.width(), kFadeLength);
    m_endFade->setGeometry(area.left(), area.bottom() + 1 - kFadeLength, area.width(), kFadeLength);
  }
  m_startFade->setVisible(along->value() > along->minimum());
  m_endFade->setVisible(along->value() < along->maximum());
  // A child added later stacks above the fades, so they are lifted over the content each time.
  m_startFade->raise();
  m_endFade->raise();
}

// Takes the turn only when a horizontal strip gets more vertical than sideways movement: (0, 120)
// goes to the bar, while (120, 0) and a tie are left to the area.
bool StripScrolling::turnWheel(QWheelEvent* event) {
  if (m_axis != Qt::Horizontal ||
      std::abs(event->angleDelta().y()) <= std::abs(event->angleDelta().x()))
    return false;
  // A plain mouse wheel turns vertically; along a row it means sideways.
  QApplication::sendEvent(bar(), event);
  return true;
}

}  // namespace mosalint
