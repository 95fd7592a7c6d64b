/*
 * Presents checkable MaterialButtons to assistive technology as radio buttons. The factory makes
 * the interface, which keeps no state of its own: name, checked flag and actions are read from the
 * button at each query, and a press goes back to it as click().
 */
#include "app/widgets/choice_button_accessible.h"

#include <QAbstractButton>

#include "app/widgets/material_button.h"

namespace mosalint {
namespace {

QAccessibleInterface* choiceButtonFactory(const QString&, QObject* object) {
  // Asked when the interface is first needed, by which time the button is checkable or not.
  auto* button = dynamic_cast<MaterialButton*>(object);
  if (button && button->isCheckable()) return new ChoiceButtonAccessible(button);
  return nullptr;
}

}  // namespace

ChoiceButtonAccessible::ChoiceButtonAccessible(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton) {}

void ChoiceButtonAccessible::install() {
  static const bool installed = [] {
    QAccessible::installFactory(&choiceButtonFactory);
    return true;
  }();
  (void)installed;
}

QAbstractButton* ChoiceButtonAccessible::button() const {
  // The cast holds because the constructor accepts only a QAbstractButton as the widget.
  return static_cast<QAbstractButton*>(widget());
}

QString ChoiceButtonAccessible::text(QAccessible::Text type) const {
  // The label serves as the name only while no accessible name was set; a set one wins through the
  // base class.
  if (type == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
  return QAccessibleWidget::text(type);
}

QAccessible::State ChoiceButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = true;
  state.checked = button()->isChecked();
  return state;
}

QStringList ChoiceButtonAccessible::actionNames() const {
  QStringList names;
  if (button()->isEnabled()) names << pressAction();
  return names << QAccessibleWidget::actionNames();
}

void ChoiceButtonAccessible::doAction(const QString& actionName) {
  if (actionName == pressAction()) {
    // Checked again here, since the button may have been disabled after the action names were
    // read.
    if (button()->isEnabled()) button()->click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

}  // namespace mosalint
