/*
 * Keeps a widget's role and selection as dynamic properties on the widget itself and answers
 * accessibility queries from them. setAccessibleRole installs one factory and stores the role,
 * which the factory reads once, when it makes the interface. The selection is read afresh on each
 * state query, so it may change at any time.
 */
#include "app/widgets/accessible_role.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace mosalint {
namespace {

constexpr const char* kRoleProperty = "mosalintAccessibleRole";
constexpr const char* kSelectedProperty = "mosalintAccessibleSelected";

// A widget with the role it was given and, once it was marked selectable, its selection.
class RoleAccessible : public QAccessibleWidget {
 public:
  RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    const QVariant selected = widget()->property(kSelectedProperty);
    if (selected.isValid()) {
      state.selectable = true;
      state.selected = selected.toBool();
    }
    return state;
  }
};

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  // Null passes the object on, so a widget that was given no role keeps the interface Qt would
  // make for it.
  if (!role.isValid()) return nullptr;
  return new RoleAccessible(static_cast<QWidget*>(object),
                            static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
  // Installed factories are asked before Qt's own widget interfaces.
  static const bool installed = [] {
    QAccessible::installFactory(&roleFactory);
    return true;
  }();
  (void)installed;
  widget->setProperty(kRoleProperty, static_cast<int>(role));
}

void setAccessibleSelected(QWidget* widget, bool selected) {
  const QVariant before = widget->property(kSelectedProperty);
  // A first call with false still goes on: an invalid property means not yet selectable, which
  // differs from unselected.
  if (before.isValid() && before.toBool() == selected) return;
  widget->setProperty(kSelectedProperty, selected);
  QAccessible::State changed;
  // This State tells which flags changed, not their new values, so selected is true on a
  // deselection too.
  changed.selected = true;
  QAccessibleStateChangeEvent event(widget, changed);
  QAccessible::updateAccessibility(&event);
}

}  // namespace mosalint
