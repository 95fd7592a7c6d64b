#pragma once

// A Material modal dialog laid over its owner's window: a scrim covering the whole window and a
// rounded surface in the middle holding an optional icon, a title, the content and the action
// buttons at the right. While open it holds the keyboard: it takes focus, Tab cycles inside it,
// clicks outside the surface land on the scrim, and no shortcut of the window fires. Dialogs
// stack: the newest is on top and gives focus back to the one below when it ends.
//
// Enter presses the default action (the filled button unless set) from anywhere in the
// dialog, except on another action whose focus ring shows. The first focus is on the default
// action, with its ring showing, so the keyboard never starts on an action that throws work away.
//
// A dialog ends once, by an action, Escape or a click on the scrim; it then hides, gives focus
// back to where it was (or, when that widget has gone, to the focus holder its owner names: the
// focus proxy of the owner or of a widget around it), and deletes itself. If its owner is deleted
// first, the dialog ends without calling anything. ResultDialog<T> adds a typed result.
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string_view>

#include "app/widgets/cover_layer.h"

class QAbstractButton;
class QLabel;
class QScrollArea;

namespace mosalint {

class IconView;
class Theme;

class ModalDialog : public CoverLayer {
 public:
  enum class ButtonKind { Text, Filled };

  static constexpr int kCornerRadius = 28;
  static constexpr qreal kScrimOpacity = 0.32;
  static constexpr int kPadding = 24;
  static constexpr int kMinWidth = 280;
  static constexpr int kMaxWidth = 560;
  /// The surface keeps this far from the window's edges; its content scrolls when it must.
  static constexpr int kWindowMargin = 24;
  static constexpr int kTitleSize = 24;

  /// A dialog over owner's window, not yet shown. owner (the screen, or a widget of a dialog
  /// below) must not be null; theme must outlive the dialog.
  ModalDialog(const Theme& theme, QWidget* owner);
  ~ModalDialog() override;

  void setTitle(const QString& title);
  /// An icon above the title, which is then centred.
  void setIcon(std::string_view name, int size, const QColor& color);
  /// Plain-text content.
  void setText(const QString& text);
  /// A dialog's text as setText shows it: plain, wrapping, in the body font and colour; for
  /// content that holds it with more.
  static QLabel* makeText(const Theme& theme, const QString& text);
  /// The content widget; the dialog owns it. Its size hint (or height for width) sizes the
  /// dialog, between kMinWidth and kMaxWidth wide.
  void setContent(QWidget* content);
  QWidget* content() const { return m_content; }
  /// An action button, added to the right of those before it. onPressed decides what happens,
  /// for example calling dismiss(). The first filled one becomes the default action.
  QAbstractButton* addButton(const QString& label, ButtonKind kind, std::function<void()> onPressed,
                             std::string_view icon = {});
  /// The action Enter presses: the first filled action unless another was set; null for none.
  QAbstractButton* defaultButton() const;
  void setDefaultButton(QAbstractButton* button);
  /// Runs once when the dialog ends, unless its owner has gone.
  void setOnClosed(std::function<void()> onClosed);

  /// Shows the dialog over the window and moves focus into it.
  void open();
  /// Ends the dialog without a result.
  void dismiss();
  /// Opened and not ended.
  bool isOpen() const { return m_open; }
  /// The rounded surface, in the dialog's (the window's) coordinates through geometry().
  QWidget* surface() const { return m_surface; }
  QWidget* owner() const { return m_owner; }
  /// Sizes and centres the surface again, for content whose size changed.
  void relayout();

 protected:
  /// Ends the dialog once: hides it, gives focus back, schedules its deletion and then, when the
  /// owner still exists, runs deliver and the closed callback. Later calls do nothing.
  void finish(std::function<void()> deliver);
  /// What dismiss() delivers: nothing here; a typed result dialog delivers its empty result.
  virtual void deliverNoResult() {}

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void coveredResized() override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class Surface;

  QWidget* firstFocusable(bool forward) const;
  /// Puts the keyboard on the default action, or on the first widget that takes it.
  void focusFirst();
  bool isTopmost() const;
  void keepFocusInside(QWidget* now);
  void abandon();

  const Theme& m_theme;
  QPointer<QWidget> m_owner;
  QPointer<QWidget> m_window;
  QPointer<QWidget> m_previousFocus;
  QWidget* m_surface;
  IconView* m_icon = nullptr;
  QLabel* m_title;
  QScrollArea* m_scroll;
  QWidget* m_content = nullptr;
  QWidget* m_actions;
  QPointer<QAbstractButton> m_defaultButton;
  std::function<void()> m_onClosed;
  QMetaObject::Connection m_focusWatch;
  bool m_open = false;
  bool m_finished = false;
  bool m_pressOnScrim = false;
  bool m_relayoutPending = false;
};

}  // namespace mosalint
