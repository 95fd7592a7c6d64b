#include "app/views/pixel_canvas.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mosalint {
namespace {

// Far-away pointer positions still give a cell, without overflowing an int.
int cellIndex(double offset, double cellSize) {
  if (offset < 0) return -1;
  return static_cast<int>(std::min(std::floor(offset / cellSize), 1.0e9));
}

}  // namespace

PixelCanvas::PixelCanvas(PixelCanvasActions actions) : m_actions(std::move(actions)) {}

void PixelCanvas::setInput(PixelCanvasInput input) {
  m_input = std::move(input);
  const PixelData* grid = m_input.pixelData.get();
  if (!grid) return;

  if (m_input.playbackImage.isNull() &&
      (grid->revision() != m_pixelImageRevision || grid->id() != m_pixelImageGridId ||
       grid->pixels().data() != m_pixelImageMemory)) {
    refreshPixelImage();
  }
  if (m_input.cellSize != m_checkerCellSize || m_input.checkerColor1 != m_checkerImageColor1 ||
      m_input.checkerColor2 != m_checkerImageColor2 ||
      m_checkerImageGridSize != QSize(grid->width(), grid->height())) {
    renderCheckerImage();
  }

  PixelGridPainter painter;
  painter.gridWidth = grid->width();
  painter.gridHeight = grid->height();
  painter.cellSize = m_input.cellSize;
  painter.pixelImage = m_input.playbackImage.isNull() ? m_pixelImage : m_input.playbackImage;
  painter.checkerImage = m_checkerImage;
  painter.revision = grid->revision();
  const bool repaint = painter.shouldRepaint(m_painter);
  m_painter = std::move(painter);
  if (repaint) requestRepaint();
}

void PixelCanvas::refreshPixelImage() {
  const PixelData& grid = *m_input.pixelData;
  const void* memory = grid.pixels().data();
  if (grid.id() != m_pixelImageGridId || memory != m_pixelImageMemory || m_pixelImage.isNull()) {
    m_pixelImage = QImage(reinterpret_cast<const uchar*>(memory), grid.width(), grid.height(),
                          static_cast<qsizetype>(grid.width()) * 4, QImage::Format_ARGB32);
    m_pixelImageGridId = grid.id();
    m_pixelImageMemory = memory;
  }
  m_pixelImageRevision = grid.revision();
}

void PixelCanvas::renderCheckerImage() {
  const PixelData& grid = *m_input.pixelData;
  QImage image(grid.width(), grid.height(), QImage::Format_ARGB32_Premultiplied);
  const QRgb even = m_input.checkerColor1.rgba();
  const QRgb odd = m_input.checkerColor2.rgba();
  const QRgb evenPremultiplied = qPremultiply(even);
  const QRgb oddPremultiplied = qPremultiply(odd);
  for (int row = 0; row < image.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int col = 0; col < image.width(); ++col) {
      line[col] = ((col + row) & 1) == 0 ? evenPremultiplied : oddPremultiplied;
    }
  }
  m_checkerImage = std::move(image);
  m_checkerCellSize = m_input.cellSize;
  m_checkerImageColor1 = m_input.checkerColor1;
  m_checkerImageColor2 = m_input.checkerColor2;
  m_checkerImageGridSize = QSize(grid.width(), grid.height());
  ++m_checkerRenderCount;
}

QSizeF PixelCanvas::size() const {
  if (!m_input.pixelData) return QSizeF();
  return QSizeF(m_input.pixelData->width() * m_input.cellSize + 2 * m_input.borderWidth,
                m_input.pixelData->height() * m_input.cellSize + 2 * m_input.borderWidth);
}

void PixelCanvas::paint(QPainter& painter, const QRectF& visible) {
  painter.fillRect(visible, QColor::fromRgba(kMarginColor));
  if (!m_input.pixelData) return;
  // The wrapped cell memory must still belong to the grid on show.
  if (m_input.playbackImage.isNull() && m_pixelImageMemory != m_input.pixelData->pixels().data()) {
    return;
  }
  const double border = m_input.borderWidth;
  painter.translate(border, border);
  m_painter.paint(painter, visible.translated(-border, -border));
  painter.translate(-border, -border);
}

QString PixelCanvas::accessibleText(int width, int height, std::optional<Cell> cell) {
  QString text = QStringLiteral("Canvas, %1 \u00D7 %2").arg(width).arg(height);
  if (cell && cell->col >= 0 && cell->row >= 0 && cell->col < width && cell->row < height)
    text += QStringLiteral(", cell %1, %2").arg(cell->col).arg(cell->row);
  return text;
}

Cell PixelCanvas::localToGrid(QPointF position) const {
  const double cellSize = m_input.cellSize;
  return Cell{cellIndex(position.x() - m_input.borderWidth, cellSize),
              cellIndex(position.y() - m_input.borderWidth, cellSize)};
}

void PixelCanvas::pointerDown(PointerId pointer, QPointF position) {
  if (!m_input.inputEnabled) return;
  if (!m_activePointers.empty()) m_isMultiTouch = true;
  m_activePointers.insert(pointer);
  m_pointerDownPositions[pointer] = position;
  if (m_activePointers.size() == 1 && m_actions.onStrokeStart) {
    m_actions.onStrokeStart(localToGrid(position));
  }
}

void PixelCanvas::pointerMove(PointerId pointer, QPointF position) {
  if (!m_input.inputEnabled) return;
  if (m_activePointers.size() != 1 || !m_activePointers.contains(pointer)) return;
  const Cell cell = localToGrid(position);
  if (m_actions.onCellDrag) m_actions.onCellDrag(cell);
  reportHover(cell);
}

void PixelCanvas::pointerUp(PointerId pointer, QPointF position) {
  if (!m_activePointers.contains(pointer)) return;
  // Input turned off while the pointer was down (playback, a file being read): the pointer is
  // forgotten and its stroke ends, but no tap is reported.
  if (!m_input.inputEnabled) {
    pointerCancel(pointer);
    return;
  }
  const auto down = m_pointerDownPositions.find(pointer);
  const bool hadDownPosition = down != m_pointerDownPositions.end();
  const QPointF downPosition = hadDownPosition ? down->second : QPointF();
  if (hadDownPosition) m_pointerDownPositions.erase(down);
  m_activePointers.erase(pointer);
  if (!m_activePointers.empty()) return;

  const bool wasMultiTouch = m_isMultiTouch;
  m_isMultiTouch = false;
  if (!wasMultiTouch && hadDownPosition && QLineF(downPosition, position).length() < kTapDistance) {
    if (m_actions.onCellTap) m_actions.onCellTap(localToGrid(position));
  }
  if (m_actions.onStrokeEnd) m_actions.onStrokeEnd();
}

void PixelCanvas::pointerCancel(PointerId pointer) {
  m_pointerDownPositions.erase(pointer);
  m_activePointers.erase(pointer);
  if (!m_activePointers.empty()) return;
  m_isMultiTouch = false;
  if (m_actions.onStrokeEnd) m_actions.onStrokeEnd();
}

void PixelCanvas::hover(QPointF position) {
  if (!m_input.inputEnabled) return;
  reportHover(localToGrid(position));
}

void PixelCanvas::reportHover(Cell cell) {
  if (!m_actions.onHover || !m_input.pixelData) return;
  const bool inGrid = m_input.pixelData->contains(cell.col, cell.row);
  m_actions.onHover(inGrid ? std::optional<Cell>(cell) : std::nullopt);
}

}  // namespace mosalint
