#pragma once

#include <QWidget>

namespace mosalint {

class HomeScreen;
class MainApp;

/// The one top-level window: titled "mosalint", at (10, 10) with a client area of 1280 x 720
/// device-independent units, holding the editor screen over its whole client area. On Windows the
/// host platform then makes 1280 x 720 the outer size, frame included, scaled for the monitor.
class MainWindow : public QWidget {
 public:
  static constexpr const char* kTitle = "mosalint";
  static constexpr int kX = 10;
  static constexpr int kY = 10;
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  explicit MainWindow(const MainApp& app, QWidget* parent = nullptr);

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
  HomeScreen* m_homeScreen;
  bool m_leaving = false;
};

}  // namespace mosalint
