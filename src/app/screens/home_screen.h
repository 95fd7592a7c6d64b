#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/screens/home_screen_state.h"
#include "app/views/canvas_metrics.h"

namespace mosalint {

class InfoBar;
class PixelCanvas;
class ZoomPanView;

/// The editor screen. It owns the editor state and carries every command; after a command
/// changes the state it rebuilds, which pushes the new inputs into the existing panels.
class HomeScreen : public QWidget {
 public:
  explicit HomeScreen(QWidget* parent = nullptr);
  ~HomeScreen() override;

  const HomeScreenState& state() const { return *m_state; }

  /// Pushes the state into the panels; cheap, and repaints only what changed.
  void rebuild();

  // Commands.
  void selectTool(int index);
  void onFrameSelected(int index);
  void onColorSelected(std::uint32_t color);
  void undo();
  void redo();
  /// Installs another document in one state change: frame 0, a new undo history sized for it,
  /// a fresh canvas fitted again, no hover, nothing unsaved.
  void replaceDocument(AnimationData animationData);

  // Canvas events (the edit path).
  void onStrokeStart();
  void onCellTap(int col, int row);
  void onCellDrag(int col, int row);
  void onStrokeEnd();

  // The screen's parts, for tests.
  ZoomPanView* canvasViewport() const { return m_viewport; }
  InfoBar* infoBar() const { return m_infoBar; }
  PixelCanvas* canvas() const { return m_canvas.get(); }
  const QString& canvasIdentity() const { return m_canvasIdentity; }
  /// The figures of the last build of the canvas area that had space.
  const CanvasMetrics& canvasMetrics() const { return m_metrics; }

 private:
  void buildCanvasArea();
  void captureStrokeIfNeeded();
  UndoRedoManager::FrameLookup frameLookup() const;
  void showRestoredFrame(std::optional<FrameKey> frameKey);
  void addToRecent(std::uint32_t color);
  bool canvasInputOn() const;
  bool joinsDragCells() const;

  std::unique_ptr<HomeScreenState> m_state;
  QWidget* m_body = nullptr;
  QWidget* m_canvasArea = nullptr;
  ZoomPanView* m_viewport = nullptr;
  InfoBar* m_infoBar = nullptr;
  std::unique_ptr<PixelCanvas> m_canvas;
  QString m_canvasIdentity;
  CanvasMetrics m_metrics;
  // The last drag cell of the stroke, which the next one is joined to.
  std::optional<QPoint> m_lastDragCell;
};

}  // namespace mosalint
