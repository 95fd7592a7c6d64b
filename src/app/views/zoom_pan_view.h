#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/views/transform_controller.h"

class QKeyEvent;
class QNativeGestureEvent;
class QTouchEvent;

namespace mosalint {

/// Identifies one pointer: the mouse, the pen, or one touch point.
using PointerId = std::int64_t;

/// What a ZoomPanView shows: painted through the view transform, and fed with pointer positions
/// in its own (unscaled) coordinates.
class ZoomPanContent {
 public:
  virtual ~ZoomPanContent() = default;

  /// The content's box in its own coordinates, from (0, 0).
  virtual QSizeF size() const = 0;
  /// painter maps content coordinates to the view; visible is the part of the content to paint.
  virtual void paint(QPainter& painter, const QRectF& visible) = 0;

  /// While false the view keeps pointer input for panning and sends the content nothing.
  virtual bool acceptsPointers() const = 0;
  virtual void pointerDown(PointerId pointer, QPointF position) = 0;
  virtual void pointerMove(PointerId pointer, QPointF position) = 0;
  virtual void pointerUp(PointerId pointer, QPointF position) = 0;
  virtual void pointerCancel(PointerId pointer) = 0;
  /// The mouse moved with no button pressed.
  virtual void hover(QPointF position) = 0;
  /// What the view shows where the content does not reach; invalid: the view's own background.
  virtual QColor backdrop() const { return QColor(); }

  // Keys while the view has the keyboard focus. takesKey answers whether the content wants a key
  // ahead of the editor's shortcuts; keyPress and keyRelease answer whether it used the key.
  virtual bool takesKey(const QKeyEvent& /*event*/) const { return false; }
  virtual bool keyPress(const QKeyEvent& /*event*/) { return false; }
  virtual bool keyRelease(const QKeyEvent& /*event*/) { return false; }
  /// The keyboard went to another widget: keys held down are forgotten.
  virtual void keyboardLost() {}

  /// Set by the view that shows the content; the content calls it when its picture changed.
  void setRepaintRequest(std::function<void()> request) { m_repaintRequest = std::move(request); }
  /// The same for a part of the picture, in content coordinates.
  void setAreaRepaintRequest(std::function<void(const QRectF&)> request) {
    m_areaRepaintRequest = std::move(request);
  }
  /// Set by the view before each pointer call: the keyboard modifiers held with the pointer.
  void setPointerModifiers(Qt::KeyboardModifiers modifiers) { m_pointerModifiers = modifiers; }

 protected:
  void requestRepaint() const {
    if (m_repaintRequest) m_repaintRequest();
  }
  /// Only area (content coordinates) needs painting again.
  void requestRepaint(const QRectF& area) const {
    if (m_areaRepaintRequest)
      m_areaRepaintRequest(area);
    else
      requestRepaint();
  }
  Qt::KeyboardModifiers pointerModifiers() const { return m_pointerModifiers; }

 private:
  std::function<void()> m_repaintRequest;
  std::function<void(const QRectF&)> m_areaRepaintRequest;
  Qt::KeyboardModifiers m_pointerModifiers;
};

/// A viewport that shows its content through an external transform and lets the user zoom (wheel,
/// pinch) within limits and pan: by dragging while the content takes no pointer input, and
/// whatever the content takes by a middle-button drag, a drag with Space held or a wheel with
/// Shift held. It never lets the user move or zoom beyond the content's outer edges.
class ZoomPanView : public QWidget {
 public:
  static constexpr PointerId kMousePointer = 1;
  static constexpr PointerId kPenPointer = 2;
  /// The mouse pressed with its right button: a stroke in the secondary colour.
  static constexpr PointerId kSecondaryMousePointer = 3;
  /// Free for a content that lets a key stand in for a pointer.
  static constexpr PointerId kKeyboardPointer = 4;
  static constexpr PointerId kTouchPointerBase = PointerId(1) << 32;
  /// Zoom factor of one wheel notch (120 eighths of a degree).
  static constexpr double kWheelStepFactor = 1.2;
  /// View units one wheel notch with Shift held scrolls sideways.
  static constexpr double kWheelScrollStep = 60.0;

  explicit ZoomPanView(TransformController& transform, QWidget* parent = nullptr);
  ~ZoomPanView() override;

  /// The content to show, owned by the view from now on; nullptr shows an empty viewport.
  void setContent(std::unique_ptr<ZoomPanContent> content);
  ZoomPanContent* content() const { return m_content.get(); }

  void setZoomLimits(double minZoom, double maxZoom);
  double minZoom() const { return m_minZoom; }
  double maxZoom() const { return m_maxZoom; }

  /// Panning by drag; only effective while the content takes no pointer input.
  void setPanEnabled(bool enabled) { m_panEnabled = enabled; }
  bool panEnabled() const { return m_panEnabled; }

  /// Called after every change of the view's size; the owner then fits the content to the new
  /// size and brings the transform back in bounds.
  void setOnResized(std::function<void()> onResized) { m_onResized = std::move(onResized); }

  /// Zooms by factor around a point of the view, within the limits.
  void zoomAround(QPointF focus, double factor);
  /// Shows scale (within the limits) around a point of the view.
  void zoomToScale(QPointF focus, double scale);
  /// Moves the content by delta view units, within the content's edges.
  void panBy(QPointF delta);
  /// Brings the transform within the zoom limits (about the view's centre) and the content's
  /// edges, after the view, the content or the limits changed; a transform within them stays.
  void keepInBounds();

  /// Pans the least that brings a box of the content (in content units) inside the view, with
  /// margin view units to spare where the view is large enough.
  void scrollToShow(const QRectF& contentBox, double margin);

  /// The content point under a point of the view.
  QPointF toContent(QPointF viewPoint) const;
  /// The mouse's last position over the view; none once it left the view or before it came.
  std::optional<QPointF> pointerPosition() const { return m_pointerPosition; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void tabletEvent(QTabletEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool routesToContent() const { return m_content && m_content->acceptsPointers(); }
  bool canPan() const { return m_panEnabled && !routesToContent(); }
  void setSpaceHeld(bool held);
  void showPanCursor();
  void handleTouch(QTouchEvent* event);
  void handleNativeGesture(QNativeGestureEvent* event);
  /// The smallest zoom allowed now: the lower limit, or more where the content would no longer
  /// cover the view.
  double lowestZoom() const;
  /// Shows scale, as it is, with focus staying over the same content point.
  void zoomTo(QPointF focus, double scale);
  void setClamped(double scale, double tx, double ty);

  TransformController& m_transform;
  Subscription m_transformSubscription;
  std::unique_ptr<ZoomPanContent> m_content;
  std::vector<std::unique_ptr<ZoomPanContent>> m_retiredContent;
  double m_minZoom = 0.01;
  double m_maxZoom = 100.0;
  bool m_panEnabled = false;
  std::function<void()> m_onResized;

  bool m_mouseDownInContent = false;
  PointerId m_mousePointer = kMousePointer;
  bool m_mousePanning = false;
  // The drag began with the middle button or with Space held: it pans whatever the content takes.
  bool m_panningWhateverTheContent = false;
  bool m_spaceHeld = false;
  QPointF m_lastPanPosition;
  std::optional<QPointF> m_pointerPosition;

  // Touch points now down on the view, with their last positions, for pinch and touch pan.
  std::map<int, QPointF> m_touchPoints;
  QPointF m_lastTouchCentre;
  double m_lastTouchSpread = 0;
};

}  // namespace mosalint
