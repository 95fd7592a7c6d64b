/*
 * Shows a content object through a zoom and pan transform, and divides input between moving that
 * transform and feeding the content. Wheel, drag, touch and native gestures lead to zoomAround or
 * panBy, and both end in setClamped, which limits the offsets before storing the transform; a
 * listener on the transform then schedules the repaint. While the content accepts pointers it
 * receives them in its own coordinates, except for drags that pan regardless. The transform is
 * held by reference and must outlive the view.
 */
#include "app/views/zoom_pan_view.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace mosalint {
namespace {

// Centre and mean distance from it of the touch points, the two figures of a pinch.
std::pair<QPointF, double> centreAndSpread(const std::map<int, QPointF>& points) {
  QPointF centre;
  for (const auto& entry : points)
    centre += entry.second;
  // points must not be empty, as its size is the divisor. Points (0, 0) and (6, 8) give centre (3,
  // 4) and spread 5; a single point gives spread 0.
  centre /= static_cast<double>(points.size());
  double spread = 0;
  for (const auto& entry : points)
    spread += QLineF(centre, entry.second).length();
  return {centre, spread / static_cast<double>(points.size())};
}

}  // namespace

ZoomPanView::ZoomPanView(TransformController& transform, QWidget* parent)
    : QWidget(parent), m_transform(transform) {
  setAttribute(Qt::WA_AcceptTouchEvents);
  // Qt no longer clears the background, so paintEvent has to fill the whole area it is asked for.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves arrive only while a button is down, and neither hover nor the pointer
  // position would follow the free mouse.
  setMouseTracking(true);
  setTabletTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  m_transformSubscription = m_transform.listen([this](const QTransform&) { update(); });
}

ZoomPanView::~ZoomPanView() = default;

void ZoomPanView::setContent(std::unique_ptr<ZoomPanContent> content) {
  // The content being replaced may be the one whose event led here: it ends on the next turn of
  // the event loop, not under its own feet.
  if (m_content) {
    m_content->setRepaintRequest(nullptr);
    m_retiredContent.push_back(std::move(m_content));
    // With this as the context object, the queued call is dropped if the view is destroyed first;
    // the retired contents then go with the member.
    QMetaObject::invokeMethod(
        this, [this] { m_retiredContent.clear(); }, Qt::QueuedConnection);
  }
  m_content = std::move(content);
  // The new content never saw the press, so it must not get the moves and release that belong to
  // it.
  m_mouseDownInContent = false;
  if (m_content) {
    m_content->setRepaintRequest([this] { update(); });
    m_content->setAreaRepaintRequest([this](const QRectF& area) {
      // Whole view pixels around the area, and one more for the edge that rounding may reach.
      update(m_transform.value().mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1));
    });
  }
  update();
}

void ZoomPanView::setZoomLimits(double minZoom, double maxZoom) {
  m_minZoom = minZoom;
  // Keeps the limits in order, which std::clamp requires. The current transform is left alone
  // until keepInBounds or a zoom applies them.
  m_maxZoom = std::max(minZoom, maxZoom);
}

QPointF ZoomPanView::toContent(QPointF viewPoint) const {
  const double scale = m_transform.scale();
  const QTransform& t = m_transform.value();
  // Inverts the scale and offset by hand, so the scale must not be zero. At scale 4 with dx -40,
  // view x 20 is content x (20 + 40) / 4 = 15.
  return QPointF((viewPoint.x() - t.dx()) / scale, (viewPoint.y() - t.dy()) / scale);
}

void ZoomPanView::setClamped(double scale, double tx, double ty) {
  if (m_content) {
    // Keep the content's outer edges at or beyond the view's edges; centre it along an axis
    // where it is smaller than the view.
    const QSizeF scaled = m_content->size() * scale;
    // In a view 300 long, content scaled to 400 may have offsets from -100 to 0, so -150 becomes
    // -100. Content scaled to 200 always gets 50, whatever offset was asked for.
    const auto clampAxis = [](double offset, double contentLength, double viewLength) {
      if (contentLength <= viewLength) return (viewLength - contentLength) / 2;
      return std::clamp(offset, viewLength - contentLength, 0.0);
    };
    tx = clampAxis(tx, scaled.width(), width());
    ty = clampAxis(ty, scaled.height(), height());
  }
  m_transform.set(QTransform(scale, 0, 0, scale, tx, ty));
}

double ZoomPanView::lowestZoom() const {
  double lowest = m_minZoom;
  if (m_content && !m_content->size().isEmpty()) {
    const QSizeF size = m_content->size();
    // The larger ratio wins so that both axes are covered: a 100 x 100 content in an 800 x 600
    // view needs 8, not 6.
    lowest = std::max({lowest, width() / size.width(), height() / size.height()});
  }
  // The upper limit wins over covering the view, which also keeps the range valid for the clamps
  // that use it. Small content may then leave a border, and setClamped centres it.
  return std::min(lowest, m_maxZoom);
}

