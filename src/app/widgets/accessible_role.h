#pragma once

// Screen readers see a plain QWidget as a nameless "client" (AT-SPI: "filler"). The kit's
// custom-painted parts that are more than that (the main window, the canvas, a dialog's surface,
// the snack, a frame tile) name their role here, and a selectable one its selection, so that
// assistive technology reads them as what they are. The widget keeps its accessible name and
// description as QWidget has them.
#include <QAccessible>

class QWidget;

namespace mosalint {

/// Gives widget role for assistive technology. Call it before the widget is first shown (its
/// accessible interface is made once, when first asked for).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

/// Marks widget (one given a role) as selectable, and selected or not; assistive technology is
/// told of a change.
void setAccessibleSelected(QWidget* widget, bool selected);

}  // namespace mosalint
