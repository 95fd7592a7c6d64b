// The colour picker open over a 1280 x 720 editor showing a 2048 x 2048 grid, on the off-screen
// platform. One drag step is the mouse move, the new value, the dialog's update (preview, code,
// tracks when the hue moved) and the repaint it asks for, flushed to the window. The target is
// 4 ms per step; a thumb-only step must draw no track again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <memory>

#include "app/dialogs/color_picker_dialog.h"
#include "app/screens/home_screen.h"
#include "app/widgets/slider.h"
#include "bench_scene.h"
#include "core/model/animation_data.h"

namespace mosalint {
namespace {

using bench::sendMouse;

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

struct Scene {
  bench::ShownEditor editor;
  QPointer<ColorPickerDialog> picker;
  PaintCounter previewPaints;

  Scene() {
    HomeScreen& screen = editor.screen;
    screen.replaceDocument(Document(AnimationData::empty(2048, 2048)));
    screen.colors().chooseColor(0xFF3A7BD5);
    bench::settle();
    picker = screen.colors().openColorPicker();
    picker->preview()->installEventFilter(&previewPaints);
    bench::settle();
  }
};

Scene& scene() {
  static Scene& made = bench::keepUntilExit(std::make_unique<Scene>());
  return made;
}

int trackPaints(const ColorPickerDialog& picker) {
  return picker.hueSlider()->trackPaintCount() + picker.saturationSlider()->trackPaintCount() +
         picker.lightnessSlider()->trackPaintCount();
}

void dragSteps(benchmark::State& state, Slider* slider) {
  Scene& s = scene();
  const QPointF start = slider->thumbCentre(slider->value());
  sendMouse(slider, QEvent::MouseButtonPress, start, Qt::LeftButton);
  QApplication::processEvents();
  const int tracksBefore = trackPaints(*s.picker);
  const int previewBefore = s.previewPaints.count;
  const QRectF track = slider->trackRect();
  int step = 0;
  for (auto _ : state) {
    // Back and forth along the track, a few units per event as a hand drags.
    const int position = step % 120;
    const qreal x = track.left() + 20 + 2 * (position < 60 ? position : 120 - position);
    sendMouse(slider, QEvent::MouseMove, QPointF(x, start.y()), Qt::LeftButton);
    QApplication::processEvents();
    ++step;
  }
  sendMouse(slider, QEvent::MouseButtonRelease, start, Qt::NoButton);
  QApplication::processEvents();
  state.counters["track_redraws_per_step"] =
      benchmark::Counter(trackPaints(*s.picker) - tracksBefore, benchmark::Counter::kAvgIterations);
  state.counters["preview_paints_per_step"] =
      benchmark::Counter(s.previewPaints.count - previewBefore, benchmark::Counter::kAvgIterations);
}

// Saturation: only the thumb, the preview and the code change.
void BM_PickerSaturationDragStepToRepaint(benchmark::State& state) {
  dragSteps(state, scene().picker->saturationSlider());
}
BENCHMARK(BM_PickerSaturationDragStepToRepaint)
    ->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// Hue: the saturation and lightness tracks are drawn again with the new hue.
void BM_PickerHueDragStepToRepaint(benchmark::State& state) {
  dragSteps(state, scene().picker->hueSlider());
}
BENCHMARK(BM_PickerHueDragStepToRepaint)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

}  // namespace
}  // namespace mosalint
