#pragma once

// What a widget gives assistive technology, read the way a screen reader's bridge reads it.
#include <QAccessible>
#include <QObject>
#include <QString>

namespace mosalint::testing {

/// The accessible interface of object; Qt owns it.
inline QAccessibleInterface* accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}
inline QString accessibleName(QObject* object) {
  QAccessibleInterface* face = accessible(object);
  return face ? face->text(QAccessible::Name) : QString();
}

}  // namespace mosalint::testing
