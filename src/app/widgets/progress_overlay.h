#pragma once

// A layer over a host widget that shows work in progress: a translucent dark layer over the whole
// host, and in its centre a circular progress indicator above a line of white text. While shown it
// takes every pointer event meant for what lies under it. It follows the host's size.
#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace mosalint {

class CircularProgress;
class Theme;

class ProgressOverlay : public QWidget {
 public:
  static constexpr QRgb kLayerColor = 0x50000000;
  static constexpr int kTextSize = 14;

  /// Hidden until show is called; theme must outlive the overlay.
  ProgressOverlay(const Theme& theme, QWidget* host);

  /// Shows text under the indicator: determinate with fraction when it is greater than 0,
  /// indeterminate otherwise. Calls while shown only update the text and the indicator.
  void showProgress(const QString& text, double fraction);
  /// Hides the layer.
  void hideProgress();

  QString text() const;
  bool isShowing() const { return !isHidden(); }
  CircularProgress* indicator() const { return m_indicator; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  CircularProgress* m_indicator;
  QLabel* m_label;
};

}  // namespace mosalint
