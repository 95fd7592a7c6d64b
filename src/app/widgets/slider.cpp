#include "app/widgets/slider.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/theme/theme.h"
#include "app/widgets/accessible_factory.h"
#include "app/widgets/material_paint.h"
#include "app/widgets/slider_accessible.h"

namespace mosalint {
namespace {

constexpr int kLabelHeight = 28;
constexpr int kLabelPadding = 12;
constexpr int kLabelPointer = 6;
constexpr int kLabelGap = 4;
// Room around the thumb for its highlight and focus ring, beyond the overlay radius.
constexpr qreal kThumbSlack = 3;

}  // namespace

// The bubble above the thumb while it is dragged. It lives in the slider's window so it can rise
// above the slider's own box, and passes clicks through.
class Slider::ValueLabel : public QWidget {
 public:
  ValueLabel(const Theme& theme, QWidget* window) : QWidget(window), m_theme(theme) {
    setObjectName("slider.valueLabel");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(theme.font(Theme::kLabelMedium, QFont::Medium));
  }

  const QString& text() const { return m_text; }

  void setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    // Even widths, so the pointer's tip and the text's middle fall on the same pixel column.
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text) + 2 * kLabelPadding;
    setGeometryCleanly(QRect(pos(), QSize(std::max(kLabelHeight, (textWidth + 1) / 2 * 2),
                                          kLabelHeight + kLabelPointer)));
    update();
  }

  /// Moves and resizes the label, repainting the window where it was: under fractional scale
  /// factors the window's own repaint of the old box can leave a line of the bubble behind.
  void setGeometryCleanly(const QRect& box) {
    if (box == geometry()) return;
    const QRect old = geometry();
    setGeometry(box);
    if (QWidget* window = parentWidget(); window && isVisible())
      window->update(old.adjusted(-2, -2, 2, 2));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF bubble(0, 0, width(), kLabelHeight);
    QPainterPath shape;
    shape.addRoundedRect(bubble, kLabelHeight / 2.0, kLabelHeight / 2.0);
    const qreal middle = width() / 2.0;
    QPainterPath pointer;
    pointer.moveTo(middle - kLabelPointer, kLabelHeight - 1);
    pointer.lineTo(middle, kLabelHeight + kLabelPointer);
    pointer.lineTo(middle + kLabelPointer, kLabelHeight - 1);
    pointer.closeSubpath();
    painter.fillPath(shape.united(pointer), m_theme.primary());
    painter.setPen(m_theme.onPrimary());
    painter.setFont(font());
    // Centred on the figures' own height (cap height), not on the line's, which holds room for
    // descenders below and would set the figures high.
    const QFontMetricsF metrics(font());
    const qreal textWidth = metrics.horizontalAdvance(m_text);
    const qreal baseline = (kLabelHeight + metrics.capHeight()) / 2.0;
    painter.drawText(QPointF((width() - textWidth) / 2.0, baseline), m_text);
  }

 private:
  const Theme& m_theme;
  QString m_text;
};

Slider::Slider(const Theme& theme, QWidget* parent) : QWidget(parent), m_theme(theme) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  installAccessibleInterface<Slider, SliderAccessible>();
}

Slider::~Slider() {
  delete m_label;
}

QSize Slider::sizeHint() const {
  return QSize(200, 40);
}

QSize Slider::minimumSizeHint() const {
  const int side = static_cast<int>(std::ceil(2 * kThumbRadius + 4));
  return QSize(side * 2, side);
}

void Slider::setRange(double minimum, double maximum) {
  if (maximum < minimum) std::swap(minimum, maximum);
  m_minimum = minimum;
  m_maximum = maximum;
  m_value = snapped(m_value);
  update();
}

void Slider::setDivisions(int divisions) {
  m_divisions = std::max(0, divisions);
  m_value = snapped(m_value);
  update();
}

