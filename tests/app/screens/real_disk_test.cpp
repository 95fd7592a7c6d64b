// Saving where the disk refuses, for real: a folder that cannot be written and a full disk. The
// full disk, and the read-only folder when running as root (who may write anywhere), need file
// systems of their own, which tests/app/real_disk_test.sh mounts in a private namespace and
// names in MOSALINT_TEST_FULL_DIR and MOSALINT_TEST_READONLY_DIR; without them those cases skip.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/panels/top_bar.h"
#include "app/screens/home_screen.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/snack_bar.h"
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

  // The message names the file and then the reason, whatever the system calls it.
  static void expectReason(const QString& message, const QString& start) {
    EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
    EXPECT_GT(message.size(), start.size() + 2) << message.toStdString();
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

}  // namespace
}  // namespace mosalint
