#pragma once

// The editor the benchmarks of the screen measure, and the drag they measure it with.
#include <benchmark/benchmark.h>

#include <QPointF>

#include "app/platform/app_services.h"
#include "app/screens/home_screen.h"
#include "app/theme/theme.h"
#include "app/views/zoom_pan_view.h"
#include "qt_bench.h"

namespace mosalint::bench {

/// The editor as the benchmarks measure it: 1280 x 720, shown, with the theme it is drawn with.
struct ShownEditor {
  Theme theme = Theme::standard();
  HomeScreen screen;

  explicit ShownEditor(const AppServices& services = AppServices::system())
      : screen(theme, services) {
    screen.resize(1280, 720);
    screen.show();
    settle();
  }
};

/// A pencil drag over the canvas from the middle of view: one move each turn of state, over a
/// 200 x 100 raster so that every move reaches new cells, each followed by flush (what carries
/// the move to the screen). Returns the number of moves.
template <typename Flush>
int dragPencil(benchmark::State& state, ZoomPanView* view, Flush flush) {
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  sendMouse(view, QEvent::MouseButtonPress, centre, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    const QPointF position = centre + QPointF((step % 200) - 100, ((step / 200) % 100) - 50);
    sendMouse(view, QEvent::MouseMove, position, Qt::LeftButton);
    flush();
    ++step;
  }
  sendMouse(view, QEvent::MouseButtonRelease, centre, Qt::NoButton);
  return step;
}

}  // namespace mosalint::bench