void ZoomPanView::zoomAround(QPointF focus, double factor) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // factors.
  if (!(factor > 0) || !std::isfinite(factor)) return;
  const double scale = m_transform.scale();
  // A step never goes the other way: from a zoom below the lowest (a fit that leaves the long
  // sides of the view beyond the margin), zooming out stays where it is.
  const double lowest = std::min(lowestZoom(), scale);
  // The same on the upper side: from a scale of 120 with a maximum of 100, zooming in stays at
  // 120, and a factor of 0.5 gives 60.
  const double highest = std::max(m_maxZoom, scale);
  zoomTo(focus, std::clamp(scale * factor, lowest, highest));
}

void ZoomPanView::zoomToScale(QPointF focus, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return;
  // Unlike zoomAround, the present scale does not widen the range here.
  zoomTo(focus, std::clamp(scale, lowestZoom(), m_maxZoom));
}

void ZoomPanView::zoomTo(QPointF focus, double scale) {
  // Must be read before the transform changes. At scale 2 and offset 0, focus 100 lies over
  // content 50; at scale 4 the offset becomes 100 - 200 = -100, which puts 50 under the focus
  // again. setClamped may still shift it at the content's edges.
  const QPointF anchor = toContent(focus);
  setClamped(scale, focus.x() - anchor.x() * scale, focus.y() - anchor.y() * scale);
}

void ZoomPanView::keepInBounds() {
  const double scale = m_transform.scale();
  if (!(scale > 0)) return;
  const double kept = std::clamp(scale, lowestZoom(), m_maxZoom);
  if (kept != scale) {
    zoomTo(QPointF(width() / 2.0, height() / 2.0), kept);
    return;
  }
  const QTransform& t = m_transform.value();
  // The scale is fine, but the allowed offsets depend on the sizes of view and content, so they
  // are clamped again.
  setClamped(scale, t.dx(), t.dy());
}

void ZoomPanView::panBy(QPointF delta) {
  const QTransform& t = m_transform.value();
  setClamped(m_transform.scale(), t.dx() + delta.x(), t.dy() + delta.y());
}

void ZoomPanView::scrollToShow(const QRectF& contentBox, double margin) {
  const QRectF box = m_transform.value().mapRect(contentBox);
  // A box larger than the view shows its top left corner.
  const auto shift = [margin](double low, double high, double viewLength) {
    // margin must not be negative. The spare room shrinks to half of what the box leaves free, and
    // to 0 when the box is larger than the view.
    const double spare = std::clamp((viewLength - (high - low)) / 2, 0.0, margin);
    if (low < spare) return spare - low;
    // With a view of 300 and margin 20, a box from 290 to 330 shifts by -50 and ends at 280. The
    // max stops the shift once the low edge reaches the spare line: a box from 10 to 410 moves by
    // -10 only.
    if (high > viewLength - spare) return std::max(viewLength - spare - high, spare - low);
    return 0.0;
  };
  const QPointF delta(shift(box.left(), box.right(), width()),
                      shift(box.top(), box.bottom(), height()));
  // panBy clamps, so a box at the content's outer edge may end up with less margin than asked for.
  if (!delta.isNull()) panBy(delta);
}

void ZoomPanView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor backdrop = m_content ? m_content->backdrop() : QColor();
  painter.fillRect(event->rect(), backdrop.isValid() ? QBrush(backdrop) : palette().window());
  if (!m_content) return;
  const QTransform& t = m_transform.value();
  // A scale of zero has no inverse for the mapping below.
  if (t.m11() <= 0) return;
  painter.setTransform(t);
  // The area to repaint, taken back to content coordinates and cut to the content's box, so the
  // content paints no more than was asked for.
  const QRectF visible =
      t.inverted().mapRect(QRectF(event->rect())) & QRectF(QPointF(0, 0), m_content->size());
  if (visible.isEmpty()) return;
  m_content->paint(painter, visible);
}

void ZoomPanView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_onResized) m_onResized();
}

void ZoomPanView::mousePressEvent(QMouseEvent* event) {
  // Touch and pen arrive as their own events; Qt's mouse copies of them are ignored.
  if (event->source() == Qt::MouseEventSynthesizedByQt) return;
  event->accept();
  m_pointerPosition = event->position();
  if (m_mouseDownInContent || m_mousePanning) return;  // another button of the same mouse
  // Tested before the content is considered, so these drags pan even while it accepts pointers.
  if (event->button() == Qt::MiddleButton || (m_spaceHeld && event->button() == Qt::LeftButton)) {
    m_mousePanning = true;
    m_panningWhateverTheContent = true;
    m_lastPanPosition = event->position();
    showPanCursor();
  } else if (routesToContent()) {
    m_mouseDownInContent = true;
    // Remembered because the moves and the release must name the same pointer as the press.
    m_mousePointer = event->button() == Qt::RightButton ? kSecondaryMousePointer : kMousePointer;
    m_content->setPointerModifiers(event->modifiers());
    m_content->pointerDown(m_mousePointer, toContent(event->position()));
  } else if (canPan()) {
    m_mousePanning = true;
    m_lastPanPosition = event->position();
  }
}

