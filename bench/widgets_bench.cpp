// The colour picker's slider: a 300 x 24 row with a 16-high owner-painted gradient track, shown
// on the off-screen platform. A thumb move must repaint in well under 4 ms and must not draw the
// track again; a new track (the hue moved, so the saturation and lightness tracks change) is
// drawn once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

#include "app/theme/theme.h"
#include "app/widgets/slider.h"
#include "qt_bench.h"

namespace mosalint {
namespace {

using bench::sendMouse;

void paintRainbow(QPainter& painter, const QRectF& track) {
  static const QRgb colors[] = {0xFFFF0000, 0xFFFF8000, 0xFFFFFF00, 0xFF80FF00, 0xFF00FF00,
                                0xFF00FF80, 0xFF00FFFF, 0xFF0080FF, 0xFF0000FF, 0xFF8000FF,
                                0xFFFF00FF, 0xFFFF0080, 0xFFFF0000};
  QLinearGradient gradient(track.topLeft(), track.topRight());
  for (int i = 0; i < 13; ++i)
    gradient.setColorAt(i / 12.0, QColor::fromRgba(colors[i]));
  painter.fillRect(track, gradient);
}

struct PickerRow {
  Theme theme = Theme::standard();
  QWidget window;
  Slider* slider;

  PickerRow() : slider(new Slider(theme, &window)) {
    slider->setRange(0, 360);
    slider->setTrackHeight(16);
    slider->setOverlayRadius(16);
    slider->setTrack(paintRainbow, 1);
    slider->setGeometry(24, 24, 300, 24);
    window.resize(348, 72);
    window.show();
    bench::settle(4);
  }
};

PickerRow& row() {
  static PickerRow& made = bench::keepUntilExit(std::make_unique<PickerRow>());
  return made;
}

// One drag step: the move event, the new value and signal, and the repaint of the region it
// dirtied, flushed to the window.
void BM_SliderThumbDragStepToRepaint(benchmark::State& state) {
  Slider* slider = row().slider;
  sendMouse(slider, QEvent::MouseButtonPress, QPointF(150, 12), Qt::LeftButton);
  const int paintsBefore = slider->trackPaintCount();
  int step = 0;
  for (auto _ : state) {
    const qreal x = 20 + (step * 7) % 260;
    sendMouse(slider, QEvent::MouseMove, QPointF(x, 12), Qt::LeftButton);
    QApplication::processEvents();
    ++step;
  }
  sendMouse(slider, QEvent::MouseButtonRelease, QPointF(150, 12), Qt::NoButton);
  state.counters["track_redraws"] = slider->trackPaintCount() - paintsBefore;
}
BENCHMARK(BM_SliderThumbDragStepToRepaint)->Apply(bench::repeatedRealTime<benchmark::kMicrosecond>);

// The whole slider painted at once (the worst case of a thumb move).
void BM_SliderFullRepaint(benchmark::State& state) {
  Slider* slider = row().slider;
  int step = 0;
  for (auto _ : state) {
    slider->setValue((step * 13) % 360);
    slider->repaint();
    ++step;
  }
}
BENCHMARK(BM_SliderFullRepaint)->Apply(bench::repeatedRealTime<benchmark::kMicrosecond>);

// A new track picture each time (the hue changed), then the repaint.
void BM_SliderNewTrackRepaint(benchmark::State& state) {
  Slider* slider = row().slider;
  std::uint64_t version = 100;
  for (auto _ : state) {
    slider->setTrack(paintRainbow, ++version);
    slider->repaint();
  }
}
BENCHMARK(BM_SliderNewTrackRepaint)->Apply(bench::repeatedRealTime<benchmark::kMicrosecond>);

}  // namespace
}  // namespace mosalint
