#include "app/screens/home_screen.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/views/info_bar.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "core/tools/cell_line.h"

namespace mosalint {
namespace {

constexpr int kMaxRecentColors = 30;

}  // namespace

HomeScreen::HomeScreen(QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<HomeScreenState>([this](std::uint32_t color) {
        onColorSelected(color);
      })) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The editor body; the panels around the canvas area (top bar, tools, palette, frame strip)
  // take their places in its layout.
  m_body = new QWidget(this);
  outer->addWidget(m_body);
  auto* bodyLayout = new QVBoxLayout(m_body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(0);

  // The canvas area: the viewport takes all height the info bar leaves.
  m_canvasArea = new QWidget(m_body);
  bodyLayout->addWidget(m_canvasArea, 1);
  auto* column = new QVBoxLayout(m_canvasArea);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_viewport = new ZoomPanView(m_state->m_transformationController, m_canvasArea);
  m_viewport->setObjectName("canvasViewport");
  m_viewport->setOnResized([this] { buildCanvasArea(); });
  column->addWidget(m_viewport, 1);
  m_infoBar = new InfoBar(m_state->m_hoverCol, m_state->m_hoverRow,
                          m_state->m_transformationController, m_canvasArea);
  column->addWidget(m_infoBar);
  m_viewport->setFocus();

  const auto bind = [this](const QKeySequence& keys, void (HomeScreen::*command)()) {
    auto* shortcut = new QShortcut(keys, m_body);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, command] { (this->*command)(); });
  };
  bind(QKeySequence(Qt::CTRL | Qt::Key_Z), &HomeScreen::undo);
  bind(QKeySequence(Qt::CTRL | Qt::Key_Y), &HomeScreen::redo);

  // The first rebuild needs the finished layout; the context object drops it if we are gone.
  QTimer::singleShot(0, this, [this] { rebuild(); });
}

HomeScreen::~HomeScreen() {
  // The panels listen to the state's observables and show the canvas: they go first.
  delete m_body;
  m_canvas.reset();
}

void HomeScreen::rebuild() {
  buildCanvasArea();
}

bool HomeScreen::canvasInputOn() const {
  if (m_state->m_isPlaying) return false;
  return !m_state->m_isPreCaching && !m_state->isCurrentTool(HomeScreenState::kPan);
}

void HomeScreen::buildCanvasArea() {
  HomeScreenState& s = *m_state;
  const PixelData& grid = s.currentPixelData();
  m_infoBar->setInput(
      InfoBarInput{grid.width(), grid.height(), s.m_currentTool->name(), s.m_currentTool->icon()});

  const QSizeF viewportSize = m_viewport->size();
  if (viewportSize.width() <= 0 || viewportSize.height() <= 0) return;

  const CanvasMetrics metrics = CanvasMetrics::compute(viewportSize, grid.width(), grid.height());
  m_metrics = metrics;
  const bool inputOn = canvasInputOn();
  QImage playbackImage;
  if (s.m_isPlaying) {
    const auto found = s.m_playbackImages.find(s.m_currentFrameIndex);
    if (found != s.m_playbackImages.end()) playbackImage = found->second;
  }
  const QString identity =
      s.m_isPlaying
          ? QStringLiteral("playback")
          : QStringLiteral("edit_%1_%2").arg(s.m_currentFrameIndex).arg(s.m_canvasResetCounter);

  if (!s.m_didInitialFit) {
    s.m_didInitialFit = true;
    // Runs after the frame now being prepared; dropped with the screen. It fits to the latest
    // build's figures: a resize while the window is laid out for the first time rebuilds with
    // the final size before this runs, and the fit must match the canvas that is shown.
    QTimer::singleShot(0, this, [this] {
      const PixelData& current = m_state->currentPixelData();
      m_state->m_transformationController.set(
          m_metrics.fitTransform(current.width(), current.height()));
    });
  }

  if (!m_canvas || identity != m_canvasIdentity) {
    // A new identity starts a fresh canvas: no pointer state, no cached images.
    auto canvas = std::make_unique<PixelCanvas>(
        PixelCanvasActions{[this](int col, int row) { onCellTap(col, row); },
                           [this](int col, int row) { onCellDrag(col, row); },
                           [this] { onStrokeStart(); }, [this] { onStrokeEnd(); },
                           [this](int col, int row) {
                             m_state->m_hoverCol.set(col);
                             m_state->m_hoverRow.set(row);
                           }});
    m_viewport->setContent(canvas.get());
    m_canvas = std::move(canvas);
    m_canvasIdentity = identity;
  }
  m_canvas->setInput(PixelCanvasInput{&grid, metrics.cellSize, metrics.borderWidth, inputOn,
                                      playbackImage, s.m_checkerColor1, s.m_checkerColor2});
  m_viewport->setZoomLimits(metrics.minZoom, metrics.maxZoom);
  m_viewport->setPanEnabled(!inputOn);
}

void HomeScreen::selectTool(int index) {
  if (index < 0 || index >= static_cast<int>(m_state->m_tools.size())) return;
  m_state->m_currentTool = m_state->m_tools[static_cast<std::size_t>(index)].get();
  rebuild();
}

