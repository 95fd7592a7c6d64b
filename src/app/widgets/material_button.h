#pragma once

// The base of the kit's buttons: a QAbstractButton (click, Space, tooltips, disabled handling)
// that tracks hover and knows whether its focus came from the keyboard, so subclasses only paint.
// Enter presses the button only while its focus ring shows: a button focused by a click leaves
// Enter to what holds it (a dialog presses its default action). Subclasses paint from the theme
// given to the constructor, which must outlive the button.
#include <QAbstractButton>

class QKeyEvent;

namespace mosalint {

class Theme;

class MaterialButton : public QAbstractButton {
 public:
  const Theme& theme() const { return m_theme; }

  bool isHovered() const { return m_hovered; }
  /// Focused by Tab, Shift+Tab or a shortcut: the focus ring shows.
  bool hasVisibleFocus() const { return hasFocus() && m_focusVisible; }
  /// The state layer's opacity for the current hover, press and focus.
  qreal stateOpacity() const;
  /// Whether Enter presses the focused button (its ring showing); true unless set. Selection
  /// controls (chips, segments) pass Enter on, so in a form it confirms rather than re-selects.
  void setPressedByEnter(bool pressed) { m_pressedByEnter = pressed; }
  bool isPressedByEnter() const { return m_pressedByEnter; }

 protected:
  MaterialButton(const Theme& theme, QWidget* parent);

  bool event(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool takesEnter(const QKeyEvent* key) const;

  const Theme& m_theme;
  bool m_hovered = false;
  bool m_focusVisible = false;
  bool m_pressedByEnter = true;
};

}  // namespace mosalint
