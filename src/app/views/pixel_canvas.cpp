#include "app/views/pixel_canvas.h"

#include <QKeyEvent>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace mosalint {
namespace {

// Far-away pointer positions still give a cell, without overflowing an int.
int cellIndex(double offset, double cellSize) {
  if (offset < 0) return -1;
  return static_cast<int>(std::min(std::floor(offset / cellSize), 1.0e9));
}

// The step an arrow key moves the cell cursor by, or none for another key.
std::optional<std::pair<int, int>> arrowStep(int key) {
  switch (key) {
    case Qt::Key_Left:
      return std::pair(-1, 0);
    case Qt::Key_Right:
      return std::pair(1, 0);
    case Qt::Key_Up:
      return std::pair(0, -1);
    case Qt::Key_Down:
      return std::pair(0, 1);
    default:
      return std::nullopt;
  }
}

constexpr int kShiftStep = 10;
// The ants' dashes: this many screen pixels dark, as many light.
constexpr int kAntsDash = 4;
constexpr int kAntsPeriod = 2 * kAntsDash;

}  // namespace

PixelCanvas::PixelCanvas(PixelCanvasActions actions) : m_actions(std::move(actions)) {
  m_antsTimer.setInterval(kAntsIntervalMs);
  connect(&m_antsTimer, &QTimer::timeout, this, [this] { stepAnts(); });
}

void PixelCanvas::takeImagesOf(PixelCanvas& old) {
  old.m_painter = PixelGridPainter();
  m_checkerImage = std::exchange(old.m_checkerImage, QImage());
  m_checkerCellSize = old.m_checkerCellSize;
  m_checkerImageColor1 = old.m_checkerImageColor1;
  m_checkerImageColor2 = old.m_checkerImageColor2;
  m_checkerImageGridSize = old.m_checkerImageGridSize;
  // The ground with the onion skin it was laid for: the next input lays it again where its onion
  // skin differs. The old canvas, which lives on until the event loop turns, holds no neighbour:
  // those this one lets go of at its next input may lend their memory to new ones.
  m_input.onionSkin = std::exchange(old.m_input.onionSkin, {});
  m_groundImage = std::exchange(old.m_groundImage, QImage());
  m_groundStep = old.m_groundStep;
  m_groundArea = old.m_groundArea;
  m_groundStale = old.m_groundStale;
}

void PixelCanvas::setOutlineAnimated(bool animated) {
  m_input.animateOutline = animated;
  const bool ants = animated && m_input.selectionOutline && !m_input.selectionOutline->isEmpty() &&
                    m_input.playbackImage.isNull();
  if (ants && !m_antsTimer.isActive()) m_antsTimer.start();
  if (!ants && m_antsTimer.isActive()) m_antsTimer.stop();
}

void PixelCanvas::stepAnts() {
  m_antsPhase = (m_antsPhase + 1) % kAntsPeriod;
  requestRepaint(outlineArea());
}

QRectF PixelCanvas::outlineArea() const {
  if (!m_input.selectionOutline || m_input.selectionOutline->isEmpty()) return QRectF();
  const CellRect bounds = m_input.selectionOutline->bounds;
  const Cell offset = m_input.outlineOffset;
  // The lines lie on the cells' edges: a pixel more on each side holds them whole.
  return areaOf(CellRect{bounds.left + offset.col, bounds.top + offset.row,
                         bounds.right + offset.col, bounds.bottom + offset.row})
      .adjusted(-2, -2, 2, 2);
}

QRectF PixelCanvas::floatingArea() const {
  const QImage& image = m_input.floating.image;
  if (image.isNull()) return QRectF();
  const Cell at = m_input.floating.origin;
  return areaOf(CellRect{at.col, at.row, at.col + image.width() - 1, at.row + image.height() - 1});
}