void ZoomPanView::mouseMoveEvent(QMouseEvent* event) {
  if (event->source() == Qt::MouseEventSynthesizedByQt) return;
  event->accept();
  m_pointerPosition = event->position();
  if (m_mousePanning) {
    if (m_panningWhateverTheContent || canPan()) panBy(event->position() - m_lastPanPosition);
    // Updated even when no pan took place, so the content does not jump when panning resumes, and
    // a drag past the edge moves back at once when reversed.
    m_lastPanPosition = event->position();
    return;
  }
  if (!routesToContent()) return;
  m_content->setPointerModifiers(event->modifiers());
  if (m_mouseDownInContent) {
    // A move with a button down that the content was not told of is neither a drag nor a hover,
    // and sends nothing.
    m_content->pointerMove(m_mousePointer, toContent(event->position()));
  } else if (event->buttons() == Qt::NoButton) {
    m_content->hover(toContent(event->position()));
  }
}

void ZoomPanView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->source() == Qt::MouseEventSynthesizedByQt) return;
  event->accept();
  if (event->buttons() != Qt::NoButton) return;  // the mouse is up when its last button is
  m_mousePanning = false;
  m_panningWhateverTheContent = false;
  // Comes after the flags are cleared, since the cursor is chosen from them.
  showPanCursor();
  if (m_mouseDownInContent) {
    m_mouseDownInContent = false;
    // Does not ask acceptsPointers: a content that has stopped accepting since the press still
    // gets the matching pointerUp.
    if (m_content) {
      m_content->setPointerModifiers(event->modifiers());
      m_content->pointerUp(m_mousePointer, toContent(event->position()));
    }
  }
}

void ZoomPanView::wheelEvent(QWheelEvent* event) {
  event->accept();
  m_pointerPosition = event->position();
  QPoint delta = event->angleDelta();
  // Some systems turn a wheel with Shift held into a sideways one already.
  const int steps = delta.y() != 0 ? delta.y() : delta.x();
  if (steps == 0) return;
  if (event->modifiers() & Qt::ShiftModifier) {
    panBy(QPointF(steps / 120.0 * kWheelScrollStep, 0));
    return;
  }
  // One notch is 120, so it zooms by 1.2; a fine wheel reporting 60 gives about 1.095, and two
  // notches back give 1 / 1.44. Equal turns in and out cancel, within the limits.
  zoomAround(event->position(), std::pow(kWheelStepFactor, steps / 120.0));
}

