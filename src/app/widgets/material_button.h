#pragma once

// The base of the kit's buttons: a QAbstractButton (click, Space, tooltips, disabled handling)
// that also activates on Enter, tracks hover, and knows whether its focus came from the keyboard,
// so subclasses only paint. Subclasses paint from the theme given to the constructor, which must
// outlive the button.
#include <QAbstractButton>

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
  const Theme& m_theme;
  bool m_hovered = false;
  bool m_focusVisible = false;
};

}  // namespace mosalint
