#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "app/views/pixel_grid_painter.h"
#include "app/views/zoom_pan_view.h"
#include "core/model/default_colors.h"
#include "core/model/pixel_data.h"
#include "core/tools/stroke.h"

namespace mosalint {

/// What the canvas reports; set once by its owner.
struct PixelCanvasActions {
  std::function<void(Cell cell)> onCellTap;
  std::function<void(Cell cell)> onCellDrag;
  /// The first pointer went down over press.
  std::function<void(Cell press)> onStrokeStart;
  std::function<void()> onStrokeEnd;
  /// The grid cell under the pointer; none over the margin.
  std::function<void(std::optional<Cell> cell)> onHover;
};

/// What the canvas shows; given anew on every rebuild of the editor screen. The canvas keeps the
/// grid alive for as long as it shows it.
struct PixelCanvasInput {
  std::shared_ptr<const PixelData> pixelData;
  double cellSize = 1;
  double borderWidth = 0;
  bool inputEnabled = true;
  QImage playbackImage;  // null: show the grid's own cells
  QColor checkerColor1 = QColor::fromRgba(kDefaultCheckerColor1);
  QColor checkerColor2 = QColor::fromRgba(kDefaultCheckerColor2);
};

/// Shows one frame's grid as enlarged cells over a checkerboard inside a grey margin, and turns
/// pointer input into stroke, cell and hover events. It knows nothing of tools or undo.
class PixelCanvas : public ZoomPanContent {
 public:
  static constexpr double kTapDistance = 18.0;
  static constexpr QRgb kMarginColor = 0xFFBDBDBD;

  explicit PixelCanvas(PixelCanvasActions actions);

  /// Takes this build's inputs, refreshes the image caches whose keys changed and asks for a
  /// repaint when the picture differs from the previous build's.
  void setInput(PixelCanvasInput input);
  const PixelCanvasInput& input() const { return m_input; }

  /// The cell under a point in canvas coordinates; -1 left of or above the grid, no upper bound.
  Cell localToGrid(QPointF position) const;

  /// What assistive technology calls a canvas of width x height with cell under the pointer or
  /// the keyboard: "Canvas, 16 × 16", then ", cell 3, 4" for a cell inside the grid.
  static QString accessibleText(int width, int height, std::optional<Cell> cell);

  // ZoomPanContent
  QSizeF size() const override;
  void paint(QPainter& painter, const QRectF& visible) override;
  bool acceptsPointers() const override { return m_input.inputEnabled; }
  void pointerDown(PointerId pointer, QPointF position) override;
  void pointerMove(PointerId pointer, QPointF position) override;
  void pointerUp(PointerId pointer, QPointF position) override;
  void pointerCancel(PointerId pointer) override;
  void hover(QPointF position) override;
  /// The margin's grey, also beyond the margin, so the viewport shows nothing else.
  QColor backdrop() const override { return QColor::fromRgba(kMarginColor); }

  // The caches, for tests and benchmarks.
  const QImage& pixelImage() const { return m_pixelImage; }
  const QImage& checkerImage() const { return m_checkerImage; }
  int checkerRenderCount() const { return m_checkerRenderCount; }

 private:
  void refreshPixelImage();
  void renderCheckerImage();
  void reportHover(Cell cell);

  PixelCanvasActions m_actions;
  PixelCanvasInput m_input;

  std::set<PointerId> m_activePointers;
  std::map<PointerId, QPointF> m_pointerDownPositions;
  bool m_isMultiTouch = false;

  // The cell image reads the grid's own memory (Format_ARGB32 has the byte order of an ARGB
  // value), so it never needs copying; it is made again only for another grid object.
  QImage m_pixelImage;
  std::int64_t m_pixelImageRevision = -1;
  std::uint64_t m_pixelImageGridId = 0;
  const void* m_pixelImageMemory = nullptr;

  QImage m_checkerImage;
  double m_checkerCellSize = -1;
  QColor m_checkerImageColor1 = QColor::fromRgba(kDefaultCheckerColor1);
  QColor m_checkerImageColor2 = QColor::fromRgba(kDefaultCheckerColor2);
  QSize m_checkerImageGridSize;
  int m_checkerRenderCount = 0;

  PixelGridPainter m_painter;
};

}  // namespace mosalint
