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
  m.minZoom = std::clamp(m.fitScale, kMinZoomLow, kMinZoomHigh);
  m.maxZoom = std::clamp(kMaxZoomNumerator / m.cellSize, kMaxZoomLow, kMaxZoomHigh);
  return m;
}

QTransform CanvasMetrics::fitTransform(int gridWidth, int gridHeight) const {
  const QSizeF canvas = canvasSize(gridWidth, gridHeight);
  const double tx = (viewportWidth - canvas.width() * fitScale) / 2;
  const double ty = (viewportHeight - canvas.height() * fitScale) / 2;
  return QTransform(fitScale, 0, 0, fitScale, tx, ty);
}

}  // namespace mosalint