void PixelCanvas::setInput(PixelCanvasInput input) {
  const QRectF outlineBefore = outlineArea();
  const QRectF floatingBefore = floatingArea();
  const bool selectionChanged =
      input.selectionOutline != m_input.selectionOutline ||
      input.outlineOffset != m_input.outlineOffset ||
      input.floating.origin != m_input.floating.origin ||
      input.floating.image.cacheKey() != m_input.floating.image.cacheKey();
  const std::optional<Cell> cursorBefore = m_input.cellCursor;
  const std::shared_ptr<const ToolPreview> oldPreview = m_input.preview;
  const bool overlaysChanged = input.mirrorAxes != m_input.mirrorAxes ||
                               input.brushFootprint != m_input.brushFootprint ||
                               input.brushColor != m_input.brushColor;
  const CellRect oldBrush = brushBox();
  const std::vector<OnionSkinImage> oldOnionSkin = std::move(m_input.onionSkin);
  m_input = std::move(input);
  // Turning the cursor off lets go of Space's stroke, as a pointer taken away does.
  if (!m_input.cellCursor && m_activePointers.contains(ZoomPanView::kKeyboardPointer)) {
    pointerCancel(ZoomPanView::kKeyboardPointer);
  }
  if (selectionChanged) {
    requestRepaint(outlineBefore);
    requestRepaint(floatingBefore);
    requestRepaint(outlineArea());
    requestRepaint(floatingArea());
  }
  setOutlineAnimated(m_input.animateOutline);
  const bool cursorMoved = m_input.cellCursor != cursorBefore;
  if (cursorMoved) {
    requestRepaint();
    emit cellCursorMoved(m_input.cellCursor);
  }
  const PixelData* grid = m_input.pixelData.get();
  if (!grid) return;

  if (m_input.playbackImage.isNull() &&
      (grid->revision() != m_pixelImageRevision || grid->id() != m_pixelImageGridId ||
       grid->pixels().data() != m_pixelImageMemory)) {
    refreshPixelImage();
  }
  const qint64 checkerBefore = m_checkerImage.cacheKey();
  if (m_input.cellSize != m_checkerCellSize || m_input.checkerColor1 != m_checkerImageColor1 ||
      m_input.checkerColor2 != m_checkerImageColor2 ||
      m_checkerImageGridSize != QSize(grid->width(), grid->height())) {
    renderCheckerImage();
  }
  // The onion skin is laid over the checkerboard once, at the next paint, where the scale it is
  // shown at is known; then a paint costs what it costs without.
  bool groundChanged = false;
  if (m_input.onionSkin.empty()) {
    m_groundImage = QImage();
    m_groundStale = false;
  } else if (m_groundImage.isNull() || m_input.onionSkin != oldOnionSkin ||
             m_checkerImage.cacheKey() != checkerBefore) {
    m_groundStale = true;
    groundChanged = true;
  }

  PixelGridPainter painter;
  painter.gridWidth = grid->width();
  painter.gridHeight = grid->height();
  painter.cellSize = m_input.cellSize;
  painter.pixelImage = m_input.playbackImage.isNull() ? m_pixelImage : m_input.playbackImage;
  painter.checkerImage = m_groundImage.isNull() ? m_checkerImage : m_groundImage;
  painter.checkerStep = m_groundImage.isNull() ? 1 : m_groundStep;
  painter.checkerOrigin =
      m_groundImage.isNull() ? QPoint() : QPoint(m_groundArea.left, m_groundArea.top);
  if (m_groundStale) painter.checkerImage = m_checkerImage;  // until the paint lays the ground
  painter.revision = grid->revision();
  const bool repaint = painter.shouldRepaint(m_painter);
  m_painter = std::move(painter);
  if (repaint || overlaysChanged || groundChanged) {
    requestRepaint();
  } else if (oldPreview != m_input.preview) {
    // The frame is as it was: only where the old and the new preview lie is painted again.
    if (oldPreview) requestRepaint(areaOf(oldPreview->cells.bounds()));
    if (m_input.preview) requestRepaint(areaOf(m_input.preview->cells.bounds()));
  }
  if (!m_input.inputEnabled && m_pointerCell) {
    m_pointerCell.reset();
    requestRepaint(areaOf(oldBrush));
  }
}

