#pragma once

#include <QAccessible>

namespace mosalint {

/// Makes every Widget (a kit class or one derived from it) answer assistive technology with
/// Interface, made from the widget when first asked for. Installed once, however often it is
/// called: widgets call it from their constructors.
template <typename Widget, typename Interface>
void installAccessibleInterface() {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
      if (auto* widget = dynamic_cast<Widget*>(object)) return new Interface(widget);
      return nullptr;
    });
    return true;
  }();
  (void)installed;
}

}  // namespace mosalint
