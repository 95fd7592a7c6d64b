#pragma once

// A layer over a host widget that shows work in progress: a translucent dark layer over the whole
// host, and in its centre a circular progress indicator above a line of white text, with a
// "Cancel" button below it for work that can be cancelled. While shown it takes every pointer
// event meant for what lies under it. It follows the host's size.
#include <QColor>
#include <QString>
#include <functional>

#include "app/widgets/cover_layer.h"

class QLabel;

namespace mosalint {

class CircularProgress;
class TextButton;
class Theme;

class ProgressOverlay : public CoverLayer {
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
  /// What "Cancel" does; the button shows only while there is something to do.
  void setOnCancel(std::function<void()> cancel);

  QString text() const;
  bool isShowing() const { return !isHidden(); }
  CircularProgress* indicator() const { return m_indicator; }
  TextButton* cancelButton() const { return m_cancel; }
  /// The gap between the text and the "Cancel" button.
  static constexpr int kCancelSpacing = 16;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  CircularProgress* m_indicator;
  QLabel* m_label;
  TextButton* m_cancel;
  QWidget* m_cancelGap;
  std::function<void()> m_onCancel;
};

}  // namespace mosalint