void HomeScreen::onFrameSelected(int index) {
  m_state->m_currentFrameIndex = index;
  rebuild();
}

void HomeScreen::onColorSelected(std::uint32_t color) {
  m_state->m_currentColor = color;
  addToRecent(color);
  rebuild();
}

void HomeScreen::addToRecent(std::uint32_t color) {
  auto& recent = m_state->m_recentColors;
  const auto found = std::find(recent.begin(), recent.end(), color);
  if (found != recent.end()) recent.erase(found);
  recent.insert(recent.begin(), color);
  if (static_cast<int>(recent.size()) > kMaxRecentColors) recent.pop_back();
}

bool HomeScreen::joinsDragCells() const {
  return m_state->isCurrentTool(HomeScreenState::kPencil) ||
         m_state->isCurrentTool(HomeScreenState::kEraser);
}

void HomeScreen::onStrokeStart() {
  m_state->m_strokePending = true;
  m_lastDragCell.reset();
}

void HomeScreen::captureStrokeIfNeeded() {
  HomeScreenState& s = *m_state;
  if (!s.m_strokePending) return;
  // The shift tool records its own snapshot, and only when it really moves cells.
  if (s.m_currentTool == s.m_shiftTool) return;
  s.m_strokePending = false;
  const PixelData& grid = s.currentPixelData();
  s.m_undoRedoManager.captureBeforeStroke(grid, grid.id());
}

void HomeScreen::onCellTap(int col, int row) {
  HomeScreenState& s = *m_state;
  captureStrokeIfNeeded();
  if (s.m_currentTool == s.m_shiftTool) {
    s.m_shiftTool->startDrag(col, row, s.currentPixelData());
  } else {
    s.m_currentTool->onCellTap(s.currentPixelData(), col, row, s.m_currentColor);
  }
  s.m_hasUnsavedChanges = true;
  rebuild();
}

void HomeScreen::onCellDrag(int col, int row) {
  HomeScreenState& s = *m_state;
  captureStrokeIfNeeded();
  PixelData& grid = s.currentPixelData();
  if (s.m_currentTool == s.m_shiftTool) {
    if (s.m_strokePending) {
      // The drag is measured from the cell where it began.
      s.m_strokePending = false;
      s.m_shiftTool->startDrag(col, row, grid);
    }
    s.m_shiftTool->onCellDrag(grid, col, row, s.m_currentColor);
  } else if (joinsDragCells() && m_lastDragCell && *m_lastDragCell != QPoint(col, row)) {
    // A fast pointer skips cells between two events; the line between them is painted too.
    bool first = true;
    forEachCellOnLine(m_lastDragCell->x(), m_lastDragCell->y(), col, row,
                      [&](int lineCol, int lineRow) {
                        if (first) {
                          first = false;  // painted by the previous event
                          return;
                        }
                        s.m_currentTool->onCellDrag(grid, lineCol, lineRow, s.m_currentColor);
                      });
  } else {
    s.m_currentTool->onCellDrag(grid, col, row, s.m_currentColor);
  }
  m_lastDragCell = QPoint(col, row);
  s.m_hasUnsavedChanges = true;
  rebuild();
}

void HomeScreen::onStrokeEnd() {
  HomeScreenState& s = *m_state;
  s.m_strokePending = false;
  if (s.m_currentTool == s.m_shiftTool) s.m_shiftTool->endDrag();
  m_lastDragCell.reset();
}

UndoRedoManager::FrameLookup HomeScreen::frameLookup() const {
  return [this](FrameKey key) -> PixelData* {
    const int index = m_state->m_animationData.indexOfGrid(key);
    return index < 0 ? nullptr : &m_state->m_animationData.frame(index).pixelData();
  };
}

void HomeScreen::undo() {
  showRestoredFrame(m_state->m_undoRedoManager.undo(frameLookup()));
}

void HomeScreen::redo() {
  showRestoredFrame(m_state->m_undoRedoManager.redo(frameLookup()));
}

void HomeScreen::showRestoredFrame(std::optional<FrameKey> frameKey) {
  if (!frameKey) return;
  // The history has put the cells back into the frame they were taken from; it becomes the
  // current frame.
  const int index = m_state->m_animationData.indexOfGrid(*frameKey);
  if (index < 0) return;
  m_state->m_currentFrameIndex = index;
  m_state->m_hasUnsavedChanges = true;
  rebuild();
}

void HomeScreen::replaceDocument(AnimationData animationData) {
  HomeScreenState& s = *m_state;
  const int width = animationData.width();
  const int height = animationData.height();
  s.m_animationData = std::move(animationData);
  s.m_currentFrameIndex = 0;
  s.m_undoRedoManager = UndoRedoManager(UndoRedoManager::calculateMaxHistory(width, height));
  s.m_strokePending = false;
  ++s.m_canvasResetCounter;
  s.m_didInitialFit = false;
  s.m_hasUnsavedChanges = false;
  s.m_hoverCol.set(-1);
  s.m_hoverRow.set(-1);
  m_lastDragCell.reset();
  rebuild();
}

}  // namespace mosalint