QRectF PixelCanvas::areaOf(const CellRect& cells) const {
  if (cells.isEmpty()) return QRectF();
  const double size = m_input.cellSize;
  return QRectF(m_input.borderWidth + cells.left * size, m_input.borderWidth + cells.top * size,
                cells.width() * size, cells.height() * size);
}

CellRect PixelCanvas::brushBox() const {
  if (!m_pointerCell || m_input.brushFootprint.isEmpty()) return {};
  const CellRect box = m_input.brushFootprint.bounds();
  return CellRect{box.left + m_pointerCell->col, box.top + m_pointerCell->row,
                  box.right + m_pointerCell->col, box.bottom + m_pointerCell->row};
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
  const int width = image.width();
  const int height = image.height();
  for (int row = 0; row < height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int col = 0; col < width; ++col) {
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

void PixelCanvas::layGround(double screenPixelsPerCell, const QRectF& shownCells) {
  // Where a screen pixel shows several cells, one pixel of the ground for each block of them.
  const int step = screenPixelsPerCell > 0 && screenPixelsPerCell < 1
                       ? std::max(1, static_cast<int>(1.0 / screenPixelsPerCell))
                       : 1;
  const PixelData& grid = *m_input.pixelData;
  const CellArea whole{0, 0, grid.width(), grid.height()};
  // Zoomed in, the view shows a part of the grid: the ground is laid there and half as far again
  // each way, so a short pan lays nothing; zoomed out it is small whole.
  CellArea inView = whole;
  if (step == 1) {
    inView = CellArea{std::max(whole.left, static_cast<int>(std::floor(shownCells.left()))),
                      std::max(whole.top, static_cast<int>(std::floor(shownCells.top()))),
                      std::min(whole.right, static_cast<int>(std::ceil(shownCells.right()))),
                      std::min(whole.bottom, static_cast<int>(std::ceil(shownCells.bottom())))};
    if (inView.empty()) inView = whole;
  }
  const bool covered = m_groundArea.left <= inView.left && m_groundArea.top <= inView.top &&
                       m_groundArea.right >= inView.right && m_groundArea.bottom >= inView.bottom;
  if (!m_groundStale && step == m_groundStep && !m_groundImage.isNull() && covered) return;
  CellArea area = inView;
  if (step == 1) {
    const int across = (inView.right - inView.left + 1) / 2;
    const int down = (inView.bottom - inView.top + 1) / 2;
    area = CellArea{
        std::max(whole.left, inView.left - across), std::max(whole.top, inView.top - down),
        std::min(whole.right, inView.right + across), std::min(whole.bottom, inView.bottom + down)};
  }
  // The last ground lends its memory (no fresh page to fault in) once the painter lets go of it.
  m_painter.checkerImage = QImage();
  m_groundImage = OnionSkin::laidOver(m_checkerImage, m_input.onionSkin,
                                      std::exchange(m_groundImage, QImage()), step, area);
  m_groundStep = step;
  m_groundArea = m_groundImage.isNull() ? CellArea{} : area;
  m_groundStale = false;
  m_painter.checkerImage = m_groundImage.isNull() ? m_checkerImage : m_groundImage;
  m_painter.checkerStep = m_groundImage.isNull() ? 1 : step;
  m_painter.checkerOrigin = m_groundImage.isNull() ? QPoint() : QPoint(area.left, area.top);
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
  if (!m_input.onionSkin.empty()) {
    // The cells the whole device shows, not only the area painted now: a paint of a few cells
    // (a stroke's) lays no ground of its own. The area painted is always among them.
    const QRectF device(0, 0, painter.device()->width(), painter.device()->height());
    const QRectF shown =
        painter.deviceTransform().inverted().mapRect(device).united(visible).translated(
            -m_input.borderWidth, -m_input.borderWidth);
    const double size = m_input.cellSize;
    layGround(painter.deviceTransform().m11() * size,
              QRectF(shown.left() / size, shown.top() / size, shown.width() / size,
                     shown.height() / size));
  }
  const double border = m_input.borderWidth;
  painter.translate(border, border);
  m_painter.paint(painter, visible.translated(-border, -border));
  if (m_input.playbackImage.isNull()) {
    paintFloating(painter, visible.translated(-border, -border));
    paintOverlays(painter, visible.translated(-border, -border));
    paintOutline(painter, visible.translated(-border, -border));
  }
  painter.translate(-border, -border);
  if (m_input.cellCursor) paintCellCursor(painter);
}

void PixelCanvas::paintCellCursor(QPainter& painter) const {
  const Cell cell = *m_input.cellCursor;
  if (!m_input.pixelData->contains(cell.col, cell.row)) return;
  // A white line inside a black one shows on every colour a cell may have, at every zoom; lines
  // on whole screen pixels keep the two apart.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  QPen pen(QColor(Qt::black), 3);
  pen.setCosmetic(true);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  const QRectF box = cellBox(cell);
  painter.drawRect(box);
  pen.setColor(Qt::white);
  pen.setWidth(1);
  painter.setPen(pen);
  painter.drawRect(box);
  painter.restore();
}

void PixelCanvas::paintOverlays(QPainter& painter, const QRectF& visible) const {
  const PixelData& grid = *m_input.pixelData;
  const double size = m_input.cellSize;
  const int firstRow = std::max(0, static_cast<int>(std::floor(visible.top() / size)));
  const int endRow = std::min(grid.height(), static_cast<int>(std::ceil(visible.bottom() / size)));
  const int firstCol = std::max(0, static_cast<int>(std::floor(visible.left() / size)));
  const int endCol = std::min(grid.width(), static_cast<int>(std::ceil(visible.right() / size)));
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Only the spans of the rows in view are drawn, so the cost follows the view and the spans.
  const auto fillSpans = [&](const std::vector<CellSpan>& spans, int dx, int dy,
                             const QColor& color) {
    auto span = std::lower_bound(spans.begin(), spans.end(), CellSpan{firstRow - dy, INT_MIN, 0});
    for (; span != spans.end() && span->row + dy < endRow; ++span) {
      const int left = std::max(span->left + dx, firstCol);
      const int right = std::min(span->right + dx, endCol - 1);
      if (left > right || span->row + dy < 0) continue;
      painter.fillRect(
          QRectF(left * size, (span->row + dy) * size, (right - left + 1) * size, size), color);
    }
  };
  if (m_input.preview && !m_input.preview->cells.isEmpty())
    fillSpans(m_input.preview->cells.spans(), 0, 0, QColor::fromRgba(m_input.preview->color));
  if (m_pointerCell && !m_input.brushFootprint.isEmpty())
    fillSpans(m_input.brushFootprint.spans(), m_pointerCell->col, m_pointerCell->row,
              m_input.brushColor);

  if (!m_input.mirrorAxes.any()) return;
  QPen pen(QColor::fromRgba(kMirrorAxisColor));
  pen.setCosmetic(true);
  pen.setWidthF(1.5);
  pen.setStyle(Qt::DashLine);
  painter.setPen(pen);
  const double width = grid.width() * size;
  const double height = grid.height() * size;
  if (m_input.mirrorAxes.vertical) painter.drawLine(QLineF(width / 2, 0, width / 2, height));
  if (m_input.mirrorAxes.horizontal) painter.drawLine(QLineF(0, height / 2, width, height / 2));
}

void PixelCanvas::paintFloating(QPainter& painter, const QRectF& visible) const {
  const QImage& image = m_input.floating.image;
  if (image.isNull()) return;
  const double size = m_input.cellSize;
  const Cell at = m_input.floating.origin;
  // Only the piece's cells in view are drawn: a piece far larger than the view costs no more.
  const int firstCol = std::max(0, static_cast<int>(std::floor(visible.left() / size)) - at.col);
  const int firstRow = std::max(0, static_cast<int>(std::floor(visible.top() / size)) - at.row);
  const int endCol =
      std::min(image.width(), static_cast<int>(std::ceil(visible.right() / size)) - at.col);
  const int endRow =
      std::min(image.height(), static_cast<int>(std::ceil(visible.bottom() / size)) - at.row);
  if (firstCol >= endCol || firstRow >= endRow) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF((at.col + firstCol) * size, (at.row + firstRow) * size,
                           (endCol - firstCol) * size, (endRow - firstRow) * size),
                    image, QRectF(firstCol, firstRow, endCol - firstCol, endRow - firstRow));
}

void PixelCanvas::paintOutline(QPainter& painter, const QRectF& visible) const {
  if (!m_input.selectionOutline || m_input.selectionOutline->isEmpty()) return;
  const SelectionOutline& outline = *m_input.selectionOutline;
  const double size = m_input.cellSize;
  const Cell offset = m_input.outlineOffset;
  // Where a cell is smaller than a few screen pixels, lines along every edge would be far more
  // than the screen can show: the edges are drawn as a picture of the cells along them instead.
  if (size * painter.worldTransform().m11() < kOutlinePictureBelow) {
    const QImage& picture = outlinePicture(m_antsPhase % 2);
    const CellRect& box = outline.bounds;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF((box.left + offset.col) * size, (box.top + offset.row) * size,
                             picture.width() * size, picture.height() * size),
                      picture);
    return;
  }
  // The grid lines in view, in the outline's own cells.
  const int firstCol = static_cast<int>(std::floor(visible.left() / size)) - offset.col;
  const int endCol = static_cast<int>(std::ceil(visible.right() / size)) - offset.col;
  const int firstRow = static_cast<int>(std::floor(visible.top() / size)) - offset.row;
  const int endRow = static_cast<int>(std::ceil(visible.bottom() / size)) - offset.row;
  // Each cell's edge is one dash, light or dark in stripes across the cells that move on at
  // each step: two batches of solid lines, which cost far less than dashed ones.
  QVector<QLineF> light;
  QVector<QLineF> dark;
  const int phase = m_antsPhase;
  const auto add = [&](int col, int row, const QLineF& edge) {
    (((col + row + phase) / kAntsDash) % 2 == 0 ? dark : light).append(edge);
  };
  // Runs are sorted by line, then by where they start: each line in view is searched for the
  // runs that reach into view, so the cost follows what is shown.
  const auto collect = [&](const std::vector<EdgeRun>& runs, int firstLine, int endLine,
                           int firstCell, int endCell, bool horizontal) {
    for (int line = firstLine; line <= endLine; ++line) {
      auto run = std::lower_bound(runs.begin(), runs.end(), EdgeRun{line, firstCell, 0},
                                  [](const EdgeRun& a, const EdgeRun& b) {
                                    return a.line != b.line ? a.line < b.line : a.to < b.from;
                                  });
      for (; run != runs.end() && run->line == line && run->from <= endCell; ++run) {
        const int to = std::min(run->to, endCell);
        for (int at = std::max(run->from, firstCell); at <= to; ++at) {
          if (horizontal) {
            const double y = (line + offset.row) * size;
            add(at, line, QLineF((at + offset.col) * size, y, (at + 1 + offset.col) * size, y));
          } else {
            const double x = (line + offset.col) * size;
            add(line, at, QLineF(x, (at + offset.row) * size, x, (at + 1 + offset.row) * size));
          }
        }
      }
    }
  };
  collect(outline.horizontal, std::max(firstRow, outline.bounds.top),
          std::min(endRow, outline.bounds.bottom + 1), firstCol, endCol, true);
  collect(outline.vertical, std::max(firstCol, outline.bounds.left),
          std::min(endCol, outline.bounds.right + 1), firstRow, endRow, false);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const auto& [lines, color] : {std::pair(&light, Qt::white), std::pair(&dark, Qt::black)}) {
    if (lines->isEmpty()) continue;
    QPen pen(QColor(color), 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(*lines);
  }
  painter.restore();
}

