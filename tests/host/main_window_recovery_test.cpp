// Crash recovery around the main window: at start the question about a copy an ended editor left
// comes before the file named on the command line, and a normal close leaves no copy behind.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../interchange/ended_editor_lock.h"
#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"
#include "app/screens/recovery_commands.h"
#include "app/screens/recovery_keeper.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/snack_bar.h"
#include "core/project/project.h"
#include "core/project/project_io.h"
#include "host/main_window.h"
#include "interchange/recovery_store.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"
#include "window_dialogs.h"

namespace mosalint {
namespace {

// One layer of width pixels, one row high and all in one ink, so a later check can tell from the
// width alone which project is open. The QFile closes when the function returns, so the bytes are
// on file before an editor started afterwards reads them.
void writeProject(const QString& path, int width, std::uint32_t ink) {
  const Project project(Project::kSavedName, width, 1,
                        {LayerData("Frame 1", true, 1.0, std::vector<std::uint32_t>(width, ink))},
                        {}, {});
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(projectToJson(project)));
}

class MainWindowRecoveryTest : public ::testing::Test {
 protected:
  // The folder has to exist before any editor runs, because leaveEndedCopy writes into it first
  // and QFile does not create missing folders.
  void SetUp() override { QDir().mkpath(recoveryFolder()); }

  QString recoveryFolder() const { return m_folder.filePath("recovery"); }
  QStringList recoveryFiles() const {
    return QDir(recoveryFolder()).entryList(QDir::Files, QDir::Name);
  }

  // A 7 x 1 copy left by an editor that was killed.
  void leaveEndedCopy() {
    // The project and its lock share the stem 20250102-030405-1-0 and differ only in their
    // suffixes; keep the two names in step when changing either.
    writeProject(recoveryFolder() + "/20250102-030405-1-0.mosalint.json", 7, 0xFF00FF00);
    testing::leaveLockOfEndedEditor(recoveryFolder() + "/20250102-030405-1-0.lock");
  }

  // The editor started as `mosalint [file]`, shown.
  void start(std::vector<std::string> arguments) {
    AppServices services{m_dialogs, std::make_shared<ScriptedAppInfo>(),
                         std::make_shared<ScriptedUrlOpener>()};
    // Points recovery into the temporary folder, so a test neither offers nor deletes copies in
    // the user's own application data.
    services.recoveryFolder = recoveryFolder();
    m_app = std::make_unique<MainApp>(std::move(arguments), services);
    m_app->configure(*qApp);
    m_window = std::make_unique<MainWindow>(*m_app);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    settle();
  }

  static void settle() { testing::settle(); }
  HomeScreen& screen() { return *m_window->homeScreen(); }
  // Empty unless the bar is showing, so the text of a message that has already gone cannot satisfy
  // a check.
  QString snack() { return screen().snackBar()->isShowing() ? screen().snackBar()->text() : ""; }
  void waitForFiles() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen().file().isBusy(); }, 10000));
    settle();
  }

  ModalDialog* openDialog() const { return testing::openDialogIn(m_window.get()); }
  // With no dialog open this is a null string, so a title check fails with a readable message
  // instead of dereferencing a null pointer.
  QString openDialogTitle() const {
    ModalDialog* dialog = openDialog();
    return dialog ? dialog->findChild<QLabel*>("dialogTitle")->text() : QString();
  }
  // A click on one of the open dialog's buttons.
  void answer(const QString& label) { testing::answerDialogIn(m_window.get(), label); }

  // Members are destroyed in reverse order: the window goes before the app it was built on, and
  // the folder is removed last, after everything that may still use files in it.
  QTemporaryDir m_folder;
  std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
  std::unique_ptr<MainApp> m_app;
  std::unique_ptr<MainWindow> m_window;
};

// The widths tell the documents apart: 16 is the blank one, 7 the copy, 3 the named file. The
// width is still 16 while the question is open, which shows that neither project has been loaded
// yet. After "Discard" it is 3, and both the copy and its lock must be gone.
TEST_F(MainWindowRecoveryTest, TheFileNamedAtStartOpensOnceTheCopyIsDiscarded) {
  leaveEndedCopy();
  writeProject(m_folder.filePath("red.json"), 3, 0xFFFF0000);
  start({m_folder.filePath("red.json").toStdString()});
  EXPECT_EQ(openDialogTitle(), "Recover unsaved work?") << "asked first";
  EXPECT_EQ(screen().state().document().animation().width(), 16) << "over the blank document";
  answer("Discard");
  waitForFiles();
  EXPECT_EQ(snack(), "Loaded: red.json");
  EXPECT_EQ(screen().state().document().animation().width(), 3);
  EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(", ").toStdString();
}

TEST_F(MainWindowRecoveryTest, RecoveredWorkIsNotReplacedByTheFileNamedAtStart) {
  leaveEndedCopy();
  writeProject(m_folder.filePath("red.json"), 3, 0xFFFF0000);
  start({m_folder.filePath("red.json").toStdString()});
  answer("Recover");
  waitForFiles();
  settle();
  EXPECT_EQ(screen().state().document().animation().width(), 7);
  // Column 6 is the last of the copy's 7 pixels, so its ink shows that the row came back to its
  // end.
  EXPECT_EQ(screen().state().document().animation().frame(0).cel(0)->getPixel(6, 0),
            0xFF00FF00u);
  EXPECT_TRUE(screen().state().document().hasUnsavedChanges());
  EXPECT_EQ(snack(), "Recovered unsaved work; not opened: red.json");
  EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(MainWindowRecoveryTest, ANormalCloseLeavesNoCopyAndACloseWithUnsavedWorkAsksFirst) {
  start({});
  EXPECT_EQ(openDialog(), nullptr) << "nothing to offer";
  screen().edit().onStrokeStart(Cell{1, 1});
  screen().edit().onCellTap(Cell{1, 1});
  screen().edit().onStrokeEnd();
  RecoveryKeeper& keeper = *screen().recovery().keeper();
  ASSERT_TRUE(keeper.timer().isActive());
  // The timer is sent its own timeout event, so the test need not wait out the interval. QTimer
  // reacts only to an event carrying its own id, hence the check above that it is active.
  QTimerEvent interval(keeper.timer().timerId());
  QCoreApplication::sendEvent(&keeper.timer(), &interval);
  // The write can outlast the event that started it, so the files are counted only once the keeper
  // has finished.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !keeper.isWriting(); }, 10000));
  settle();
  ASSERT_EQ(recoveryFiles().size(), 3u) << recoveryFiles().join(", ").toStdString();

  EXPECT_FALSE(m_window->close());
  EXPECT_EQ(openDialogTitle(), "Unsaved Changes");
  answer("Discard");
  EXPECT_FALSE(m_window->isVisible());
  // The window is destroyed before the folder is looked at again, so the check covers what remains
  // after the whole shutdown.
  m_window.reset();
  EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(", ").toStdString();
}

TEST(MainAppRecoveryTest, CopiesGoToTheUsersApplicationDataFolder) {
  MainApp app;
  app.configure(*qApp);
  EXPECT_EQ(RecoveryCommands::standardFolder(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/recovery");
  // The comparison above would also hold if the application name were missing from both sides;
  // this check catches that. The name is set by configure, which therefore has to run first.
  EXPECT_TRUE(RecoveryCommands::standardFolder().contains("Mosalint"));
  MainWindow window(app);
  EXPECT_EQ(window.homeScreen()->recovery().store()->folder(), RecoveryCommands::standardFolder());
}

}  // namespace
}  // namespace mosalint
