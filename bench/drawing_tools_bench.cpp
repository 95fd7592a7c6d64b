// Every case runs in a 1280 x 720 editor showing a 2048 x 2048 grid, fitted, on the off-screen
// platform. A preview step is a drag event, the edit path and the repaint of what it asked for
// (only the old and the new preview's boxes), flushed to the window; its cost should follow the
// cells the shape covers, not the size of its box.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/screens/home_screen.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "bench_scene.h"

namespace mosalint {
namespace {

constexpr int kGridSide = 2048;

HomeScreen& editor() {
  static HomeScreen& one = bench::editorOfFrames(kGridSide, 1);
  return one;
}

// The repaints the last event asked for, done now and flushed.
void paintPending(ZoomPanView* view) {
  QApplication::sendPostedEvents(view->window(), QEvent::UpdateRequest);
}

void useOptions(HomeScreen& screen, CommandId tool, const ToolOptions& options) {
  screen.commands().run(tool);
  screen.edit().setToolOptions(options);
  bench::settle();
}

// Arguments: the tool (0 line, 1 rectangle, 2 ellipse), filled (0 or 1) and the drag's extent in
// view pixels (at the fit, about 3.2 cells a pixel): each step moves the far corner between two
// cells that far from the press, so every step shows a new shape of about that size.
void BM_ShapePreviewStepToRepaint(benchmark::State& state) {
  HomeScreen& screen = editor();
  ZoomPanView* view = screen.canvasViewport();
  constexpr CommandId kTools[] = {CommandId::SelectLine, CommandId::SelectRectangle,
                                  CommandId::SelectEllipse};
  ToolOptions options;
  options.filled = state.range(1) != 0;
  useOptions(screen, kTools[state.range(0)], options);
  const double extent = static_cast<double>(state.range(2));
  // Centred in the view, the whole shape in sight.
  const QPointF press(view->width() / 2.0 - extent / 2, view->height() / 2.0 - extent * 0.4);
  bench::sendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    const double reach = extent - (step % 2) * 4;
    bench::sendMouse(view, QEvent::MouseMove, press + QPointF(reach, reach * 0.8), Qt::LeftButton);
    paintPending(view);
    ++step;
  }
  if (!screen.canvas()->input().preview) state.SkipWithError("no preview was shown");
  // Cancelled, so the grid stays blank for the next case.
  screen.commands().run(CommandId::CancelShape);
  bench::sendMouse(view, QEvent::MouseButtonRelease, press, Qt::NoButton);
  bench::settle();
}
BENCHMARK(BM_ShapePreviewStepToRepaint)
    ->ArgNames({"tool", "filled", "extent"})
    ->ArgsProduct({{0}, {0}, {20, 200, 600}})
    ->ArgsProduct({{1, 2}, {0, 1}, {20, 200, 600}})
    ->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// The pencil with a round brush of 16 cells, dragged as the pencil benchmark drags it.
void BM_RoundBrushDragStepToRepaint(benchmark::State& state) {
  HomeScreen& screen = editor();
  ZoomPanView* view = screen.canvasViewport();
  ToolOptions options;
  options.brushSize = 16;
  options.brushShape = BrushShape::Round;
  useOptions(screen, CommandId::SelectPencil, options);
  bench::dragPencil(state, view, [view] { view->repaint(); });
  useOptions(screen, CommandId::SelectPencil, ToolOptions{});
}
BENCHMARK(BM_RoundBrushDragStepToRepaint)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

}  // namespace
}  // namespace mosalint
