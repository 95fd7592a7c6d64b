// Every case runs in a 1280 x 720 editor showing a 2048 x 2048 grid, on the off-screen platform;
// the pencil drag also with 40 such frames in the strip, which must cost no more.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/home_screen.h"
#include "app/theme/theme.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "bench_scene.h"
#include "core/model/animation_data.h"

namespace mosalint {
namespace {

constexpr int kGridSide = 2048;

HomeScreen& makeEditor(int frameCount) {
  HomeScreen& made = bench::keepUntilExit(std::make_unique<bench::ShownEditor>()).screen;
  std::vector<AnimationFrame> frames;
  for (int i = 0; i < frameCount; ++i)
    frames.emplace_back("Frame " + std::to_string(i + 1), PixelData(kGridSide, kGridSide));
  made.replaceDocument(Document(
      AnimationData(kGridSide, kGridSide, AnimationData::kDefaultFrameRate, std::move(frames))));
  // The last frame is edited, as after adding frames one by one.
  made.frames().onFrameSelected(frameCount - 1);
  bench::settle();
  return made;
}

// One editor of one frame for all cases, and one of 40 for the drag; made on first use, after
// QApplication exists.
HomeScreen& editor(int frameCount = 1) {
  static HomeScreen& one = makeEditor(1);
  if (frameCount == 1) return one;
  static HomeScreen& forty = makeEditor(40);
  return forty;
}

// Input event, edit path, rebuild, and the repaint it asks for, flushed to the window.
void BM_PencilDragEventToRepaint(benchmark::State& state) {
  ZoomPanView* view = editor(static_cast<int>(state.range(0))).canvasViewport();
  bench::dragPencil(state, view, [view] { view->repaint(); });
}
BENCHMARK(BM_PencilDragEventToRepaint)
    ->ArgName("frames")
    ->Arg(1)
    ->Arg(40)
    ->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

void BM_WheelZoomStepToRepaint(benchmark::State& state) {
  HomeScreen& screen = editor();
  ZoomPanView* view = screen.canvasViewport();
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  int step = 0;
  for (auto _ : state) {
    // Two notches in, two out: the zoom stays within its limits and keeps changing.
    const int delta = (step % 4) < 2 ? 120 : -120;
    QWheelEvent event(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
    view->repaint();
    ++step;
  }
}
BENCHMARK(BM_WheelZoomStepToRepaint)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// The paint alone, at the fitted view, for comparison with the two cases above.
void BM_RepaintFitted(benchmark::State& state) {
  ZoomPanView* view = editor().canvasViewport();
  for (auto _ : state)
    view->repaint();
}
BENCHMARK(BM_RepaintFitted)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// The paint at the highest zoom: a handful of the 4 million cells are in view.
void BM_RepaintAtMaximumZoom(benchmark::State& state) {
  ZoomPanView* view = editor().canvasViewport();
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  view->zoomAround(centre, 1.0e6);
  for (auto _ : state)
    view->repaint();
  view->zoomAround(centre, 1.0e-6);
}
BENCHMARK(BM_RepaintAtMaximumZoom)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

}  // namespace
}  // namespace mosalint
