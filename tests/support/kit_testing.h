#pragma once

// Helpers for tests of the widget kit and the panels: windows built like the editor's, shown and
// active; clicks routed the way the window system routes them; a timer ended through its own
// event; paint counting.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/virtual_strip.h"
#include "support/widget_events.h"

namespace mosalint::testing {

/// The one theme of the tests; widgets keep a reference to it.
inline const Theme& testTheme() {
  static const Theme theme = Theme::standard();
  return theme;
}

/// Shows window at size, waits until the window system shows it and makes it the active window,
/// so focus and shortcuts behave as on a desktop.
inline void showActive(QWidget& window, QSize size = QSize(800, 600)) {
  window.resize(size);
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  settle();
}

/// Fills window with a screen, the owner of dialogs as the editor's screen is, and returns it.
inline QWidget* addScreen(QWidget& window) {
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* screen = new QWidget;
  layout->addWidget(screen);
  return screen;
}

/// A window laid out like the editor's, for where the keyboard goes: a button first in the focus
/// chain (as the top bar's are), then a screen whose focus holder (its focus proxy) is a canvas,
/// with a field beside it. Not yet shown.
struct FocusWindow {
  QWidget window;
  IconButton* topButton = new IconButton(testTheme(), "add", 20, "New Canvas");
  QWidget* screen = new QWidget;
  QWidget* canvas = new QWidget;
  QLineEdit* field = new QLineEdit;

  FocusWindow() {
    auto* column = new QVBoxLayout(&window);
    topButton->setFocusPolicy(Qt::TabFocus);
    column->addWidget(topButton);
    column->addWidget(screen, 1);
    auto* screenColumn = new QVBoxLayout(screen);
    canvas->setFocusPolicy(Qt::StrongFocus);
    screenColumn->addWidget(canvas, 1);
    screenColumn->addWidget(field);
    screen->setFocusProxy(canvas);
  }
};

/// A left click at a point of target, as press and release events sent to it.
inline void clickAt(QWidget* target, QPointF position) {
  press(target, position);
  release(target, position);
}

inline void click(QWidget* target) {
  clickAt(target, QRectF(target->rect()).center());
}

/// A left click at a point of a shown window, delivered by the window system to whatever widget
/// lies on top there.
inline void clickInWindow(QWidget* window, QPoint position) {
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, position);
  settle();
}

/// A left click on the middle of a shown widget, delivered through its window as a user's is:
/// whatever lies on top there gets it.
inline void clickOn(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->isVisible());
  QWidget* window = widget->window();
  clickInWindow(window, widget->mapTo(window, widget->rect().center()));
}

/// A key typed into a shown window: shortcuts first, then the focused widget.
inline void typeKey(QWidget* window, Qt::Key key,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window->windowHandle(), key, modifiers);
  settle();
}

/// Runs a running timer's timeout now, as its own timer event would.
inline void endTimer(QTimer& timer) {
  ASSERT_TRUE(timer.isActive());
  QTimerEvent event(timer.timerId());
  QCoreApplication::sendEvent(&timer, &event);
}

/// Deletes the objects whose deleteLater() has been called.
inline void runDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The dialog's action or content button with this label, or null.
inline QAbstractButton* buttonLabelled(ModalDialog* dialog, const QString& label) {
  for (auto* button : dialog->surface()->findChildren<QAbstractButton*>()) {
    if (button->text() == label) return button;
  }
  return nullptr;
}

/// The newest open dialog of a type over window (dialogs are children of the window; the kit's
/// widgets carry no meta-object of their own, so findChildren cannot tell them apart), or null.
template <typename Dialog = ModalDialog>
Dialog* openDialog(const QWidget* window) {
  Dialog* found = nullptr;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (auto* dialog = dynamic_cast<Dialog*>(child); dialog && dialog->isOpen()) found = dialog;
  }
  return found;
}

/// True when item, shown in strip's row, lies in view whole and clear of the fades that show.
inline bool wholeInView(const VirtualStrip& strip, const QWidget* item) {
  if (!item || !item->isVisible()) return false;
  const QRect box(item->mapTo(strip.viewport(), QPoint(0, 0)), item->size());
  const int start = strip.fadesAtStart() ? VirtualStrip::kFadeLength : 0;
  const int end = strip.viewport()->width() - (strip.fadesAtEnd() ? VirtualStrip::kFadeLength : 0);
  return box.left() >= start && box.right() < end;
}

/// Counts paint events of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count() const { return m_count; }
  void reset() { m_count = 0; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++m_count;
    return false;
  }

 private:
  int m_count = 0;
};

}  // namespace mosalint::testing
