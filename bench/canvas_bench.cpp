// Every case runs in a 1280 x 720 editor showing a 2048 x 2048 grid, on the off-screen platform;
// the pencil drag also with 40 such frames in the strip, which must cost no more, and on the top
// of 8 visible layers at 50 % opacity, where a step composites only the cells it changed. Showing
// or hiding one of those layers composites every cell. With the onion skin on, three frames each
// way, a drag step and a move to the next frame, against the same with it off; moves on through
// 40 frames, at the fitted view and zoomed in.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/home_screen.h"
#include "app/theme/theme.h"
#include "app/views/onion_skin.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "bench_data.h"
#include "bench_scene.h"
#include "core/model/animation_data.h"

namespace mosalint {
namespace {

constexpr int kGridSide = 2048;

// One editor of one frame for all cases, and one of 40 for the drag; made on first use, after
// QApplication exists.
HomeScreen& editor(int frameCount = 1) {
  static HomeScreen& one = bench::editorOfFrames(kGridSide, 1);
  if (frameCount == 1) return one;
  static HomeScreen& forty = bench::editorOfFrames(kGridSide, 40);
  return forty;
}

constexpr int kLayers = 8;

HomeScreen& makeLayeredEditor(int layerCount) {
  HomeScreen& made = bench::keepUntilExit(std::make_unique<bench::ShownEditor>()).screen;
  made.replaceDocument(Document(bench::pixelArtLayers(kGridSide, kGridSide, 1, layerCount, 0.5)));
  bench::settle();
  return made;
}

// An editor of one frame of 8 layers of pixel art, each at 50 % opacity, the top one edited;
// and for comparison one of a single such layer.
HomeScreen& layeredEditor(int layerCount = kLayers) {
  static HomeScreen& eight = makeLayeredEditor(kLayers);
  if (layerCount == kLayers) return eight;
  static HomeScreen& one = makeLayeredEditor(1);
  return one;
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

void BM_PencilDragOnLayers(benchmark::State& state) {
  HomeScreen& screen = layeredEditor(static_cast<int>(state.range(0)));
  ZoomPanView* view = screen.canvasViewport();
  const int before = screen.canvasComposite().fullRenders();
  bench::dragPencil(state, view, [view] { view->repaint(); });
  state.counters["full_composites"] = screen.canvasComposite().fullRenders() - before;
}
BENCHMARK(BM_PencilDragOnLayers)
    ->ArgName("layers")
    ->Arg(8)
    ->Arg(1)
    ->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// A click on a layer's eye as the panel sends it: one history entry, the composite of every
// cell, the repaint.
void BM_ToggleLayerVisibilityToRepaint(benchmark::State& state) {
  HomeScreen& screen = layeredEditor();
  ZoomPanView* view = screen.canvasViewport();
  for (auto _ : state) {
    screen.layers().toggleVisibility(kLayers / 2);
    view->repaint();
  }
}
BENCHMARK(BM_ToggleLayerVisibilityToRepaint)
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

// An editor of 9 frames of 2048 x 2048 with the fifth current, its onion skin on (3 frames each
// way) or off; each neighbour holds a band of cells, so its image is a picture of its own.
HomeScreen& onionSkinEditor(bool on, int frameCount = 9) {
  const auto make = [](bool shown, int count) -> HomeScreen& {
    HomeScreen& made = bench::keepUntilExit(std::make_unique<bench::ShownEditor>()).screen;
    std::vector<AnimationFrame> frames;
    for (int i = 0; i < count; ++i) {
      PixelData grid(kGridSide, kGridSide);
      for (int row = 0; row < kGridSide; ++row)
        for (int col = (row + 64 * i) % kGridSide, end = std::min(col + 128, kGridSide); col < end;
             ++col)
          grid.setPixel(col, row, 0xFF3050A0u);
      frames.emplace_back("Frame " + std::to_string(i + 1), std::move(grid));
    }
    made.replaceDocument(Document(
        AnimationData(kGridSide, kGridSide, AnimationData::kDefaultFrameRate, std::move(frames))));
    made.state().view().setOnionSkin(OnionSkinView{shown, 3, 40});
    made.frames().onFrameSelected(4);
    bench::settle();
    return made;
  };
  if (frameCount != 9) {
    static HomeScreen& longer = make(on, frameCount);
    return longer;
  }
  static HomeScreen& with = make(true, 9);
  static HomeScreen& without = make(false, 9);
  return on ? with : without;
}

void BM_PencilDragWithOnionSkin(benchmark::State& state) {
  HomeScreen& screen = onionSkinEditor(state.range(0) != 0);
  ZoomPanView* view = screen.canvasViewport();
  const int before = screen.onionSkin().renders();
  bench::dragPencil(state, view, [view] { view->repaint(); });
  state.counters["onion_renders"] = screen.onionSkin().renders() - before;
}
BENCHMARK(BM_PencilDragWithOnionSkin)
    ->ArgName("onion")
    ->Arg(1)
    ->Arg(0)
    ->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// A move to the next frame and back, as the arrow keys make it, each to the finished repaint: the
// neighbours that went out of reach a move ago are kept tinted, so after the first moves only the
// ground under the frame is laid again (a move on to a frame not yet seen tints two).
void BM_SwitchFrameWithOnionSkin(benchmark::State& state) {
  HomeScreen& screen = onionSkinEditor(state.range(0) != 0);
  const int before = screen.onionSkin().renders();
  int step = 0;
  for (auto _ : state) {
    screen.frames().onFrameSelected(step % 2 == 0 ? 5 : 4);
    screen.canvasViewport()->repaint();
    ++step;
  }
  screen.frames().onFrameSelected(4);
  state.counters["onion_renders_per_switch"] =
      static_cast<double>(screen.onionSkin().renders() - before) / std::max(step, 1);
}
BENCHMARK(BM_SwitchFrameWithOnionSkin)
    ->ArgName("onion")
    ->Arg(1)
    ->Arg(0)
    ->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// Moves on through 40 frames, each to the finished repaint: every move brings a frame not yet
// seen into reach and takes one from the next frames to the previous ones, so two are tinted.
void BM_StepOnWithOnionSkin(benchmark::State& state) {
  HomeScreen& screen = onionSkinEditor(true, 40);
  const int before = screen.onionSkin().renders();
  int step = 0;
  for (auto _ : state) {
    screen.frames().onFrameSelected((5 + step) % 40);
    screen.canvasViewport()->repaint();
    ++step;
  }
  state.counters["onion_renders_per_switch"] =
      static_cast<double>(screen.onionSkin().renders() - before) / std::max(step, 1);
}
BENCHMARK(BM_StepOnWithOnionSkin)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// The same moves zoomed in to a screen pixel per cell or more, where the neighbours are tinted
// cell by cell and the ground laid at one pixel per cell.
void BM_StepOnWithOnionSkinZoomedIn(benchmark::State& state) {
  HomeScreen& screen = onionSkinEditor(true, 40);
  ZoomPanView* view = screen.canvasViewport();
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  const double zoom = 4.0;
  view->zoomAround(centre, zoom);
  const int before = screen.onionSkin().renders();
  int step = 0;
  for (auto _ : state) {
    screen.frames().onFrameSelected((5 + step) % 40);
    view->repaint();
    ++step;
  }
  state.counters["onion_renders_per_switch"] =
      static_cast<double>(screen.onionSkin().renders() - before) / std::max(step, 1);
  view->zoomAround(centre, 1 / zoom);
}
BENCHMARK(BM_StepOnWithOnionSkinZoomedIn)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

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
