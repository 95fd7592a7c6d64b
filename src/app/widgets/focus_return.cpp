/*
 * Chooses the widget that gets the keyboard back: the previous one if it still qualifies, else the
 * first qualifying holder of a focus proxy on the way up from around. It only picks; setting the
 * focus is left to the caller.
 */
#include "app/widgets/focus_return.h"

#include <QWidget>

namespace mosalint {
namespace {

bool canTakeFocusBack(const QWidget* widget, const QWidget* window, const QWidget* leaving) {
  if (!widget || widget->window() != window || !widget->isVisible() || !widget->isEnabled())
    return false;
  if (leaving && (widget == leaving || leaving->isAncestorOf(widget))) return false;
  return widget->focusPolicy() != Qt::NoFocus || widget->focusProxy();
}

}  // namespace

QWidget* focusReturnTarget(QWidget* window, QWidget* previous, QWidget* around,
                           const QWidget* leaving) {
  if (!window) return nullptr;
  if (canTakeFocusBack(previous, window, leaving)) return previous;
  // The walk ends after window itself, so it cannot climb into a window's own parent.
  for (QWidget* w = around; w; w = w == window ? nullptr : w->parentWidget()) {
    if (w->focusProxy() && canTakeFocusBack(w, window, leaving)) return w;
  }
  return nullptr;
}

}  // namespace mosalint
