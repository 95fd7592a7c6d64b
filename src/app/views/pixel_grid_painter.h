#pragma once

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace mosalint {

/// Paints the grid area from the two cached images, with sharp cells and the grid lines; made
/// afresh on every build of the canvas.
struct PixelGridPainter {
  static constexpr double kGridLinesFrom = 3.0;
  static constexpr QRgb kGridLineColor = 0x40000000;

  int gridWidth = 0;
  int gridHeight = 0;
  double cellSize = 1;
  QImage pixelImage;    // one pixel per cell; may be null
  QImage checkerImage;  // one pixel per checkerStep x checkerStep cells; may be null
  int checkerStep = 1;
  QPoint checkerOrigin;  // the cell checkerImage's top-left pixel shows
  std::int64_t revision = -1;

  /// Width of a grid line: 0.06 x cell size, clamped to 0.3 .. 1.0.
  static double gridLineWidth(double cellSize);

  /// Paints the cells that meet visible; painter's origin is the grid area's top-left corner.
  void paint(QPainter& painter, const QRectF& visible) const;

  /// True when this build shows something other than previous did.
  bool shouldRepaint(const PixelGridPainter& previous) const;
};

}  // namespace mosalint
