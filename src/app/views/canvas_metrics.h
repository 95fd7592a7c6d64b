#pragma once

#include <QSizeF>
#include <QTransform>

namespace mosalint {

/// The sizes and zoom limits of the canvas viewport, worked out from the viewport's size and the
/// grid's columns and rows.
struct CanvasMetrics {
  static constexpr double kMinCellSize = 1.0;
  static constexpr double kMaxCellSize = 48.0;
  static constexpr double kMinZoomLow = 0.01;
  static constexpr double kMinZoomHigh = 1.0;
  static constexpr double kMaxZoomNumerator = 128.0;
  static constexpr double kMaxZoomLow = 2.0;
  static constexpr double kMaxZoomHigh = 100.0;

  double viewportWidth = 0;
  double viewportHeight = 0;
  double borderWidth = 0;
  double cellSize = 1;
  double longSide = 1;
  double shortViewportSide = 0;
  double fitScale = 1;
  /// The zoom limits; the fit always lies between them, so zooming can come back to it.
  double minZoom = 1;
  double maxZoom = 1;

  static CanvasMetrics compute(QSizeF viewport, int gridWidth, int gridHeight);

  /// The canvas box, margin included, in canvas units.
  QSizeF canvasSize(int gridWidth, int gridHeight) const {
    return QSizeF(gridWidth * cellSize + 2 * borderWidth, gridHeight * cellSize + 2 * borderWidth);
  }

  /// Scales by the fit scale and centres a grid of the given size in the viewport.
  QTransform fitTransform(int gridWidth, int gridHeight) const;

  /// The view of this viewport that shows, at its centre and with cells as large on screen, the
  /// grid point that shown showed at the centre of before's viewport.
  QTransform keepCentre(const CanvasMetrics& before, const QTransform& shown) const;

  friend bool operator==(const CanvasMetrics&, const CanvasMetrics&) = default;
};

}  // namespace mosalint
