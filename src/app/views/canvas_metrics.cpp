#include "app/views/canvas_metrics.h"

#include <algorithm>
#include <cmath>

namespace mosalint {

CanvasMetrics CanvasMetrics::compute(QSizeF viewport, int gridWidth, int gridHeight) {
  CanvasMetrics m;
  m.viewportWidth = viewport.width();
  m.viewportHeight = viewport.height();
  m.borderWidth = std::max(m.viewportWidth, m.viewportHeight);
  const double fitting = std::min(m.viewportWidth / gridWidth, m.viewportHeight / gridHeight);
  m.cellSize = std::floor(std::clamp(fitting, kMinCellSize, kMaxCellSize));
  m.longSide = static_cast<double>(std::max(gridWidth, gridHeight));
  m.shortViewportSide = std::min(m.viewportWidth, m.viewportHeight);
  m.fitScale = m.shortViewportSide / (m.longSide * m.cellSize);
  // A fit beyond the usual limits (a few cells in a large window, a large grid in a tiny one)
  // widens them, so zooming away from it is gradual and can come back.
  m.minZoom = std::min(std::clamp(m.fitScale, kMinZoomLow, kMinZoomHigh), m.fitScale);
  m.maxZoom =
      std::max(std::clamp(kMaxZoomNumerator / m.cellSize, kMaxZoomLow, kMaxZoomHigh), m.fitScale);
  return m;
}

QTransform CanvasMetrics::fitTransform(int gridWidth, int gridHeight) const {
  const QSizeF canvas = canvasSize(gridWidth, gridHeight);
  const double tx = (viewportWidth - canvas.width() * fitScale) / 2;
  const double ty = (viewportHeight - canvas.height() * fitScale) / 2;
  return QTransform(fitScale, 0, 0, fitScale, tx, ty);
}

QTransform CanvasMetrics::keepCentre(const CanvasMetrics& before, const QTransform& shown) const {
  // The centre in grid cells: the margin and the cell size differ between the two viewports.
  const QPointF canvasPoint =
      shown.inverted().map(QPointF(before.viewportWidth / 2, before.viewportHeight / 2));
  const QPointF gridPoint =
      (canvasPoint - QPointF(before.borderWidth, before.borderWidth)) / before.cellSize;
  const double scale = shown.m11() * before.cellSize / cellSize;
  const QPointF kept = gridPoint * cellSize + QPointF(borderWidth, borderWidth);
  return QTransform(scale, 0, 0, scale, viewportWidth / 2 - kept.x() * scale,
                    viewportHeight / 2 - kept.y() * scale);
}

}  // namespace mosalint
