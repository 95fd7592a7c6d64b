// The canvas's view in the main window as the program starts it: shown once its first frame is
// ready, with a file named on the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/panels/info_bar.h"
#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"
#include "host/main_window.h"
#include "support/canvas_view_checks.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"
#include "window_dialogs.h"

namespace mosalint {
namespace {

TEST(MainWindowViewTest, AfterTheLoadErrorOfAFileNamedAtStartTheBlankGridIsFitted) {
  const QTemporaryDir folder;
  AppServices services{std::make_shared<ScriptedFileDialogs>(), std::make_shared<ScriptedAppInfo>(),
                       std::make_shared<ScriptedUrlOpener>()};
  services.recoveryFolder = folder.filePath("recovery");
  MainApp app({folder.filePath("missing.json").toStdString()}, services);
  app.configure(*qApp);
  // As the program starts its window: made hidden, shown once the first frame is ready.
  MainWindow window(app);
  ASSERT_TRUE(window.createNative());
  window.showWhenFirstFrameReady();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  HomeScreen& screen = *window.homeScreen();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.file().isBusy(); }, 5000));
  testing::settle();
  ASSERT_NE(testing::openDialogIn(&window), nullptr) << "the load error";
  testing::answerDialogIn(&window, "OK");

  EXPECT_TRUE(testing::showsTheFit(screen));
  EXPECT_TRUE(testing::showsOnlyTheCanvas(screen));
  EXPECT_EQ(screen.infoBar()->zoomLabelText(), InfoBar::zoomText(screen.canvasMetrics().fitScale));
}

}  // namespace
}  // namespace mosalint
