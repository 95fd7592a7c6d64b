// Closing the main window with unsaved work goes through the unsaved-changes question, and "Save"
// closes it only once the file has been written; a load in progress is cancelled, not waited for.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/snack_bar.h"
#include "host/main_window.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"
#include "window_dialogs.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
// A named pipe that no writer opens, or whose writer writes nothing, holds a load for ever:
// closing the window cancels the read instead of waiting for it.
class MainWindowCloseDuringALoadTest : public MainWindowCloseTest {
 protected:
  ~MainWindowCloseDuringALoadTest() override {
    // A writer that comes and goes ends a read still waiting on the pipe, so that a failing
    // test ends.
    const int writer = ::open(QFile::encodeName(m_pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    m_window.reset();
  }

  // A load of the pipe, waiting for its writer.
  void startLoad() {
    if (!QFile::exists(m_pipe)) {
      ASSERT_EQ(::mkfifo(QFile::encodeName(m_pipe).constData(), 0600), 0);
    }
    screen().file().loadFile(m_pipe, "pipe.json");
    settle();
    ASSERT_TRUE(screen().file().isBusy());
  }

  // The document is the one shown before the load.
  void expectDocumentKept(std::uint64_t revision, bool unsaved) {
    EXPECT_EQ(screen().state().document().document().revision(), revision);
    EXPECT_EQ(screen().state().document().hasUnsavedChanges(), unsaved);
  }

  // Long enough that only a read that is never cancelled reaches it.
  static constexpr int kNeverMs = 10000;
  QString m_pipe = m_folder.filePath("pipe.json");
};

TEST_F(MainWindowCloseDuringALoadTest, WithNothingUnsavedTheWindowClosesWithoutWaiting) {
  const std::uint64_t revision = screen().state().document().document().revision();
  startLoad();
  EXPECT_FALSE(m_window->close()) << "the read ends first";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->isVisible(); }, kNeverMs));
  EXPECT_FALSE(screen().file().isBusy());
  EXPECT_EQ(openDialog(), nullptr) << "no load error";
  expectDocumentKept(revision, false);
}

TEST_F(MainWindowCloseDuringALoadTest, WithUnsavedWorkTheQuestionComesWithoutWaiting) {
  makeUnsaved();
  const std::uint64_t revision = screen().state().document().document().revision();
  startLoad();
  EXPECT_FALSE(m_window->close());
  ASSERT_TRUE(QTest::qWaitFor([&] { return openDialog() != nullptr; }, kNeverMs));
  EXPECT_EQ(openDialog()->findChild<QLabel*>("dialogTitle")->text(), "Unsaved Changes");
  EXPECT_FALSE(screen().file().isBusy());
  answer("Cancel");
  EXPECT_TRUE(m_window->isVisible());
  expectDocumentKept(revision, true);

  startLoad();
  m_window->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return openDialog() != nullptr; }, kNeverMs));
  answer("Discard");
  EXPECT_FALSE(m_window->isVisible());
}

TEST_F(MainWindowCloseDuringALoadTest, DeletingTheWindowEndsTheRead) {
  startLoad();
  std::atomic<bool> deleted = false;
  std::atomic<bool> helped = false;
  // Lets the read go on (as a writer that comes and goes) should deleting the window wait on it.
  std::thread watchdog([&] {
    for (int waited = 0; !deleted && waited < kNeverMs; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (!deleted) {
      helped = true;
      const int writer = ::open(QFile::encodeName(m_pipe).constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  m_window.reset();
  deleted = true;
  watchdog.join();
  EXPECT_FALSE(helped) << "deleting the window waited on the pipe";
}
#endif

}  // namespace
}  // namespace mosalint
