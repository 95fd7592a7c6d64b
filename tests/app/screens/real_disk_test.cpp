// Saving, and keeping the recovery copy, where the disk refuses, for real: a folder that cannot be
// written and a full disk. The full disk, and the read-only folder when running as root (who may
// write anywhere), need file systems of their own, which tests/app/real_disk_test.sh mounts in a
// private namespace and names in MOSALINT_TEST_FULL_DIR and MOSALINT_TEST_READONLY_DIR (the
// read-only one holding two copies that ended editors left in "recovery"); without them those
// cases skip.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../../host/window_dialogs.h"
#include "app/panels/top_bar.h"
#include "app/screens/home_screen.h"
#include "app/screens/recovery_keeper.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/snack_bar.h"
#include "interchange/recovery_store.h"
#include "support/kit_testing.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"

namespace mosalint {
namespace {

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The message names the file and then the reason, whatever the system calls it.
void expectReason(const QString& message, const QString& start) {
  EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
  EXPECT_GT(message.size(), start.size() + 2) << message.toStdString();
}

class RealDiskTest : public ::testing::Test {
 protected:
  RealDiskTest()
      : m_screen(testing::testTheme(), AppServices{m_dialogs, std::make_shared<ScriptedAppInfo>(),
                                                   std::make_shared<ScriptedUrlOpener>()}) {
    testing::showActive(m_screen, QSize(1000, 700));
  }

  // A document whose file and picture are both larger than the small file system, changed and
  // not saved.
  void paintALot() {
    PixelData cells(256, 256);
    for (int i = 0; i < cells.cellCount(); ++i)
      cells.pixels()[static_cast<std::size_t>(i)] = 0xFF000000u | (i * 2654435761u >> 8);
    std::vector<AnimationFrame> frames;
    frames.emplace_back("Frame 1", std::move(cells));
    m_screen.replaceDocument(Document(AnimationData(256, 256, 8, std::move(frames))));
    m_screen.state().document().markUnsaved();
  }

  // Saves (or exports) to path and returns the snack message that follows.
  QString saveTo(CommandId button, const QString& path) {
    QWidget* target = m_screen.topBar()->button(button);
    testing::clickInWindow(&m_screen, target->mapTo(&m_screen, target->rect().center()));
    EXPECT_TRUE(m_dialogs->answer(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_screen.file().isBusy(); }, 10000));
    testing::settle();
    return m_screen.snackBar()->text();
  }

  void expectRefused(const QString& folder) {
    const QString old = QDir(folder).filePath("old.json");
    const QByteArray before = contentOf(old);
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    paintALot();

    expectReason(saveTo(CommandId::SaveProject, old), "Save error: Cannot write \"" + old + "\": ");
    EXPECT_TRUE(m_screen.state().document().hasUnsavedChanges());
    const QString frame = QDir(folder).filePath("frame.png");
    expectReason(saveTo(CommandId::ExportPng, QDir(folder).filePath("frame")),
                 "Export error: Cannot write \"" + frame + "\": ");

    EXPECT_EQ(contentOf(old), before) << "the old file is untouched";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), entries) << "nothing left behind";
  }

  std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
  HomeScreen m_screen;
};