void Slider::setValue(double value) {
  const double next = snapped(value);
  if (next == m_value) return;
  const double old = m_value;
  m_value = next;
  repaintAround(old, next);
  if (m_label) {
    m_label->setText(valueLabelText());
    placeValueLabel();
  }
  QAccessibleValueChangeEvent changed(this, m_value);
  QAccessible::updateAccessibility(&changed);
}

void Slider::setTrack(TrackPainter painter, std::uint64_t version) {
  if (m_trackPainter && version == m_trackVersion) return;
  m_trackPainter = std::move(painter);
  m_trackVersion = version;
  m_cacheValid = false;
  update();
}

void Slider::setTrackHeight(qreal height) {
  if (height == m_trackHeight) return;
  m_trackHeight = height;
  m_cacheValid = false;
  update();
}

void Slider::setOverlayRadius(qreal radius) {
  m_overlayRadius = radius;
  update();
}

void Slider::setLabelFormatter(LabelFormatter formatter) {
  m_formatter = std::move(formatter);
  if (m_label) m_label->setText(valueLabelText());
}

QString Slider::valueLabelText() const {
  if (m_formatter) return m_formatter(m_value);
  if (m_divisions > 0) {
    const double step = (m_maximum - m_minimum) / m_divisions;
    if (std::fmod(step, 1.0) == 0.0 && std::fmod(m_minimum, 1.0) == 0.0)
      return QString::number(std::llround(m_value));
  }
  return QString::number(m_value, 'f', 2);
}

bool Slider::isValueLabelShown() const {
  return m_label && m_label->isVisible();
}

QRectF Slider::trackRect() const {
  // The thumb's centre runs along the track, so the track keeps the thumb's radius clear of both
  // ends and the thumb is never cut off.
  const qreal inset = kThumbRadius;
  return QRectF(inset, (height() - m_trackHeight) / 2.0, std::max(0.0, width() - 2 * inset),
                m_trackHeight);
}

QPointF Slider::thumbCentre(double value) const {
  const QRectF track = trackRect();
  const double span = m_maximum - m_minimum;
  const double t = span > 0 ? (value - m_minimum) / span : 0.0;
  return QPointF(track.left() + t * track.width(), height() / 2.0);
}

double Slider::snapped(double value) const {
  if (!std::isfinite(value)) value = m_minimum;
  value = std::clamp(value, m_minimum, m_maximum);
  if (m_divisions > 0 && m_maximum > m_minimum) {
    const double step = (m_maximum - m_minimum) / m_divisions;
    value = m_minimum + std::round((value - m_minimum) / step) * step;
    value = std::clamp(value, m_minimum, m_maximum);
  }
  return value;
}

double Slider::valueAt(qreal x) const {
  const QRectF track = trackRect();
  const double t = track.width() > 0 ? (x - track.left()) / track.width() : 0.0;
  return snapped(m_minimum + std::clamp(t, 0.0, 1.0) * (m_maximum - m_minimum));
}

double Slider::keyStep() const {
  const double span = m_maximum - m_minimum;
  return m_divisions > 0 ? span / m_divisions : span / 100.0;
}

bool Slider::moveTo(double value) {
  const double before = m_value;
  setValue(value);
  if (m_value == before) return false;
  emit valueChanged(m_value);
  return true;
}

void Slider::changeTo(double value) {
  if (moveTo(value)) emit changeEnded(m_value);
}

void Slider::repaintAround(double oldValue, double newValue) {
  // Only the stretch between the two thumb positions changes: the thumb, its highlight and, on
  // the standard track, the active part.
  const qreal reach = std::max(m_overlayRadius, kThumbRadius) + kThumbSlack;
  const qreal a = thumbCentre(oldValue).x();
  const qreal b = thumbCentre(newValue).x();
  const int left = static_cast<int>(std::floor(std::min(a, b) - reach));
  const int right = static_cast<int>(std::ceil(std::max(a, b) + reach));
  update(QRect(left, 0, right - left, height()));
}

