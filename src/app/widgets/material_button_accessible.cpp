/*
 * Answers accessibility queries from the button's current state, and leaves to QAccessibleWidget
 * what it does not handle itself.
 */
#include "app/widgets/material_button_accessible.h"

#include <QAbstractButton>

namespace mosalint {

MaterialButtonAccessible::MaterialButtonAccessible(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QAbstractButton* MaterialButtonAccessible::button() const {
  // The cast holds because the constructor accepts nothing but a QAbstractButton.
  return static_cast<QAbstractButton*>(widget());
}

QAccessible::Role MaterialButtonAccessible::role() const {
  return button()->isCheckable() ? QAccessible::RadioButton : QAccessible::Button;
}

QString MaterialButtonAccessible::text(QAccessible::Text type) const {
  // An accessible name set on the button wins over its label.
  if (type == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
  return QAccessibleWidget::text(type);
}

QAccessible::State MaterialButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.pressed = button()->isDown();
  if (button()->isCheckable()) {
    state.checkable = true;
    state.checked = button()->isChecked();
  }
  return state;
}

QStringList MaterialButtonAccessible::actionNames() const {
  QStringList names;
  if (button()->isEnabled()) names << pressAction();
  return names << QAccessibleWidget::actionNames();
}

void MaterialButtonAccessible::doAction(const QString& actionName) {
  if (actionName == pressAction()) {
    // Checked again because the button may have been disabled since the action names were read; a
    // refused press still ends here and does not reach the base class.
    if (button()->isEnabled()) button()->click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

}  // namespace mosalint
