#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>

#include "app/views/transform_controller.h"
#include "core/tools/stroke.h"
#include "core/util/observable.h"

class QLabel;

namespace mosalint {

class IconView;
class Theme;

/// Inputs of the info bar read at each rebuild; hover and zoom are observed live instead.
struct InfoBarInput {
  int canvasWidth = 0;
  int canvasHeight = 0;
  std::string_view toolName;
  std::string_view toolIcon;
};

/// What the info bar observes live: pointer movement, the cell cursor's moves and zooming redraw
/// only its texts.
struct InfoBarObservables {
  const Observable<std::optional<Cell>>& hoverCell;
  const TransformController& transformationController;
  /// While it is on, its cell is shown in place of the hovered one.
  const Observable<std::optional<Cell>>& cellCursor;
};

/// The one-line status bar under the canvas: hovered cell (the cell cursor's while it is on),
/// canvas size, zoom and current tool.
class InfoBar : public QWidget {
 public:
  static constexpr int kHeight = 28;
  static constexpr int kIconSize = 14;
  static constexpr int kTextSize = 12;

  InfoBar(const Theme& theme, InfoBarObservables observables, QWidget* parent = nullptr);

  void setInput(const InfoBarInput& input);

  /// "(col, row)", or "—" for no cell.
  static QString hoverText(std::optional<Cell> cell);
  /// The horizontal scale in percent, to the nearest whole number, and "%".
  static QString zoomText(double scale);

  QString hoverLabelText() const;
  /// "my_location" for the hovered cell, "keyboard" for the cell cursor's.
  QString hoverIconName() const;
  QString sizeLabelText() const;
  QString zoomLabelText() const;
  QString toolLabelText() const;
  QString toolIconName() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showCell();
  void showZoom(const QTransform& transform);

  QColor m_lineColor;
  const Observable<std::optional<Cell>>& m_hoverCell;
  const Observable<std::optional<Cell>>& m_cellCursor;
  Subscription m_hoverSubscription;
  Subscription m_cellCursorSubscription;
  Subscription m_transformSubscription;

  IconView* m_hoverIcon;
  QLabel* m_hoverLabel;
  QLabel* m_sizeLabel;
  QLabel* m_zoomLabel;
  IconView* m_toolIcon;
  QLabel* m_toolLabel;
};

}  // namespace mosalint
