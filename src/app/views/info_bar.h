#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

#include "app/views/transform_controller.h"
#include "core/util/observable.h"

class QLabel;

namespace mosalint {

class IconView;

/// Inputs of the info bar read at each rebuild; hover and zoom are observed live instead.
struct InfoBarInput {
  int canvasWidth = 0;
  int canvasHeight = 0;
  std::string_view toolName;
  std::string_view toolIcon;
};

/// The one-line status bar under the canvas: hovered cell, canvas size, zoom and current tool.
/// The observables must outlive the bar.
class InfoBar : public QWidget {
 public:
  static constexpr int kHeight = 28;
  static constexpr int kIconSize = 14;
  static constexpr int kTextSize = 12;

  InfoBar(Observable<int>& hoverCol, Observable<int>& hoverRow,
          TransformController& transformationController, QWidget* parent = nullptr);
  ~InfoBar() override;

  void setInput(const InfoBarInput& input);

  /// "(col, row)", or "—" when either is negative.
  static QString hoverText(int col, int row);
  /// "<width>×<height>".
  static QString sizeText(int width, int height);
  /// The horizontal scale in percent, to the nearest whole number, and "%".
  static QString zoomText(double scale);

  QString hoverLabelText() const;
  QString sizeLabelText() const;
  QString zoomLabelText() const;
  QString toolLabelText() const;
  QString toolIconName() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showHover();
  void showZoom();

  Observable<int>& m_hoverCol;
  Observable<int>& m_hoverRow;
  TransformController& m_transformationController;
  int m_hoverColListener = 0;
  int m_hoverRowListener = 0;
  int m_transformListener = 0;

  QLabel* m_hoverLabel;
  QLabel* m_sizeLabel;
  QLabel* m_zoomLabel;
  IconView* m_toolIcon;
  QLabel* m_toolLabel;
};

}  // namespace mosalint
