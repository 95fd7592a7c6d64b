/*
 * Checks the main window's title, its first geometry and the delayed way it is first shown, and
 * the arguments and locale kept by the app behind it. The window tests build a MainApp, configure
 * it on the running QApplication and only then build a MainWindow on it, with the app declared
 * first so that it outlives the window. What the window shows is compared with what its home
 * screen reports.
 */
#include "host/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"
#include "app/views/zoom_pan_view.h"

namespace mosalint {
namespace {

TEST(MainWindowTest, TitledAsTheEditorScreenSaysAndMarksUnsavedWork) {
  MainApp app;
  app.configure(*qApp);
  MainWindow window(app);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The canvas may still be null when the window is exposed, so the click below has to wait for
  // it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.homeScreen()->canvas() != nullptr; }, 2000));
  EXPECT_EQ(window.windowTitle(), "mosalint");
  // A pencil tap in the middle of the fitted canvas.
  QWidget* canvas = window.homeScreen()->canvasViewport();
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, canvas->rect().center());
  EXPECT_TRUE(window.homeScreen()->state().document().hasUnsavedChanges());
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Untitled \u2022 \u2014 mosalint"));
  EXPECT_EQ(window.windowTitle(), window.homeScreen()->windowTitle());
  // Closing asks about the unsaved work first; leave without it.
  window.homeScreen()->state().document().markSaved();
}

TEST(MainWindowTest, TitledAndPlacedAtTenTenWithTheEditorFillingIt) {
  MainApp app;
  app.configure(*qApp);
  MainWindow window(app);
  EXPECT_EQ(window.windowTitle(), "mosalint");
  EXPECT_EQ(window.pos(), QPoint(10, 10));
  EXPECT_EQ(window.size(), QSize(1280, 720));
  // Zero and QWIDGETSIZE_MAX are Qt's defaults, meaning that the window sets no limit on resizing.
  EXPECT_EQ(window.minimumSize(), QSize(0, 0));
  EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.homeScreen()->geometry(), window.rect());
  window.resize(700, 300);
  QApplication::processEvents();
  EXPECT_EQ(window.homeScreen()->geometry(), window.rect());
}

// Counts Show events and notes the view's zoom at the moment the window first shows.
class ShowWatcher : public QObject {
 public:
  explicit ShowWatcher(MainWindow& window) : m_window(window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    // An event filter runs before the window handles the event, so the zoom is taken before the
    // window reacts to being shown. Later Show events are counted but leave the noted zoom alone.
    if (event->type() == QEvent::Show && ++m_shows == 1) {
      m_zoomAtShow = m_window.homeScreen()->state().view().transform().scale();
    }
    // False passes the event on; true would keep it from the window.
    return false;
  }
  int m_shows = 0;
  double m_zoomAtShow = 0;

 private:
  MainWindow& m_window;
};

TEST(MainWindowTest, ShownOnlyOnceItsFirstFrameIsReady) {
  MainApp app;
  app.configure(*qApp);
  MainWindow window(app);
  ShowWatcher watcher(window);
  ASSERT_TRUE(window.createNative());
  EXPECT_FALSE(window.isVisible());
  window.showWhenFirstFrameReady();
  EXPECT_FALSE(window.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 2000));
  EXPECT_EQ(watcher.m_shows, 1);
  // The fit that follows the first frame has run before the window appeared.
  const double fit = window.homeScreen()->canvasMetrics().fitScale;
  // The watcher's zoom starts at 0, so without this check two zeros would pass as equal below.
  EXPECT_GT(fit, 0);
  EXPECT_DOUBLE_EQ(watcher.m_zoomAtShow, fit);
}

TEST(MainAppTest, KeepsItsArgumentsAndSetsTheLocale) {
  MainApp app({"--flag", "\xC3\xA4 b"});
  EXPECT_EQ(app.arguments(), (std::vector<std::string>{"--flag", "\xC3\xA4 b"}));
  app.configure(*qApp);
  EXPECT_EQ(QLocale().language(), QLocale::English);
  EXPECT_EQ(QLocale().territory(), QLocale::UnitedStates);
  EXPECT_EQ(QCoreApplication::applicationName(), "Mosalint");
}

}  // namespace
}  // namespace mosalint