void ZoomPanView::keyPressEvent(QKeyEvent* event) {
  // The content has first call on every key, Space included; the view sees Space only when the
  // content declines it.
  if (m_content && m_content->keyPress(*event)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Space) {
    if (!event->isAutoRepeat()) setSpaceHeld(true);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ZoomPanView::keyReleaseEvent(QKeyEvent* event) {
  const bool space = event->key() == Qt::Key_Space;
  // Done before the content is asked, so Space cannot stay held because the content used its
  // release.
  if (space && !event->isAutoRepeat()) setSpaceHeld(false);
  if ((m_content && m_content->keyRelease(*event)) || space) {
    event->accept();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void ZoomPanView::focusOutEvent(QFocusEvent* event) {
  // The release of a key held now goes to another widget.
  setSpaceHeld(false);
  if (m_content) m_content->keyboardLost();
  QWidget::focusOutEvent(event);
}

void ZoomPanView::setSpaceHeld(bool held) {
  if (held == m_spaceHeld) return;
  m_spaceHeld = held;
  showPanCursor();
}

void ZoomPanView::showPanCursor() {
  // Comes first so that letting go of Space during such a drag keeps the closed hand until the
  // buttons are up.
  if (m_panningWhateverTheContent) {
    setCursor(Qt::ClosedHandCursor);
  } else if (m_spaceHeld) {
    setCursor(Qt::OpenHandCursor);
  } else {
    unsetCursor();
  }
}

void ZoomPanView::tabletEvent(QTabletEvent* event) {
  event->accept();
  if (!routesToContent()) {
    event->ignore();  // the mouse copy of the pen pans
    return;
  }
  const QPointF position = toContent(event->position());
  switch (event->type()) {
    case QEvent::TabletPress:
      m_content->pointerDown(kPenPointer, position);
      break;
    case QEvent::TabletMove:
      // Tablet tracking also delivers moves of a pen that is not pressed; these are hovers, not
      // strokes.
      if (event->buttons() != Qt::NoButton) {
        m_content->pointerMove(kPenPointer, position);
      } else {
        m_content->hover(position);
      }
      break;
    case QEvent::TabletRelease:
      m_content->pointerUp(kPenPointer, position);
      break;
    default:
      break;
  }
}

bool ZoomPanView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      auto* touch = static_cast<QTouchEvent*>(event);
      // Touchpad fingers move the cursor; they reach the view as mouse and gesture events.
      if (touch->device() && touch->device()->type() == QInputDevice::DeviceType::TouchPad) {
        return QWidget::event(event);
      }
      handleTouch(touch);
      event->accept();
      // Accepting TouchBegin is what makes Qt send the rest of the touch sequence here.
      return true;
    }
    case QEvent::NativeGesture:
      handleNativeGesture(static_cast<QNativeGestureEvent*>(event));
      event->accept();
      return true;
    case QEvent::ShortcutOverride:
      // The content's keys go to it, not to the editor's shortcuts of the same keys.
      if (m_content && m_content->takesKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // triggering a shortcut.
        event->accept();
        return true;
      }
      return QWidget::event(event);
    case QEvent::Leave:
      m_pointerPosition.reset();
      return QWidget::event(event);
    default:
      return QWidget::event(event);
  }
}

void ZoomPanView::handleTouch(QTouchEvent* event) {
  if (event->type() == QEvent::TouchCancel) {
    for (const auto& entry : m_touchPoints) {
      if (routesToContent()) m_content->pointerCancel(kTouchPointerBase + entry.first);
    }
    m_touchPoints.clear();
    return;
  }
  // Counted before this event's presses and releases, to tell below whether the number of fingers
  // changed.
  const std::size_t before = m_touchPoints.size();
  for (const QEventPoint& point : event->points()) {
    // The base keeps touch ids clear of the small fixed ids of mouse, pen and keyboard.
    const PointerId pointer = kTouchPointerBase + point.id();
    const QPointF position = point.position();
    switch (point.state()) {
      case QEventPoint::State::Pressed:
        m_touchPoints[point.id()] = position;
        if (routesToContent()) m_content->pointerDown(pointer, toContent(position));
        break;
      case QEventPoint::State::Updated:
        // The stored position is left at its old value here, because the one-finger pan below
        // measures from it.
        if (routesToContent()) m_content->pointerMove(pointer, toContent(position));
        break;
      case QEventPoint::State::Released:
        m_touchPoints.erase(point.id());
        if (routesToContent()) m_content->pointerUp(pointer, toContent(position));
        break;
      default:
        break;
    }
  }

  // The view's own gestures: two or more fingers pinch (and pan when panning is on), one finger
  // pans while the content takes no pointer input.
  std::map<int, QPointF> moved = m_touchPoints;
  for (const QEventPoint& point : event->points()) {
    if (point.state() == QEventPoint::State::Updated) moved[point.id()] = point.position();
  }
  // When a finger lands or lifts, centre and spread jump without any movement, so an event that
  // changes the count only sets a new starting point.
  if (moved.size() >= 2 && before == moved.size()) {
    const auto [centre, spread] = centreAndSpread(moved);
    // A spread going from 50 to 60 zooms by 1.2. Pinching works even while the content takes the
    // pointers; only the pan asks canPan. The checks leave out fingers that all lie on one point.
    if (m_lastTouchSpread > 0 && spread > 0) zoomAround(centre, spread / m_lastTouchSpread);
    if (canPan()) panBy(centre - m_lastTouchCentre);
  } else if (moved.size() == 1 && before == 1 && canPan()) {
    panBy(moved.begin()->second - m_touchPoints.begin()->second);
  }
  m_touchPoints = moved;
  if (!m_touchPoints.empty()) {
    // The baseline for the next event, stored after every change so that each step is measured
    // from the last one.
    std::tie(m_lastTouchCentre, m_lastTouchSpread) = centreAndSpread(m_touchPoints);
  } else {
    m_lastTouchSpread = 0;
  }
}

void ZoomPanView::handleNativeGesture(QNativeGestureEvent* event) {
  if (event->gestureType() == Qt::ZoomNativeGesture) {
    // The gesture's value is an increment: 0.05 zooms by 1.05. At -1 or below the factor is not
    // positive, and zoomAround ignores it.
    zoomAround(event->position(), 1.0 + event->value());
  } else if (event->gestureType() == Qt::PanNativeGesture && canPan()) {
    panBy(event->delta());
  }
}

}  // namespace mosalint
