#pragma once

// A Material slider over an integer or real range, optionally in equal steps, whose track can be
// painted by its owner (the colour picker's rainbow and gradients). While the thumb is dragged a
// value label floats above it. The owner's track picture is cached by size and a version the owner
// bumps, so moving the thumb only draws the cached picture and the thumb.
//
// A short slider of many steps (the frame rate: 29 steps in under 60 pixels) can step instead: a
// click beside the thumb moves one step towards the click and each wheel notch one step, while a
// drag from the thumb, or from anywhere once the pointer has moved, still follows the pointer.
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace mosalint {

class Theme;

class Slider : public QWidget {
  Q_OBJECT

 public:
  /// Paints the track into track, a box at (0, 0) of the track's size.
  using TrackPainter = std::function<void(QPainter& painter, const QRectF& track)>;
  using LabelFormatter = std::function<QString(double value)>;

  static constexpr qreal kThumbRadius = 10;
  static constexpr qreal kDefaultTrackHeight = 4;
  static constexpr qreal kDefaultOverlayRadius = 20;

  /// A slider from 0 to 1, continuous; theme must outlive it.
  explicit Slider(const Theme& theme, QWidget* parent = nullptr);
  ~Slider() override;

  /// The range; the value is clamped into it (no signal).
  void setRange(double minimum, double maximum);
  double minimum() const { return m_minimum; }
  double maximum() const { return m_maximum; }
  /// divisions equal steps across the range (29 for 1..30 in whole numbers); 0 is continuous.
  void setDivisions(int divisions);
  int divisions() const { return m_divisions; }
  /// Clicks beside the thumb and wheel notches move one step (off unless set).
  void setStepsByClickAndWheel(bool stepping) { m_stepping = stepping; }
  bool stepsByClickAndWheel() const { return m_stepping; }

  /// Sets the value from code, clamped and snapped to a step; emits nothing.
  void setValue(double value);
  double value() const { return m_value; }
  /// Sets the value as a finished change of the user's (a key, assistive technology): clamped
  /// and snapped, then valueChanged and changeEnded when it moved.
  void changeTo(double value);

  /// Paints the track with painter instead of the standard active and inactive parts. The picture
  /// is drawn again only when version differs from the current one or the track's size changes;
  /// with an unchanged version the painter given is ignored.
  void setTrack(TrackPainter painter, std::uint64_t version);
  std::uint64_t trackVersion() const { return m_trackVersion; }
  void setTrackHeight(qreal height);
  qreal trackHeight() const { return m_trackHeight; }
  /// The radius of the hover and drag highlight around the thumb.
  void setOverlayRadius(qreal radius);

  /// The value label's text; the value with the decimals its steps need unless set.
  void setLabelFormatter(LabelFormatter formatter);
  QString valueLabelText() const;
  bool isValueLabelShown() const;
  bool isDragging() const { return m_dragging; }

  /// The box the track is painted in, in the slider's coordinates.
  QRectF trackRect() const;
  /// Where the thumb's centre is for value.
  QPointF thumbCentre(double value) const;
  /// How often the owner's track painter has run (its cache misses).
  int trackPaintCount() const { return m_trackPaintCount; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  /// The user moved the value: every step of a drag, a click on the track, a key.
  void valueChanged(double value);
  /// The user finished a change: the drag's release, or a key press.
  void changeEnded(double value);
  /// A drag of the thumb began (true) or ended (false); the value label shows meanwhile.
  void draggingChanged(bool dragging);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class ValueLabel;

  double snapped(double value) const;
  double valueAt(qreal x) const;
  double keyStep() const;
  /// Applies a change made by the user; true when the value moved.
  bool moveTo(double value);
  void repaintAround(double oldValue, double newValue);
  void beginDrag();
  void endDrag();
  /// One step up (+1) or down (-1), as a finished change.
  void step(int direction);
  void placeValueLabel();
  void paintTrack(QPainter& painter, const QRectF& track);

  const Theme& m_theme;
  double m_minimum = 0.0;
  double m_maximum = 1.0;
  int m_divisions = 0;
  double m_value = 0.0;
  qreal m_trackHeight = kDefaultTrackHeight;
  qreal m_overlayRadius = kDefaultOverlayRadius;
  TrackPainter m_trackPainter;
  std::uint64_t m_trackVersion = 0;
  LabelFormatter m_formatter;

  QPixmap m_trackCache;
  std::uint64_t m_cachedVersion = 0;
  bool m_cacheValid = false;
  int m_trackPaintCount = 0;

  bool m_stepping = false;
  bool m_dragging = false;
  // A press beside the thumb of a stepping slider, not yet a drag: where it was.
  std::optional<qreal> m_pendingPress;
  int m_wheelRemainder = 0;
  bool m_hovered = false;
  bool m_focusVisible = false;
  QPointer<ValueLabel> m_label;
};

}  // namespace mosalint
