#pragma once

// A layer over its host (the editor screen) while a file is read or written. From the moment it
// begins it takes every pointer, wheel, touch and key event meant for what lies under it, so
// nothing reaches the document; it stays invisible for the first 200 ms, so quick work causes no
// flicker, and then shows a progress overlay with its text and percentage. Work that can be
// cancelled is cancelled by Escape from the start, and by the overlay's "Cancel" once shown.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "app/widgets/cover_layer.h"

namespace mosalint {

class ProgressOverlay;
class Theme;

class BusyLayer : public CoverLayer {
 public:
  static constexpr int kOverlayDelayMs = 200;
  /// How often the shown overlay reads the progress again.
  static constexpr int kRefreshMs = 100;

  /// Hidden until begin; theme must outlive the layer.
  BusyLayer(const Theme& theme, QWidget* host);

  /// Covers the host and takes the keyboard at once; text ("Loading…") and progress() (0 to 1,
  /// read on the UI thread) appear 200 ms later. cancel, when not empty, runs on Escape and on
  /// "Cancel". A begin while busy replaces text, progress and cancel.
  void begin(const QString& text, std::function<double()> progress,
             std::function<void()> cancel = {});
  /// Uncovers the host and gives the keyboard back to where it was, or else to the host's focus
  /// holder (its focus proxy).
  void end();
  bool isBusy() const { return m_busy; }

  /// The text the overlay shows for a progress: "Loading…" at 0, "Loading… 42%" later.
  static QString progressText(const QString& text, double progress);

  ProgressOverlay* overlay() const { return m_overlay; }
  /// Ends the 200 ms (tests run it through its own event).
  QTimer& delayTimer() { return m_delay; }
  QTimer& refreshTimer() { return m_refresh; }

 protected:
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showOverlay();
  void refresh();
  QRect plateRect() const;

  const Theme& m_theme;
  ProgressOverlay* m_overlay;
  QTimer m_delay;
  QTimer m_refresh;
  QString m_text;
  std::function<double()> m_progress;
  std::function<void()> m_cancel;
  QPointer<QWidget> m_previousFocus;
  bool m_busy = false;
};

}  // namespace mosalint
