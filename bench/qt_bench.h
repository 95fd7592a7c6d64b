#pragma once

// Shared by the benchmarks of widgets: real mouse events sent to a widget. qt_bench_main.cpp
// gives them a QApplication on the off-screen platform.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace mosalint::bench {

/// A left-button press, move or release at position; buttons are those held after the event.
inline void sendMouse(QWidget* target, QEvent::Type type, QPointF position,
                      Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, position, target->mapToGlobal(position), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace mosalint::bench
