/*
 * Builds each mouse or wheel event on the stack and sends it straight to the target, without
 * looking for what lies on top there. Handlers have run when a helper returns, but what they
 * queue, repaints included, waits for settle().
 */
#pragma once

// Real input events for widget tests, with sub-pixel positions.
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace mosalint::testing {

// Position is in target's own coordinates; button is the one that changed, buttons those held once
// the event has happened.
inline void sendMouse(QWidget* target, QEvent::Type type, QPointF position, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, position, target->mapToGlobal(position), button, buttons, modifiers);
  QApplication::sendEvent(target, &event);
}

inline void press(QWidget* target, QPointF position, Qt::MouseButton button = Qt::LeftButton) {
  sendMouse(target, QEvent::MouseButtonPress, position, button, button);
}

inline void moveWithButton(QWidget* target, QPointF position,
                           Qt::MouseButton button = Qt::LeftButton) {
  // A move changes no button, so the held one appears only in buttons.
  sendMouse(target, QEvent::MouseMove, position, Qt::NoButton, button);
}

inline void hoverAt(QWidget* target, QPointF position) {
  sendMouse(target, QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton);
}

inline void release(QWidget* target, QPointF position, Qt::MouseButton button = Qt::LeftButton) {
  // The released button is no longer held, so buttons is empty, whereas press() lists its button
  // in both.
  sendMouse(target, QEvent::MouseButtonRelease, position, button, Qt::NoButton);
}

inline void wheel(QWidget* target, QPointF position, int angleDelta,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The angle is in eighths of a degree: 120 is 15 degrees, one notch of a common wheel. The pixel
  // delta stays null.
  QWheelEvent event(position, target->mapToGlobal(position), QPoint(), QPoint(0, angleDelta),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

/// Lets queued calls (the first rebuild, the fit) and repaints run.
inline void settle() {
  // Work done in one pass can queue more for the next; the fixed count ends even if a widget keeps
  // rescheduling itself. Timers not yet due are not waited for.
  for (int i = 0; i < 4; ++i)
    QApplication::processEvents();
}

}  // namespace mosalint::testing
