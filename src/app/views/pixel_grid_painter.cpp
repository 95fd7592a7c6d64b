/*
 * Draws the cells in view as one scaled block: first the checker image, then the pixel image over
 * it, then the grid lines on top once cells are large enough. paint works out the range of visible
 * cells, and the images and lines share it so that they stay aligned. shouldRepaint compares two
 * painters field by field to tell whether drawing again is worthwhile.
 */
#include "app/views/pixel_grid_painter.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mosalint {
namespace {

// The same image, or both absent.
bool sameImage(const QImage& a, const QImage& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  // Copies that share pixel data have equal keys, so this costs the same for an image of any size.
  // Two images made separately differ here even when their pixels match.
  return a.cacheKey() == b.cacheKey();
}

}  // namespace

double PixelGridPainter::gridLineWidth(double cellSize) {
  // A cell size of 3 gives 0.18, raised to 0.3; 10 gives 0.6; 20 gives 1.2, lowered to 1.0.
  return std::clamp(0.06 * cellSize, 0.3, 1.0);
}

void PixelGridPainter::paint(QPainter& painter, const QRectF& visible) const {
  if (gridWidth <= 0 || gridHeight <= 0 || cellSize <= 0) return;
  // Only the cells in view are drawn, so the cost follows the view, not the grid.
  const auto firstCell = [&](double at, int count) {
    return std::clamp(static_cast<int>(std::floor(at / cellSize)), 0, count);
  };
  const auto endCell = [&](double at, int count) {
    return std::clamp(static_cast<int>(std::ceil(at / cellSize)), 0, count);
  };
  // The start rounds down and the end up, so cells cut by the view's edge are included: with
  // cellSize 4, a view from 10 to 21 covers columns 2 up to, not including, 6.
  const int col0 = firstCell(visible.left(), gridWidth);
  const int col1 = endCell(visible.right(), gridWidth);
  const int row0 = firstCell(visible.top(), gridHeight);
  const int row1 = endCell(visible.bottom(), gridHeight);
  if (col0 >= col1 || row0 >= row1) return;

  const QRectF target(col0 * cellSize, row0 * cellSize, (col1 - col0) * cellSize,
                      (row1 - row0) * cellSize);
  const QRectF cells(col0, row0, col1 - col0, row1 - row0);
  // Without smoothing, enlarged pixels keep hard edges instead of blending into their neighbours.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (!checkerImage.isNull()) {
    const double step = std::max(checkerStep, 1);
    painter.drawImage(
        target, checkerImage,
        QRectF((cells.x() - checkerOrigin.x()) / step, (cells.y() - checkerOrigin.y()) / step,
               cells.width() / step, cells.height() / step));
  }
  if (!pixelImage.isNull()) {
    // A playback picture may have another size than the grid; it is stretched over the grid.
    const double sx = static_cast<double>(pixelImage.width()) / gridWidth;
    const double sy = static_cast<double>(pixelImage.height()) / gridHeight;
    // A 200 pixel wide picture on a 100 cell grid has sx 2, so cells 10 to 15 come from pixels 20
    // to 30.
    painter.drawImage(
        target, pixelImage,
        QRectF(cells.x() * sx, cells.y() * sy, cells.width() * sx, cells.height() * sy));
  }

  if (cellSize < kGridLinesFrom) return;
  std::vector<QLineF> lines;
  lines.reserve(static_cast<std::size_t>((col1 - col0 + 1) + (row1 - row0 + 1)));
  // The end is included because n cells have n + 1 edges.
  for (int i = col0; i <= col1; ++i) {
    lines.emplace_back(i * cellSize, row0 * cellSize, i * cellSize, row1 * cellSize);
  }
  for (int j = row0; j <= row1; ++j) {
    lines.emplace_back(col0 * cellSize, j * cellSize, col1 * cellSize, j * cellSize);
  }
  QPen pen(QColor::fromRgba(kGridLineColor));
  pen.setWidthF(gridLineWidth(cellSize));
  // Flat caps stop each line at the block's edge; QPen's default square cap would reach half a
  // line width past it.
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

bool PixelGridPainter::shouldRepaint(const PixelGridPainter& previous) const {
  return revision != previous.revision || cellSize != previous.cellSize ||
         checkerStep != previous.checkerStep || checkerOrigin != previous.checkerOrigin ||
         !sameImage(pixelImage, previous.pixelImage) ||
         !sameImage(checkerImage, previous.checkerImage);
}

}  // namespace mosalint
