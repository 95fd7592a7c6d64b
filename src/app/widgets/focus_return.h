#pragma once

class QWidget;

namespace mosalint {

/// Where the keyboard goes back to in window when something over it ends (an in-window dialog, a
/// busy layer, a file dialog): previous, when it can still take focus, else the nearest focus
/// holder named around `around` (the focus proxy of `around` or of a widget around it), so focus
/// never falls through to the window's first button. Widgets inside `leaving` (the dialog that
/// ends) do not count. Null when nothing fits.
QWidget* focusReturnTarget(QWidget* window, QWidget* previous, QWidget* around,
                           const QWidget* leaving = nullptr);

}  // namespace mosalint