const QImage& PixelCanvas::outlinePicture(int phase) const {
  const SelectionOutline* outline = m_input.selectionOutline.get();
  if (m_outlinePicturesOf != m_input.selectionOutline) {
    m_outlinePicturesOf = m_input.selectionOutline;
    const CellRect& box = outline->bounds;
    // One cell beside each edge, inside the box, in stripes of light and dark that trade places
    // at each step.
    std::vector<std::uint8_t> edge(static_cast<std::size_t>(box.width()) * box.height());
    const auto mark = [&](int col, int row) {
      col = std::clamp(col, box.left, box.right);
      row = std::clamp(row, box.top, box.bottom);
      edge[static_cast<std::size_t>(row - box.top) * box.width() + (col - box.left)] = 1;
    };
    for (const EdgeRun& run : outline->horizontal)
      for (int col = run.from; col <= run.to; ++col)
        mark(col, run.line);
    for (const EdgeRun& run : outline->vertical)
      for (int row = run.from; row <= run.to; ++row)
        mark(run.line, row);
    for (int which = 0; which < 2; ++which) {
      QImage picture(box.width(), box.height(), QImage::Format_ARGB32_Premultiplied);
      picture.fill(Qt::transparent);
      for (int row = 0; row < box.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
        const std::uint8_t* marks = edge.data() + static_cast<std::size_t>(row) * box.width();
        for (int col = 0; col < box.width(); ++col)
          if (marks[col]) line[col] = (((col + row) / 2 + which) & 1) ? 0xFF000000 : 0xFFFFFFFF;
      }
      m_outlinePictures[which] = std::move(picture);
    }
  }
  return m_outlinePictures[phase];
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

QRectF PixelCanvas::cellBox(Cell cell) const {
  const double cellSize = m_input.cellSize;
  return QRectF(m_input.borderWidth + cell.col * cellSize,
                m_input.borderWidth + cell.row * cellSize, cellSize, cellSize);
}

void PixelCanvas::pointerDown(PointerId pointer, QPointF position) {
  if (!m_input.inputEnabled) return;
  if (!m_activePointers.empty()) m_isMultiTouch = true;
  m_activePointers.insert(pointer);
  m_pointerDownPositions[pointer] = position;
  if (m_activePointers.size() == 1 && m_actions.onStrokeStart) {
    m_actions.onStrokeStart(localToGrid(position), pointer == ZoomPanView::kSecondaryMousePointer);
  }
}

void PixelCanvas::pointerMove(PointerId pointer, QPointF position) {
  if (!m_input.inputEnabled) return;
  if (m_activePointers.size() != 1 || !m_activePointers.contains(pointer)) return;
  const Cell cell = localToGrid(position);
  if (m_actions.onCellDrag) m_actions.onCellDrag(cell, constrained());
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
  std::optional<Cell> tapCell;
  if (down != m_pointerDownPositions.end()) {
    if (QLineF(down->second, position).length() < kTapDistance) tapCell = localToGrid(position);
    m_pointerDownPositions.erase(down);
  }
  liftPointer(pointer, tapCell);
}

void PixelCanvas::liftPointer(PointerId pointer, std::optional<Cell> tapCell) {
  m_activePointers.erase(pointer);
  if (!m_activePointers.empty()) return;
  const bool wasMultiTouch = std::exchange(m_isMultiTouch, false);
  if (!wasMultiTouch && tapCell && m_actions.onCellTap)
    m_actions.onCellTap(*tapCell, constrained());
  if (m_actions.onStrokeEnd) m_actions.onStrokeEnd();
}

void PixelCanvas::pointerCancel(PointerId pointer) {
  m_pointerDownPositions.erase(pointer);
  m_activePointers.erase(pointer);
  if (!m_activePointers.empty()) return;
  m_isMultiTouch = false;
  if (m_actions.onStrokeEnd) m_actions.onStrokeEnd();
}

bool PixelCanvas::takesKey(const QKeyEvent& event) const {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (m_input.floatingTakesEnter && modifiers == Qt::NoModifier &&
      (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
    return true;
  }
  // The cell cursor, while on, keeps the arrows; else they move the selection.
  if (m_input.selectionTakesKeys && !m_input.cellCursor && arrowStep(event.key()))
    return modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
  if (!m_input.cellCursor) return false;
  if (arrowStep(event.key())) {
    return modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
  }
  return (event.key() == Qt::Key_Space || event.key() == Qt::Key_Escape) &&
         modifiers == Qt::NoModifier;
}

bool PixelCanvas::keyPress(const QKeyEvent& event) {
  if (!takesKey(event)) return false;
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
    if (m_actions.onCommitSelection) m_actions.onCommitSelection();
    return true;
  }
  if (!m_input.cellCursor) {
    const auto step = arrowStep(event.key());
    const int length = event.modifiers() & Qt::ShiftModifier ? kShiftStep : 1;
    if (m_actions.onMoveSelection)
      m_actions.onMoveSelection(step->first * length, step->second * length);
    return true;
  }
  if (const auto step = arrowStep(event.key())) {
    const int length = event.modifiers() & Qt::ShiftModifier ? kShiftStep : 1;
    moveCellCursor(step->first * length, step->second * length);
  } else if (event.key() == Qt::Key_Space) {
    if (!event.isAutoRepeat()) pressKeyboardPointer();
  } else if (m_actions.onCellCursor) {
    m_actions.onCellCursor(std::nullopt);
  }
  return true;
}

bool PixelCanvas::keyRelease(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Space || event.isAutoRepeat()) return false;
  if (!m_activePointers.contains(ZoomPanView::kKeyboardPointer)) return false;
  if (!m_input.inputEnabled) {
    pointerCancel(ZoomPanView::kKeyboardPointer);
  } else {
    liftPointer(ZoomPanView::kKeyboardPointer,
                m_keyboardPointerMoved ? std::nullopt : m_input.cellCursor);
  }
  return true;
}