TEST_F(RealDiskTest, AFolderThatCannotBeWrittenEndsInTheErrorAndKeepsTheOldFile) {
  const QString mounted = qEnvironmentVariable("MOSALINT_TEST_READONLY_DIR");
  if (!mounted.isEmpty()) {
    expectRefused(mounted);
    return;
  }
  QTemporaryDir scratch;
  const QString folder = scratch.filePath("locked");
  ASSERT_TRUE(QDir().mkdir(folder));
  QFile old(QDir(folder).filePath("old.json"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("{\"the\": \"old project\"}");
  old.close();
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  QFile probe(QDir(folder).filePath("probe"));
  if (probe.open(QIODevice::WriteOnly)) {
    probe.remove();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GTEST_SKIP() << "permissions do not stop this user; real_disk_test.sh mounts a read-only one";
  }
  expectRefused(folder);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(RealDiskTest, AFullDiskEndsInTheErrorAndKeepsTheOldFile) {
  const QString full = qEnvironmentVariable("MOSALINT_TEST_FULL_DIR");
  if (full.isEmpty()) GTEST_SKIP() << "needs the small file system of real_disk_test.sh";
  QFile old(QDir(full).filePath("old.json"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("{\"the\": \"old project\"}");
  old.close();
  expectRefused(full);
}

class RecoveryRealDiskTest : public ::testing::Test {
 protected:
  // The editor, keeping its copies in folder, shown, and what it offers at start offered.
  void start(const QString& folder) {
    AppServices services{m_dialogs, std::make_shared<ScriptedAppInfo>(),
                         std::make_shared<ScriptedUrlOpener>()};
    services.recoveryFolder = folder;
    m_screen = std::make_unique<HomeScreen>(testing::testTheme(), services);
    testing::showActive(*m_screen, QSize(1000, 700));
    m_screen->recovery().offerAtStart([](bool) {});
    testing::settle();
  }
  QString snack() {
    return m_screen->snackBar()->isShowing() ? m_screen->snackBar()->text() : QString();
  }
  void endSnack() {
    testing::endTimer(m_screen->snackBar()->timer());
    testing::settle();
  }
  // A change, and the end of the interval that writes its copy.
  void changeAndWrite(int column) {
    m_screen->edit().onStrokeStart(Cell{column, 0});
    m_screen->edit().onCellTap(Cell{column, 0});
    m_screen->edit().onStrokeEnd();
    RecoveryKeeper& keeper = *m_screen->recovery().keeper();
    ASSERT_TRUE(keeper.timer().isActive());
    testing::endTimer(keeper.timer());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keeper.isWriting(); }, 10000));
    testing::settle();
  }
  QString answer(const QString& label) {
    const QString title =
        testing::openDialogIn(m_screen.get()) != nullptr
            ? testing::openDialogIn(m_screen.get())->findChild<QLabel*>("dialogTitle")->text()
            : QString();
    testing::answerDialogIn(m_screen.get(), label);
    return title;
  }

  std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
  std::unique_ptr<HomeScreen> m_screen;
};

TEST_F(RecoveryRealDiskTest, InAReadOnlyFolderTheCopiesAreOfferedAndTheUserIsToldOnce) {
  const QString mounted = qEnvironmentVariable("MOSALINT_TEST_READONLY_DIR");
  if (mounted.isEmpty()) GTEST_SKIP() << "needs the read-only file system of real_disk_test.sh";
  const QString folder = mounted + "/recovery";
  const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
  start(folder);
  // Beside a lock of garbage, then beside the lock of an editor that has gone.
  EXPECT_EQ(answer("Discard"), "Recover unsaved work?");
  EXPECT_EQ(answer("Recover"), "Recover unsaved work?");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_screen->file().isBusy(); }, 10000));
  testing::settle();
  EXPECT_EQ(snack(), "Recovered unsaved work");
  EXPECT_EQ(m_screen->state().document().animation().width(), 2);
  endSnack();

  changeAndWrite(0);
  expectReason(snack(), "Unsaved work cannot be kept for recovery: Cannot lock \"" + folder +
                            "/20250102-030405-1-0.lock\": ");
  endSnack();
  changeAndWrite(1);
  EXPECT_EQ(snack(), "") << "told once";
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), files);
}

TEST_F(RecoveryRealDiskTest, OnAFullDiskThePreviousCopyStaysAndTheUserIsToldOnce) {
  const QString full = qEnvironmentVariable("MOSALINT_TEST_FULL_DIR");
  if (full.isEmpty()) GTEST_SKIP() << "needs the small file system of real_disk_test.sh";
  const QString folder = full + "/recovery";
  start(folder);
  changeAndWrite(0);
  EXPECT_EQ(snack(), "") << "written while there is room";
  const QString copy = m_screen->recovery().store()->ownProjectPath();
  const QByteArray written = contentOf(copy);
  ASSERT_GT(written.size(), 100);

  // Another file takes the room left.
  QFile filler(QDir(full).filePath("filler"));
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  while (filler.write(QByteArray(16 * 1024, 'x')) > 0) {
  }
  changeAndWrite(1);
  expectReason(snack(),
               "Unsaved work cannot be kept for recovery: Cannot write \"" + copy + "\": ");
  EXPECT_EQ(contentOf(copy), written) << "the previous copy stays as it was";
  endSnack();
  changeAndWrite(2);
  EXPECT_EQ(snack(), "") << "told once";

  // Room for the other cases.
  m_screen.reset();
  filler.remove();
  QDir(folder).removeRecursively();
}

}  // namespace
}  // namespace mosalint
