// Closing the main window with unsaved work goes through the unsaved-changes question, and "Save"
// closes it only once the file has been written.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../app/platform/held_file.h"
#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/snack_bar.h"
#include "core/project/project.h"
#include "core/project/project_io.h"
#include "host/main_window.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"
#include "window_dialogs.h"

namespace mosalint {
namespace {

class MainWindowCloseTest : public ::testing::Test {
 protected:
  MainWindowCloseTest()
      : m_app({}, AppServices{m_dialogs, std::make_shared<ScriptedAppInfo>(),
                              std::make_shared<ScriptedUrlOpener>()}) {
    m_app.configure(*qApp);
    m_window = std::make_unique<MainWindow>(m_app);
    m_window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    settle();
  }

  static void settle() { testing::settle(); }
  HomeScreen& screen() { return *m_window->homeScreen(); }

  void makeUnsaved() {
    screen().edit().onStrokeStart(Cell{1, 1});
    screen().edit().onCellTap(Cell{1, 1});
    screen().edit().onStrokeEnd();
    ASSERT_TRUE(screen().state().document().hasUnsavedChanges());
  }

  ModalDialog* openDialog() const { return testing::openDialogIn(m_window.get()); }

  // A click on one of the open dialog's buttons.
  void answer(const QString& label) { testing::answerDialogIn(m_window.get(), label); }

  void waitForFiles() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen().file().isBusy(); }, 10000));
    settle();
  }

  std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
  MainApp m_app;
  std::unique_ptr<MainWindow> m_window;
  QTemporaryDir m_folder;
};

TEST_F(MainWindowCloseTest, WithNothingUnsavedTheWindowClosesAtOnce) {
  EXPECT_TRUE(m_window->close());
  EXPECT_FALSE(m_window->isVisible());
  EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(MainWindowCloseTest, CancelKeepsTheWindowAndDiscardClosesIt) {
  makeUnsaved();
  EXPECT_FALSE(m_window->close());
  EXPECT_TRUE(m_window->isVisible());
  ModalDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), "Unsaved Changes");
  EXPECT_FALSE(m_window->close()) << "a second close while asking asks nothing more";
  answer("Cancel");
  EXPECT_TRUE(m_window->isVisible());
  EXPECT_EQ(openDialog(), nullptr);

  m_window->close();
  QTest::keyClick(m_window->windowHandle(), Qt::Key_Escape);
  settle();
  EXPECT_TRUE(m_window->isVisible()) << "closing the question another way is no answer";

  m_window->close();
  answer("Discard");
  EXPECT_FALSE(m_window->isVisible());
  EXPECT_TRUE(screen().state().document().hasUnsavedChanges()) << "nothing was saved";
  EXPECT_EQ(m_dialogs->pendingCount(), 0);
}

TEST_F(MainWindowCloseTest, SaveClosesTheWindowOnlyOnceTheFileIsWritten) {
  makeUnsaved();
  m_window->close();
  answer("Save");
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  EXPECT_EQ(m_dialogs->lastRequest().kind, ScriptedFileDialogs::Request::Kind::Save);
  m_dialogs->answer(std::nullopt);
  settle();
  EXPECT_TRUE(m_window->isVisible()) << "a cancelled save keeps the window";

  m_window->close();
  answer("Save");
  m_dialogs->answer(m_folder.filePath("no such folder/sprite"));
  waitForFiles();
  EXPECT_TRUE(m_window->isVisible()) << "a failed save keeps the window";
  EXPECT_TRUE(screen().snackBar()->text().startsWith("Save error: "));
  EXPECT_TRUE(screen().state().document().hasUnsavedChanges());

  m_window->close();
  answer("Save");
  m_dialogs->answer(m_folder.filePath("sprite"));
  waitForFiles();
  EXPECT_TRUE(QFile::exists(m_folder.filePath("sprite.json")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->isVisible(); }, 2000));
}

#ifndef _WIN32
TEST_F(MainWindowCloseTest, AskingToCloseDuringALoadWaitsForItsEnd) {
  HeldFile held(m_folder.filePath("slow.json"));
  screen().file().loadFile(held.path(), "slow.json");
  settle();
  ASSERT_TRUE(screen().file().isBusy());
  EXPECT_FALSE(m_window->close());
  EXPECT_TRUE(m_window->isVisible());
  const Project project("pixel_art", 2, 2, {LayerData("Frame 1", true, 1.0, {1, 2, 3, 4})}, {}, {});
  held.release(projectToJson(project));
  waitForFiles();
  // The load left nothing unsaved, so the close asked for goes through.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->isVisible(); }, 2000));
  EXPECT_EQ(screen().state().document().animation().width(), 2);
}
#endif

}  // namespace
}  // namespace mosalint
