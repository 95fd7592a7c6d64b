// The selection in a 1280 x 720 editor on the off-screen platform: one step of the marching ants
// around a magic-wand selection of a 2048 x 2048 frame of noise (a ragged edge of about a million
// cell edges), fitted and zoomed in; and a floating 1024 x 1024 piece moved one cell by an arrow
// key, from the key event to the finished repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <random>
#include <vector>

#include "app/screens/home_screen.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "bench_scene.h"
#include "core/model/animation_data.h"

namespace mosalint {
namespace {

constexpr int kGridSide = 2048;
constexpr std::uint32_t kGround = 0xFF336699;

// Noise where 70 % of the cells hold one colour: its 4-connected region spans the frame with a
// ragged edge everywhere.
HomeScreen& noiseEditor() {
  static HomeScreen& made = []() -> HomeScreen& {
    HomeScreen& screen = bench::keepUntilExit(std::make_unique<bench::ShownEditor>()).screen;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(kGridSide) * kGridSide);
    for (std::uint32_t& cell : cells)
      cell = chance(random) < 0.7 ? kGround : 0xFF000000u | static_cast<std::uint32_t>(random());
    // A cross of the colour through the middle joins the region the wand starts in to the one
    // spanning the frame.
    for (int i = 0; i < kGridSide; ++i) {
      cells[static_cast<std::size_t>(kGridSide / 2) * kGridSide + i] = kGround;
      cells[static_cast<std::size_t>(i) * kGridSide + kGridSide / 2] = kGround;
    }
    std::vector<AnimationFrame> frames;
    frames.emplace_back("Frame 1", PixelData(kGridSide, kGridSide, std::move(cells)));
    screen.replaceDocument(Document(
        AnimationData(kGridSide, kGridSide, AnimationData::kDefaultFrameRate, std::move(frames))));
    screen.state().document().setSelection(Selection::region(
        *screen.state().document().currentCel(), Cell{kGridSide / 2, kGridSide / 2}));
    screen.rebuild();
    bench::settle();
    return screen;
  }();
  return made;
}

// args: 0 fitted, else that many screen pixels per cell.
void BM_MarchingAntsStep(benchmark::State& state) {
  HomeScreen& screen = noiseEditor();
  ZoomPanView* view = screen.canvasViewport();
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  screen.view().fitToView();
  bench::settle();
  if (state.range(0) > 0) {
    view->zoomAround(centre, static_cast<double>(state.range(0)) /
                                 screen.state().view().transform().value().m11() /
                                 screen.canvasMetrics().cellSize);
    bench::settle();
  }
  PixelCanvas* canvas = screen.canvas();
  state.counters["edge_runs"] =
      static_cast<double>(canvas->input().selectionOutline->horizontal.size() +
                          canvas->input().selectionOutline->vertical.size());
  for (auto _ : state) {
    canvas->stepAnts();
    view->repaint();
  }
  screen.view().fitToView();
  bench::settle();
}
BENCHMARK(BM_MarchingAntsStep)
    ->ArgName("pixels_per_cell")
    ->Arg(0)
    ->Arg(8)
    ->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

HomeScreen& floatingEditor() {
  static HomeScreen& made = []() -> HomeScreen& {
    HomeScreen& screen = bench::editorOfFrames(kGridSide, 1);
    std::mt19937 random(11);
    PixelData& cel = const_cast<PixelData&>(*screen.state().document().currentCel());
    for (std::uint32_t& cell : cel.pixels())
      cell = 0xFF000000u | static_cast<std::uint32_t>(random());
    cel.markChanged();
    screen.state().document().setSelection(Selection::rectangle(CellRect{512, 512, 1535, 1535}));
    screen.state().document().liftSelection();
    screen.rebuild();
    bench::settle();
    return screen;
  }();
  return made;
}

void BM_MoveFloatingPieceOneCell(benchmark::State& state) {
  HomeScreen& screen = floatingEditor();
  ZoomPanView* view = screen.canvasViewport();
  view->setFocus();
  int step = 0;
  for (auto _ : state) {
    // Right and left by turns: the piece stays where it started.
    const Qt::Key key = step++ % 2 == 0 ? Qt::Key_Right : Qt::Key_Left;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    view->repaint();
  }
  state.counters["origin_col"] = screen.state().document().floatingPiece()->origin().col;
}
BENCHMARK(BM_MoveFloatingPieceOneCell)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

}  // namespace
}  // namespace mosalint
