#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "app/views/onion_skin.h"
#include "app/views/pixel_grid_painter.h"
#include "app/views/zoom_pan_view.h"
#include "core/model/default_colors.h"
#include "core/model/pixel_data.h"
#include "core/tools/cell_spans.h"
#include "core/tools/selection.h"
#include "core/tools/stroke.h"

namespace mosalint {

/// What the canvas reports; set once by its owner.
struct PixelCanvasActions {
  /// constrained: the key that constrains shapes (Shift) is held.
  std::function<void(Cell cell, bool constrained)> onCellTap;
  std::function<void(Cell cell, bool constrained)> onCellDrag;
  /// The first pointer went down over press; secondary for the mouse's right button.
  std::function<void(Cell press, bool secondary)> onStrokeStart;
  std::function<void()> onStrokeEnd;
  /// The grid cell under the pointer; none over the margin.
  std::function<void(std::optional<Cell> cell)> onHover;
  /// The keys ask for the cell cursor at another cell of the grid, or (none) for no cursor.
  std::function<void(std::optional<Cell> cell)> onCellCursor;
  /// While the selection takes the keys: an arrow asks to move the selected cells by (dx, dy)
  /// cells, Enter to put a floating piece down.
  std::function<void(int dx, int dy)> onMoveSelection = {};
  std::function<void()> onCommitSelection = {};
};

/// A floating piece as the canvas shows it: its cells as a picture, with its top-left cell.
struct FloatingPicture {
  QImage image;
  Cell origin;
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
  /// The keyboard's cell cursor, drawn as an outline; none while it is off.
  std::optional<Cell> cellCursor;
  /// The preview channel: cells a tool shows over the frame without changing it (a shape being
  /// dragged); null for none.
  std::shared_ptr<const ToolPreview> preview = nullptr;
  /// The brush's cells around (0, 0), shown under the pointer while it is over the grid; empty
  /// for a tool without a brush.
  CellSpans brushFootprint = {};
  QColor brushColor = QColor();
  /// The mirror axes in effect, drawn over the grid.
  MirrorAxes mirrorAxes = {};
  /// The edges of the selected cells, drawn as marching ants moved by outlineOffset cells; null
  /// for no selection.
  std::shared_ptr<const SelectionOutline> selectionOutline = nullptr;
  Cell outlineOffset = {};
  /// The cells being moved, drawn over the frame; a null image for none.
  FloatingPicture floating = {};
  /// The arrows (and Enter while a piece floats) act on the selection rather than on frames.
  bool selectionTakesKeys = false;
  bool floatingTakesEnter = false;
  /// The ants march only while the canvas is in sight.
  bool animateOutline = true;
  /// The onion skin: neighbouring frames drawn under the cells, bottom first; empty while off.
  std::vector<OnionSkinImage> onionSkin = {};
};

/// Shows one frame's grid as enlarged cells over a checkerboard inside a grey margin, and turns
/// pointer input into stroke, cell and hover events. It knows nothing of tools or undo.
///
/// While the cell cursor is on, the keys drive it as a pointer: an arrow asks for the cursor one
/// cell on (ten with Shift) within the grid, Space held down is a pointer pressed at the cursor
/// (a tap when released where it went down, a drag through each cell the arrows move it to), and
/// Escape asks for no cursor.
class PixelCanvas : public QObject, public ZoomPanContent {
  Q_OBJECT

 public:
  static constexpr double kTapDistance = 18.0;
  static constexpr QRgb kMarginColor = 0xFFBDBDBD;
  /// The dashed lines of the mirror axes.
  static constexpr QRgb kMirrorAxisColor = 0xE0E91E63;
  /// The time between two steps of the marching ants.
  static constexpr int kAntsIntervalMs = 120;
  /// Screen pixels per cell below which the outline is drawn as a picture of cells.
  static constexpr double kOutlinePictureBelow = 3.0;

  explicit PixelCanvas(PixelCanvasActions actions);

  /// Takes over the images of the canvas this one replaces (another frame shown): the
  /// checkerboard, kept with what it was drawn for, so it is made again only if that changed, and
  /// the ground with the onion skin it was laid for, so laying it again faults in no fresh pages.
  /// The old canvas paints no more.
  void takeImagesOf(PixelCanvas& old);

  /// Takes this build's inputs, refreshes the image caches whose keys changed and asks for a
  /// repaint when the picture differs from the previous build's.
  void setInput(PixelCanvasInput input);
  const PixelCanvasInput& input() const { return m_input; }

