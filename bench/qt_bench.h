#pragma once

// Shared by the benchmarks of widgets: real mouse events sent to a widget, and the objects their
// cases share. qt_bench_main.cpp gives them a QApplication on the off-screen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace mosalint::bench {

/// A left-button press, move or release at position; buttons are those held after the event.
inline void sendMouse(QWidget* target, QEvent::Type type, QPointF position,
                      Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, position, target->mapToGlobal(position), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

/// Turns of the event loop, for what a change asked for (layouts, repaints, deferred work) to
/// happen before a case measures.
inline void settle(int turns = 5) {
  for (int i = 0; i < turns; ++i)
    QApplication::processEvents();
}

/// How the cases of widgets are measured: by the wall clock (a repaint ends in the window
/// system), five times, reporting only the aggregates.
/// `BENCHMARK(BM_Case)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);`
template <benchmark::TimeUnit unit>
void repeatedRealTime(benchmark::internal::Benchmark* measured) {
  measured->Unit(unit)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

/// Holds object until the last benchmark has run; qt_bench_main.cpp then destroys what it holds,
/// newest first, while the QApplication still exists.
void keep(std::shared_ptr<void> object);

/// An object the cases of one program share, made on first use (after the QApplication exists):
/// `static Scene& scene = keepUntilExit(std::make_unique<Scene>());`. A function-local static
/// holding a widget would instead be destroyed after main() returns, when the QApplication is
/// gone, and crash the program at exit.
template <typename T>
T& keepUntilExit(std::unique_ptr<T> object) {
  T& kept = *object;
  keep(std::shared_ptr<void>(std::move(object)));
  return kept;
}

}  // namespace mosalint::bench