void Slider::paintTrack(QPainter& painter, const QRectF& track) {
  if (!m_trackPainter) {
    // The standard track: the active part up to the thumb in primary, the rest in the secondary
    // container.
    const qreal split = thumbCentre(m_value).x();
    const qreal radius = track.height() / 2.0;
    const bool enabled = isEnabled();
    const QColor inactive =
        enabled ? m_theme.secondaryContainer() : material::withOpacity(m_theme.onSurface(), 0.12);
    const QColor active =
        enabled ? m_theme.primary() : material::withOpacity(m_theme.onSurface(), 0.38);
    material::fillRoundedRect(painter, track, radius, inactive);
    QRectF activePart = track;
    activePart.setRight(std::max(track.left(), split));
    painter.save();
    painter.setClipRect(activePart);
    material::fillRoundedRect(painter, track, radius, active);
    painter.restore();
    return;
  }
  const qreal dpr = devicePixelRatioF();
  const QSize pixels(static_cast<int>(std::ceil(track.width() * dpr)),
                     static_cast<int>(std::ceil(track.height() * dpr)));
  if (!m_cacheValid || m_cachedVersion != m_trackVersion || m_trackCache.size() != pixels ||
      m_trackCache.devicePixelRatio() != dpr) {
    m_trackCache = QPixmap(pixels);
    m_trackCache.setDevicePixelRatio(dpr);
    m_trackCache.fill(Qt::transparent);
    QPainter picture(&m_trackCache);
    picture.setRenderHint(QPainter::Antialiasing);
    m_trackPainter(picture, QRectF(0, 0, track.width(), track.height()));
    m_cachedVersion = m_trackVersion;
    m_cacheValid = true;
    ++m_trackPaintCount;
  }
  if (!isEnabled()) painter.setOpacity(material::kDisabledContentOpacity);
  painter.drawPixmap(track.topLeft(), m_trackCache);
  painter.setOpacity(1.0);
}

void Slider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = trackRect();
  paintTrack(painter, track);

  const QPointF centre = thumbCentre(m_value);
  const bool enabled = isEnabled();
  const QColor thumb =
      enabled ? m_theme.primary()
              : material::withOpacity(m_theme.onSurface(), material::kDisabledContentOpacity);
  const bool focused = hasFocus() && m_focusVisible;
  const qreal overlay = enabled ? material::stateLayerOpacity(m_hovered, m_dragging, focused) : 0.0;
  painter.setPen(Qt::NoPen);
  if (overlay > 0) {
    painter.setBrush(material::withOpacity(m_theme.primary(), overlay));
    painter.drawEllipse(centre, m_overlayRadius, m_overlayRadius);
  }
  if (m_trackPainter) {
    // A light ring keeps the thumb readable over any colour of an owner's track.
    painter.setBrush(m_theme.surfaceContainerLowest());
    painter.drawEllipse(centre, kThumbRadius + 1, kThumbRadius + 1);
  }
  painter.setBrush(thumb);
  painter.drawEllipse(centre, kThumbRadius - (m_trackPainter ? 1 : 0),
                      kThumbRadius - (m_trackPainter ? 1 : 0));
  if (focused) {
    const qreal ring = kThumbRadius + 2 + material::kFocusRingWidth;
    material::paintFocusRing(painter,
                             QRectF(centre - QPointF(ring, ring), QSizeF(2 * ring, 2 * ring)), ring,
                             m_theme.secondary());
  }
}

void Slider::placeValueLabel() {
  if (!m_label) return;
  QWidget* window = m_label->parentWidget();
  const QPointF centre = thumbCentre(m_value);
  const QPoint top =
      mapTo(window, QPoint(qRound(centre.x()), qRound(centre.y() - kThumbRadius - kLabelGap)));
  m_label->setGeometryCleanly(
      QRect(QPoint(top.x() - m_label->width() / 2, top.y() - m_label->height()), m_label->size()));
  m_label->raise();
}