  /// The cell under a point in canvas coordinates; -1 left of or above the grid, no upper bound.
  Cell localToGrid(QPointF position) const;
  /// The box a cell covers, in canvas coordinates.
  QRectF cellBox(Cell cell) const;
  /// The cell the cell cursor is on; none while it is off.
  std::optional<Cell> cellCursor() const { return m_input.cellCursor; }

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
  bool takesKey(const QKeyEvent& event) const override;
  bool keyPress(const QKeyEvent& event) override;
  bool keyRelease(const QKeyEvent& event) override;
  void keyboardLost() override;

  /// The keys held at the pointer's last event.
  Qt::KeyboardModifiers modifiers() const { return pointerModifiers(); }

  /// The cell the brush footprint is shown at, if any.
  std::optional<Cell> brushCell() const { return m_pointerCell; }

  /// How far the ants have marched, in screen pixels; the timer steps it.
  int antsPhase() const { return m_antsPhase; }
  const QTimer& antsTimer() const { return m_antsTimer; }
  /// Starts or stops the ants' march (the window hidden or shown again).
  void setOutlineAnimated(bool animated);
  /// One step of the marching ants: the outline's area is painted again.
  void stepAnts();
  /// The canvas area the selection's outline (and its ants) covers.
  QRectF outlineArea() const;

  // The caches, for tests and benchmarks.
  const QImage& pixelImage() const { return m_pixelImage; }
  const QImage& checkerImage() const { return m_checkerImage; }
  int checkerRenderCount() const { return m_checkerRenderCount; }
  /// Cells a side of the block one pixel of the ground shows, as the last paint laid it.
  int groundStep() const { return m_groundStep; }

 signals:
  /// The cell cursor came to another cell, or was turned on or off; the screen reader's cue.
  void cellCursorMoved(std::optional<mosalint::Cell> cell);

 private:
  void moveCellCursor(int colStep, int rowStep);
  void pressKeyboardPointer();
  /// The pointer goes up; the last one up ends the stroke, after a tap at tapCell if one is given
  /// and only one pointer took part.
  void liftPointer(PointerId pointer, std::optional<Cell> tapCell);
  void paintCellCursor(QPainter& painter) const;
  void refreshPixelImage();
  void renderCheckerImage();
  /// Lays the onion skin over the checkerboard for a paint at that scale showing those cells
  /// (in cells, maybe beyond the grid), unless it is laid.
  void layGround(double screenPixelsPerCell, const QRectF& shownCells);
  void reportHover(Cell cell);
  /// The canvas area of a box of cells.
  QRectF areaOf(const CellRect& cells) const;
  /// The brush's cells under the pointer; none while it is off the grid.
  CellRect brushBox() const;
  void paintOverlays(QPainter& painter, const QRectF& visible) const;
  void paintFloating(QPainter& painter, const QRectF& visible) const;
  void paintOutline(QPainter& painter, const QRectF& visible) const;
  // The outline as a picture of cells, in one of its two phases; made once per outline.
  const QImage& outlinePicture(int phase) const;
  QRectF floatingArea() const;
  bool constrained() const { return pointerModifiers().testFlag(Qt::ShiftModifier); }

  PixelCanvasActions m_actions;
  PixelCanvasInput m_input;

  std::set<PointerId> m_activePointers;
  std::map<PointerId, QPointF> m_pointerDownPositions;
  bool m_isMultiTouch = false;
  // The cell cursor moved while Space was down: the release is no tap.
  bool m_keyboardPointerMoved = false;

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
  // The checkerboard with the onion skin laid over it, one pixel per m_groundStep x m_groundStep
  // cells; null while the onion skin is off.
  QImage m_groundImage;
  int m_groundStep = 1;
  // The cells the ground covers: zoomed in, the part of the grid in view and as much around it.
  CellArea m_groundArea;
  // The onion skin or the checkerboard changed since the ground was laid.
  bool m_groundStale = false;

  PixelGridPainter m_painter;
  // The cell under the mouse while it is over the grid, where the brush is shown.
  std::optional<Cell> m_pointerCell;
  QTimer m_antsTimer;
  int m_antsPhase = 0;
  mutable std::array<QImage, 2> m_outlinePictures;
  // Held, so that no later outline can take its address while the pictures are of it.
  mutable std::shared_ptr<const SelectionOutline> m_outlinePicturesOf;
};

}  // namespace mosalint
