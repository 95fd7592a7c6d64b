// The main window opens where it last closed, as long as it can be reached there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/screens/main_app.h"
#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"
#include "host/main_window.h"

namespace mosalint {
namespace {

TEST(MainWindowPlacement, AWindowIsReachableWhenItsTopShowsOnAScreen) {
  const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const struct {
    QRect window;
    bool reachable;
  } cases[] = {
      {QRect(10, 10, 1280, 720), true},
      {QRect(2000, 100, 800, 600), true},    // on the second screen
      {QRect(-700, 10, 800, 600), true},     // its right end shows
      {QRect(-750, 10, 800, 600), false},    // only 50 across of it
      {QRect(100, 1070, 800, 600), false},   // its title below the bottom
      {QRect(100, -10, 800, 600), false},    // its title above the top
      {QRect(3300, 100, 800, 600), false},   // right of every screen
      {QRect(1850, 1050, 800, 600), false},  // in the corner between them
      {QRect(100, 100, 800, 600), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.x() << "," << c.window.y());
    EXPECT_EQ(MainWindow::isReachable(c.window, screens), c.reachable);
  }
  EXPECT_FALSE(MainWindow::isReachable(QRect(10, 10, 800, 600), {})) << "no screen at all";
}

class MainWindowPlacementTest : public ::testing::Test {
 protected:
  /// A run of the editor on the settings file.
  std::unique_ptr<MainWindow> start() {
    AppServices services;
    services.settings = std::make_shared<SettingsStore>(m_folder.filePath("settings.ini"));
    m_app = std::make_unique<MainApp>(std::vector<std::string>{}, services);
    m_app->configure(*qApp);
    return std::make_unique<MainWindow>(*m_app);
  }

  QTemporaryDir m_folder;
  std::unique_ptr<MainApp> m_app;
};

TEST_F(MainWindowPlacementTest, TheNextRunOpensWhereTheLastClosed) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect placed(screen.x() + 40, screen.y() + 30, 700, 500);
  {
    std::unique_ptr<MainWindow> first = start();
    EXPECT_EQ(first->geometry(), QRect(10, 10, 1280, 720)) << "a first start";
    first->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    first->setGeometry(placed);
    QApplication::processEvents();
    EXPECT_TRUE(first->close());
  }
  std::unique_ptr<MainWindow> second = start();
  EXPECT_EQ(second->geometry(), placed);
}

TEST_F(MainWindowPlacementTest, APlaceNoScreenReachesOpensAtTheFirstPlace) {
  {
    SettingsStore store(m_folder.filePath("settings.ini"));
    store.setValue(settings::windowGeometry, QRect(-20000, -20000, 800, 600));
  }
  std::unique_ptr<MainWindow> window = start();
  EXPECT_EQ(window->geometry(), QRect(10, 10, 1280, 720));
  EXPECT_EQ(window->startFrame(), (WindowFrame{10, 10, 1280, 720}));
}

}  // namespace
}  // namespace mosalint