void Slider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const qreal x = event->position().x();
  if (m_stepping && std::abs(x - thumbCentre(m_value).x()) > kThumbRadius) {
    // Beside the thumb: a step on release, unless the pointer moves on into a drag.
    m_pendingPress = x;
    return;
  }
  beginDrag();
  moveTo(valueAt(x));
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
  const qreal x = event->position().x();
  if (m_pendingPress && std::abs(x - *m_pendingPress) >= QApplication::startDragDistance()) {
    m_pendingPress.reset();
    beginDrag();
  }
  if (!m_dragging) return;
  moveTo(valueAt(x));
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const std::optional<qreal> pressed = std::exchange(m_pendingPress, std::nullopt)) {
    step(*pressed > thumbCentre(m_value).x() ? 1 : -1);
    return;
  }
  if (!m_dragging) return;
  moveTo(valueAt(event->position().x()));
  endDrag();
}

void Slider::wheelEvent(QWheelEvent* event) {
  if (!m_stepping || !isEnabled()) {
    event->ignore();
    return;
  }
  // Up and right step up; a high-resolution wheel steps once its deltas make a notch.
  const QPoint delta = event->angleDelta();
  m_wheelRemainder += delta.y() != 0 ? delta.y() : -delta.x();
  const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
  m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
  for (int i = 0; i < std::abs(notches); ++i)
    step(notches > 0 ? 1 : -1);
  event->accept();
}

void Slider::step(int direction) {
  changeTo(m_value + direction * keyStep());
}

void Slider::beginDrag() {
  m_dragging = true;
  if (!m_label) m_label = new ValueLabel(m_theme, window());
  m_label->setText(valueLabelText());
  placeValueLabel();
  m_label->show();
  update();
  emit draggingChanged(true);
}

void Slider::endDrag() {
  m_pendingPress.reset();
  if (!m_dragging) return;
  m_dragging = false;
  // The label is a child of the window, which may be hiding its children (closing) right now:
  // deleting one of them there would pull it out of the list being walked.
  if (ValueLabel* label = m_label) {
    m_label = nullptr;
    label->hide();
    label->deleteLater();
  }
  update();
  emit draggingChanged(false);
  emit changeEnded(m_value);
}

bool Slider::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // A focused slider keeps its keys, before any shortcut bound to them (the frame arrows).
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
          event->accept();
          return true;
        }
        break;
      default:
        break;
    }
  }
  return QWidget::event(event);
}

void Slider::keyPressEvent(QKeyEvent* event) {
  const double step = keyStep();
  const double page = std::max(step, (m_maximum - m_minimum) / 10.0);
  double target = m_value;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      target = m_value - step;
      break;
    case Qt::Key_Right:
    case Qt::Key_Up:
      target = m_value + step;
      break;
    case Qt::Key_PageDown:
      target = m_value - page;
      break;
    case Qt::Key_PageUp:
      target = m_value + page;
      break;
    case Qt::Key_Home:
      target = m_minimum;
      break;
    case Qt::Key_End:
      target = m_maximum;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  m_focusVisible = true;
  changeTo(target);
  event->accept();
}

void Slider::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Focus coming back (after another window or a dialog over this one) keeps the look it had.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    m_focusVisible = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                     reason == Qt::ShortcutFocusReason;
  }
  update();
  QWidget::focusInEvent(event);
}

void Slider::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void Slider::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QWidget::enterEvent(event);
}

void Slider::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QWidget::leaveEvent(event);
}

void Slider::hideEvent(QHideEvent* event) {
  // A slider that goes away mid-drag finishes the change it was making.
  endDrag();
  QWidget::hideEvent(event);
}

void Slider::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    if (!isEnabled()) {
      m_hovered = false;
      endDrag();
    }
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace mosalint
