#pragma once

#include <algorithm>
#include <optional>

#include "app/views/transform_controller.h"
#include "core/model/cell.h"
#include "core/util/observable.h"

namespace mosalint {

/// The onion skin as the editor shows it: on or off, the frames each way (1 to 3) and their
/// opacity in percent.
struct OnionSkinView {
  bool shown = false;
  int framesEachWay = 1;
  int opacityPercent = 40;
  friend bool operator==(const OnionSkinView&, const OnionSkinView&) = default;
};

/// How the editor shows the document: the hovered cell, the keyboard's cell cursor and the view
/// transform (observed live by the info bar), the panels shown, and what makes the canvas start
/// afresh and fit again.
class ViewState {
 public:
  /// The grid cell under the pointer; none over the margin or before the pointer came.
  Observable<std::optional<Cell>>& hoverCell() { return m_hoverCell; }
  const Observable<std::optional<Cell>>& hoverCell() const { return m_hoverCell; }
  /// The cell the keyboard's cell cursor is on; none while it is off.
  Observable<std::optional<Cell>>& cellCursor() { return m_cellCursor; }
  const Observable<std::optional<Cell>>& cellCursor() const { return m_cellCursor; }
  TransformController& transform() { return m_transform; }
  const TransformController& transform() const { return m_transform; }

  bool showFramePanel() const { return m_showFramePanel; }
  void toggleFramePanel() { m_showFramePanel = !m_showFramePanel; }
  void setShowFramePanel(bool shown) { m_showFramePanel = shown; }
  bool sidebarCollapsed() const { return m_sidebarCollapsed; }
  void toggleSidebar() { m_sidebarCollapsed = !m_sidebarCollapsed; }
  void setSidebarCollapsed(bool collapsed) { m_sidebarCollapsed = collapsed; }
  /// Whether the narrow arrangement's layers section shows its rows; folded at first, so the
  /// canvas keeps its room.
  bool layersUnfolded() const { return m_layersUnfolded; }
  void toggleLayersUnfolded() { m_layersUnfolded = !m_layersUnfolded; }

  const OnionSkinView& onionSkin() const { return m_onionSkin; }
  void setOnionSkin(const OnionSkinView& onionSkin) { m_onionSkin = onionSkin; }

  /// Advanced for each new document; part of the canvas identity.
  int canvasResetCounter() const { return m_canvasResetCounter; }

  /// Asks for the view to be fitted at the next build of the canvas area that has space.
  void requestFit() { m_fitRequested = true; }
  /// Whether that build fits the view: a fit was asked for, or the view still shows the last fit
  /// (the user has not zoomed or panned since), which then follows the viewport's size.
  bool followsFit() const {
    return m_fitRequested || (m_lastFit && m_transform.value() == *m_lastFit);
  }
  /// Shows fit as the view's transform and remembers it as the fit the view follows.
  void showFit(const QTransform& fit) {
    m_fitRequested = false;
    m_lastFit = fit;
    m_transform.set(fit);
  }

  /// A new document: a fresh canvas, fitted again, with nothing hovered and no cell cursor (its
  /// cell may lie outside the new grid).
  void resetForNewDocument() {
    ++m_canvasResetCounter;
    requestFit();
    m_hoverCell.set(std::nullopt);
    m_cellCursor.set(std::nullopt);
  }
  /// The canvas took another size (a resize, its undo or its redo): a fresh canvas, fitted
  /// again, nothing hovered, and the cell cursor, while on, kept within the new grid.
  void followCanvasSize(int width, int height) {
    ++m_canvasResetCounter;
    requestFit();
    m_hoverCell.set(std::nullopt);
    if (const std::optional<Cell> cursor = m_cellCursor.value()) {
      m_cellCursor.set(Cell{std::min(cursor->col, width - 1), std::min(cursor->row, height - 1)});
    }
  }

 private:
  Observable<std::optional<Cell>> m_hoverCell{std::nullopt};
  Observable<std::optional<Cell>> m_cellCursor{std::nullopt};
  TransformController m_transform;
  bool m_showFramePanel = true;
  bool m_sidebarCollapsed = false;
  bool m_layersUnfolded = false;
  OnionSkinView m_onionSkin;
  int m_canvasResetCounter = 0;
  // The first document is fitted as any other.
  bool m_fitRequested = true;
  std::optional<QTransform> m_lastFit;
};

}  // namespace mosalint
