#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include "host/win32/host_platform.h"
#include "app/screens/window_title.h"

namespace mosalint {

class HomeScreen;
class MainApp;
class SettingsStore;

/// The one top-level window: titled as the editor screen says (its file, a mark for unsaved work,
/// "mosalint"; "mosalint" alone at first), at (10, 10) with a client area of 1280 x 720
/// device-independent units, holding the editor screen over its whole client area. On Windows the
/// host platform then makes 1280 x 720 the outer size, frame included, scaled for the monitor.
/// Where the window was and how large when it last closed (and whether maximised) is remembered,
/// and a window that would open out of reach of every screen opens at the first place instead.
class MainWindow : public QWidget {
 public:
  static constexpr const char* kTitle = kWindowTitle;
  static constexpr int kX = 10;
  static constexpr int kY = 10;
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  explicit MainWindow(const MainApp& app, QWidget* parent = nullptr);

  /// Whether a window at geometry can be reached on screens (their available areas): a strip
  /// across its top, where the title bar is, shows at least 100 x 20 on one of them.
  static bool isReachable(const QRect& geometry, const QList<QRect>& screens);
  /// Where the host platform places the window first (Windows): the first place, or the
  /// remembered one as an outer frame in 96-DPI units.
  WindowFrame startFrame() const;

  /// Creates the native window, still hidden; false when the window system refuses it.
  bool createNative();

  /// Shows the window once its first frame (the view fitted in it) has been laid out off-screen
  /// and the work scheduled for after that frame has run, so it never appears half built.
  void showWhenFirstFrameReady();

  HomeScreen* homeScreen() const { return m_homeScreen; }

 protected:
  /// Closing with unsaved changes asks first, as leaving the editor does; the window closes once
  /// the answer allows it (for "Save": once the file has been written). A file being read is
  /// cancelled first, so a read that waits on a pipe does not keep the window.
  void closeEvent(QCloseEvent* event) override;

 private:
  void restorePlacement();
  void rememberPlacement();

  SettingsStore& m_settings;
  HomeScreen* m_homeScreen;
  bool m_leaving = false;
  bool m_placed = false;
  bool m_maximized = false;
};

}  // namespace mosalint
