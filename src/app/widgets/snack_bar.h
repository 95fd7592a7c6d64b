#pragma once

// The editor's snack message: a short note floating at the bottom of its host widget (the editor
// screen), or of an area inside it, in the inverse-surface colours, for 4 seconds. A new message
// replaces the one shown and starts the 4 seconds again. Text is always shown as plain text.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace mosalint {

class Theme;

class SnackBar : public QWidget {
 public:
  static constexpr int kDurationMs = 4000;
  static constexpr int kMargin = 12;
  static constexpr int kMaxWidth = 560;
  static constexpr int kMinWidth = 240;

  /// An overlay child of host, hidden until a message comes; theme must outlive it.
  SnackBar(const Theme& theme, QWidget* host);

  /// The snack keeps to the bottom of area, a widget inside the host (the canvas viewport), and
  /// so stays clear of the controls around it (the frame strip and its "Add Frame"); null: the
  /// whole host.
  void setArea(QWidget* area);

  void showMessage(const QString& text);
  /// The message shown, or an empty text when none is.
  QString text() const;
  bool isShowing() const { return !isHidden(); }

  /// The timer that ends the message. Tests end the 4 seconds through it.
  QTimer& timer() { return m_timer; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void dismiss();

  const Theme& m_theme;
  QLabel* m_label;
  QPointer<QWidget> m_area;
  QTimer m_timer;
};

}  // namespace mosalint
