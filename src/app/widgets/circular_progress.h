#pragma once

// A Material circular progress indicator: determinate (an arc for a value 0..1) or indeterminate
// (a turning arc that grows and shrinks). The indeterminate animation runs only while the widget
// is visible, so a hidden indicator costs nothing.
#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace mosalint {

class Theme;

class CircularProgress : public QWidget {
 public:
  static constexpr int kDefaultDiameter = 40;
  static constexpr qreal kDefaultStrokeWidth = 4;

  /// Indeterminate until a value is set; theme must outlive the widget.
  explicit CircularProgress(const Theme& theme, QWidget* parent = nullptr);

  /// Determinate with value, clamped to 0..1.
  void setValue(double value);
  /// Indeterminate: the animated arc.
  void setIndeterminate();
  bool isIndeterminate() const { return !m_value.has_value(); }
  double value() const { return m_value.value_or(0.0); }

  void setDiameter(int diameter);
  void setStrokeWidth(qreal width);
  /// The arc's colour; the theme's primary unless set.
  void setColor(const QColor& color);

  /// True while the indeterminate arc is being animated.
  bool isAnimating() const { return m_timer.isActive(); }

  QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void updateAnimation();

  std::optional<double> m_value;
  int m_diameter = kDefaultDiameter;
  qreal m_strokeWidth = kDefaultStrokeWidth;
  QColor m_color;
  QTimer m_timer;
  QElapsedTimer m_clock;
};

}  // namespace mosalint