void PixelCanvas::keyboardLost() {
  if (m_activePointers.contains(ZoomPanView::kKeyboardPointer)) {
    pointerCancel(ZoomPanView::kKeyboardPointer);
  }
}

void PixelCanvas::pressKeyboardPointer() {
  // The keyboard does not join a stroke the mouse or a finger is drawing.
  if (!m_input.inputEnabled || !m_input.cellCursor || !m_activePointers.empty()) return;
  m_activePointers.insert(ZoomPanView::kKeyboardPointer);
  m_keyboardPointerMoved = false;
  if (m_actions.onStrokeStart) m_actions.onStrokeStart(*m_input.cellCursor, false);
}

void PixelCanvas::moveCellCursor(int colStep, int rowStep) {
  const PixelData* grid = m_input.pixelData.get();
  if (!grid || grid->width() <= 0 || grid->height() <= 0) return;
  const Cell from = *m_input.cellCursor;
  const Cell to{std::clamp(from.col + colStep, 0, grid->width() - 1),
                std::clamp(from.row + rowStep, 0, grid->height() - 1)};
  if (to == from) return;
  if (m_actions.onCellCursor) m_actions.onCellCursor(to);
  const bool dragging =
      m_activePointers.size() == 1 && m_activePointers.contains(ZoomPanView::kKeyboardPointer);
  if (dragging && m_input.inputEnabled) {
    m_keyboardPointerMoved = true;
    if (m_actions.onCellDrag) m_actions.onCellDrag(to, false);
  }
}

void PixelCanvas::hover(QPointF position) {
  if (!m_input.inputEnabled) return;
  reportHover(localToGrid(position));
}

void PixelCanvas::reportHover(Cell cell) {
  if (!m_input.pixelData) return;
  const bool inGrid = m_input.pixelData->contains(cell.col, cell.row);
  const std::optional<Cell> shown = inGrid ? std::optional<Cell>(cell) : std::nullopt;
  if (shown != m_pointerCell) {
    // The brush moves with the pointer: its old and new boxes are painted again.
    const CellRect before = brushBox();
    m_pointerCell = shown;
    if (!m_input.brushFootprint.isEmpty()) {
      requestRepaint(areaOf(before));
      requestRepaint(areaOf(brushBox()));
    }
  }
  if (m_actions.onHover) m_actions.onHover(shown);
}

}  // namespace mosalint
