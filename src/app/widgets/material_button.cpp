#include "app/widgets/material_button.h"

#include <QKeyEvent>

#include "app/widgets/accessible_factory.h"
#include "app/widgets/material_button_accessible.h"
#include "app/widgets/material_paint.h"

namespace mosalint {

MaterialButton::MaterialButton(const Theme& theme, QWidget* parent)
    : QAbstractButton(parent), m_theme(theme) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  installAccessibleInterface<MaterialButton, MaterialButtonAccessible>();
}

qreal MaterialButton::stateOpacity() const {
  if (!isEnabled()) return 0.0;
  return material::stateLayerOpacity(m_hovered, isDown(), hasVisibleFocus());
}

void MaterialButton::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void MaterialButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void MaterialButton::focusInEvent(QFocusEvent* event) {
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      m_focusVisible = true;
      break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
      // Focus coming back (after another window or a dialog over this one) keeps the look it had.
      break;
    default:
      m_focusVisible = false;
  }
  QAbstractButton::focusInEvent(event);
}

void MaterialButton::focusOutEvent(QFocusEvent* event) {
  // The ring shows only with focus; the flag is kept for focus that comes back.
  QAbstractButton::focusOutEvent(event);
}

bool MaterialButton::takesEnter(const QKeyEvent* key) const {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_pressedByEnter &&
         hasVisibleFocus();
}

void MaterialButton::keyPressEvent(QKeyEvent* event) {
  if (takesEnter(event)) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Space) m_focusVisible = true;
  QAbstractButton::keyPressEvent(event);
}

bool MaterialButton::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // A button whose ring shows takes Enter and Return itself, before any shortcut bound to them.
    if (takesEnter(static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
  }
  // An icon-only button is named by its tooltip for screen readers, also when the tooltip
  // changes (play and pause).
  if (event->type() == QEvent::ToolTipChange && text().isEmpty()) setAccessibleName(toolTip());
  return QAbstractButton::event(event);
}

void MaterialButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // A disabled widget gets no leave event, so it would keep its hover look after coming back.
    if (!isEnabled()) m_hovered = false;
    update();
  }
  QAbstractButton::changeEvent(event);
}

}  // namespace mosalint
