/*
 * Paints a ring arc that either shows a value or turns by itself, depending on whether m_value
 * holds a number. Changes of mode and visibility go through updateAnimation or stop the timer
 * directly, so frames are requested only for a visible, indeterminate ring. The timer merely asks
 * for repaints; paintEvent works out the arc from the elapsed time, so late frames cost smoothness
 * but not speed.
 */
#include "app/widgets/circular_progress.h"

#include <QEasingCurve>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/theme/theme.h"

namespace mosalint {
namespace {

// The arc grows and shrinks once per cycle while the whole turns at its own, slower pace: the
// Material motion of the indeterminate indicator.
constexpr qint64 kCycleMs = 1333;
constexpr qint64 kTurnMs = 2222;
constexpr int kFrameMs = 16;

QEasingCurve fastOutSlowIn() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
  return curve;
}

}  // namespace

CircularProgress::CircularProgress(const Theme& theme, QWidget* parent)
    : QWidget(parent), m_color(theme.primary()) {
  setFixedSize(m_diameter, m_diameter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  m_timer.setInterval(kFrameMs);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
}

void CircularProgress::setValue(double value) {
  // std::clamp would let NaN through, so every non-finite value, infinity included, counts as 0.
  const double clamped = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
  // An empty m_value equals no number, so a first setValue(0) still leaves the indeterminate mode.
  if (m_value == clamped) return;
  m_value = clamped;
  updateAnimation();
  update();
}

void CircularProgress::setIndeterminate() {
  if (!m_value) return;
  m_value.reset();
  updateAnimation();
  update();
}

void CircularProgress::setDiameter(int diameter) {
  m_diameter = std::max(1, diameter);
  setFixedSize(m_diameter, m_diameter);
  update();
}

void CircularProgress::setStrokeWidth(qreal width) {
  m_strokeWidth = width;
  update();
}

void CircularProgress::setColor(const QColor& color) {
  m_color = color;
  update();
}

void CircularProgress::showEvent(QShowEvent* event) {
  updateAnimation();
  QWidget::showEvent(event);
}

void CircularProgress::hideEvent(QHideEvent* event) {
  m_timer.stop();
  QWidget::hideEvent(event);
}

void CircularProgress::updateAnimation() {
  if (isIndeterminate() && isVisible()) {
    if (!m_timer.isActive()) {
      // The clock restarts only with an idle timer; otherwise a repeated call would make a running
      // arc jump back to its start.
      m_clock.start();
      m_timer.start();
    }
  } else {
    m_timer.stop();
  }
}

void CircularProgress::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(m_color, m_strokeWidth);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  // The pen is centred on the ring's line, so half its width is kept free: a stroke of 4 in a 40
  // box gives a ring 36 across.
  const qreal inset = m_strokeWidth / 2.0;
  const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // Qt's angles are in 1/16 degree, counter-clockwise from 3 o'clock; ours start at 12 o'clock
  // and run clockwise.
  const auto drawArc = [&](double startTurns, double sweepTurns) {
    // A value of 0.25 starts at 0.25 * 5760 = 1440, the top, and sweeps -1440, ending at 3
    // o'clock.
    const int start = static_cast<int>(std::lround((0.25 - startTurns) * 360.0 * 16.0));
    const int sweep = static_cast<int>(std::lround(-sweepTurns * 360.0 * 16.0));
    painter.drawArc(ring, start, sweep);
  };
  if (m_value) {
    if (*m_value > 0) drawArc(0.0, *m_value);
    return;
  }
  static const QEasingCurve curve = fastOutSlowIn();
  const qint64 elapsed = m_clock.isValid() ? m_clock.elapsed() : 0;
  const double cycle = static_cast<double>(elapsed % kCycleMs) / kCycleMs;
  const double turn = static_cast<double>(elapsed % kTurnMs) / kTurnMs;
  // The head runs during the first half of the cycle and the tail during the second, so at the
  // middle the arc is longest, at 0.75 of a turn.
  const double head = curve.valueForProgress(std::clamp(cycle / 0.5, 0.0, 1.0));
  const double tail = curve.valueForProgress(std::clamp((cycle - 0.5) / 0.5, 0.0, 1.0));
  // Over one cycle the start gains 0.75 + 0.25, a whole turn, so the wrap of cycle back to 0 shows
  // no jump.
  const double start = tail * 0.75 + turn + cycle * 0.25;
  // Head and tail meet at both ends of the cycle; the minimum, 0.72 degrees, keeps a sliver of arc
  // there.
  const double sweep = std::max(head * 0.75 - tail * 0.75, 0.002);
  drawArc(start, sweep);
}

}  // namespace mosalint
