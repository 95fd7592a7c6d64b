#include "app/settings/settings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/settings/setting_keys.h"
#include "support/file_helpers.h"

namespace mosalint {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  QString path() const { return m_folder.filePath(QStringLiteral("Mosalint/settings.ini")); }

  QTemporaryDir m_folder;
};

// What one run remembers, the next run reads: every type the editor keeps.
TEST_F(SettingsStoreTest, WhatIsWrittenIsReadBackByTheNextRun) {
  const QStringList recent{QStringLiteral("/home/a/b c.mosalint.json"),
                           QStringLiteral("/tmp/x,y.json")};
  const QRect placed(-40, 25, 900, 700);
  {
    SettingsStore store(path());
    EXPECT_TRUE(store.problem().isEmpty());
    store.setValue(settings::sidebarCollapsed, true);
    store.setValue(settings::framePanelShown, false);
    store.setValue(settings::interfaceScale, 150);
    store.setValue(settings::checkerColor1, std::uint32_t{0x80123456});
    store.setValue(settings::checkerColor2, std::uint32_t{0xFF000000});
    store.setValue(settings::recentProjects, recent);
    store.setValue(settings::windowGeometry, placed);
    store.setValue(settings::lastFolder(QStringLiteral("png")), QStringLiteral("/srv/exports"));
  }
  ASSERT_TRUE(QFile::exists(path()));
  SettingsStore next(path());
  EXPECT_TRUE(next.problem().isEmpty());
  EXPECT_TRUE(next.value(settings::sidebarCollapsed));
  EXPECT_FALSE(next.value(settings::framePanelShown));
  EXPECT_EQ(next.value(settings::interfaceScale), 150);
  EXPECT_EQ(next.value(settings::checkerColor1), 0x80123456u);
  EXPECT_EQ(next.value(settings::checkerColor2), 0xFF000000u);
  EXPECT_EQ(next.value(settings::recentProjects), recent);
  EXPECT_EQ(next.value(settings::windowGeometry), placed);
  EXPECT_EQ(next.value(settings::lastFolder(QStringLiteral("png"))),
            QStringLiteral("/srv/exports"));
  EXPECT_EQ(next.value(settings::lastFolder(QStringLiteral("project"))), QString())
      << "each kind of file has its own folder";
}

// A first start: no file, every setting its fallback, which is the editor's start-up state.
TEST_F(SettingsStoreTest, AFirstStartReadsTheFallbacks) {
  SettingsStore store(path());
  EXPECT_TRUE(store.problem().isEmpty());
  EXPECT_FALSE(store.value(settings::sidebarCollapsed));
  EXPECT_TRUE(store.value(settings::framePanelShown));
  EXPECT_EQ(store.value(settings::interfaceScale), 100);
  EXPECT_EQ(store.value(settings::checkerColor1), kDefaultCheckerColor1);
  EXPECT_EQ(store.value(settings::checkerColor2), kDefaultCheckerColor2);
  EXPECT_TRUE(store.value(settings::recentProjects).isEmpty());
  EXPECT_TRUE(store.value(settings::windowGeometry).isEmpty());
  EXPECT_FALSE(QFile::exists(path())) << "reading writes nothing";
}

// Values a hand edit or a damaged file can hold: each reads as its fallback, and the others in
// the same file still read.
TEST_F(SettingsStoreTest, AValueThatIsNotWhatWasWrittenReadsAsTheFallback) {
  const struct {
    const char* line;
  } cases[] = {
      {"interfaceScale=abc"},         {"interfaceScale=500"}, {"interfaceScale=74"},
      {"interfaceScale=1.5"},         {"interfaceScale="},    {"interfaceScale=150, 175"},
      {"interfaceScale=99999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    testing::writeFile(m_folder.filePath("case.ini"),
                       QByteArray("[view]\n") + c.line +
                           "\nsidebarCollapsed=true\n[canvas]\ncheckerColor1=#FF00FF00\n");
    SettingsStore store(m_folder.filePath("case.ini"));
    EXPECT_EQ(store.value(settings::interfaceScale), 100);
    EXPECT_TRUE(store.value(settings::sidebarCollapsed)) << "the good values still read";
    EXPECT_EQ(store.value(settings::checkerColor1), 0xFF00FF00u);
  }
  const struct {
    const char* file;
  } others[] = {
      {"[view]\nsidebarCollapsed=maybe\nframePanelShown=1\n"},
      {"[canvas]\ncheckerColor1=red\ncheckerColor2=#FFF\n"},
      {"[window]\ngeometry=10 20 30\n"},
      {"[window]\ngeometry=10 20 50 40\n"},
      {"[window]\ngeometry=10 20 x 40\n"},
      {"[window]\ngeometry=@Rect(0 0 800 600)\n"},
  };
  for (const auto& c : others) {
    SCOPED_TRACE(c.file);
    testing::writeFile(m_folder.filePath("other.ini"), c.file);
    SettingsStore store(m_folder.filePath("other.ini"));
    EXPECT_FALSE(store.value(settings::sidebarCollapsed));
    EXPECT_TRUE(store.value(settings::framePanelShown));
    EXPECT_EQ(store.value(settings::checkerColor1), kDefaultCheckerColor1);
    EXPECT_EQ(store.value(settings::checkerColor2), kDefaultCheckerColor2);
    EXPECT_TRUE(store.value(settings::windowGeometry).isEmpty());
  }
}

// Bytes that are no settings file at all: the editor starts with the defaults, keeps the old
// file beside for the user, says so, and remembers from then on in a new file.
TEST_F(SettingsStoreTest, AGarbageFileIsSetAsideAndTheDefaultsAreUsed) {
  QByteArray garbage;
  for (int i = 0; i < 4096; ++i)
    garbage.append(static_cast<char>((i * 131 + 7) % 256));
  garbage.append("\n[view\nsidebarCollapsed=true\n\xff\xfe");
  // Binary bytes; a file cut in the middle of a character; a file of zeros (a crash while the
  // system wrote it).
  const QByteArray cases[] = {garbage, QByteArray("[view]\nsidebarCollapsed=true\n\xC3\x28\n"),
                              QByteArray(512, '\0')};
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.left(40).toHex().toStdString());
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile::remove(path());
    testing::writeFile(path(), bytes);
    {
      SettingsStore store(path());
      EXPECT_FALSE(store.value(settings::sidebarCollapsed));
      EXPECT_EQ(store.value(settings::interfaceScale), 100);
      EXPECT_TRUE(store.problem().contains(QStringLiteral("defaults")))
          << store.problem().toStdString();
      EXPECT_EQ(testing::contents(path() + QStringLiteral(".unreadable")), bytes)
          << "the old file is kept";
      store.setValue(settings::interfaceScale, 125);
    }
    SettingsStore next(path());
    EXPECT_TRUE(next.problem().isEmpty()) << next.problem().toStdString();
    EXPECT_EQ(next.value(settings::interfaceScale), 125) << "remembered again after the damage";
  }
}

// A settings file that cannot be opened (here a folder in its place): the editor runs with the
// settings in memory and says why nothing is remembered.
TEST_F(SettingsStoreTest, AFileThatCannotBeOpenedLeavesTheSettingsInMemory) {
  ASSERT_TRUE(QDir().mkpath(path()));
  SettingsStore store(path());
  EXPECT_FALSE(store.problem().isEmpty());
  EXPECT_TRUE(store.problem().contains(QStringLiteral("not a file")))
      << store.problem().toStdString();
  EXPECT_TRUE(store.value(settings::framePanelShown));
  store.setValue(settings::framePanelShown, false);
  EXPECT_FALSE(store.value(settings::framePanelShown)) << "kept for this run";
  EXPECT_TRUE(QFileInfo(path()).isDir()) << "the folder is left alone";
}

TEST_F(SettingsStoreTest, SettingsInMemoryWriteNothingAndForgetOnRemove) {
  SettingsStore store;
  EXPECT_TRUE(store.filePath().isEmpty());
  store.setValue(settings::interfaceScale, 175);
  EXPECT_EQ(store.value(settings::interfaceScale), 175);
  store.remove(settings::interfaceScale.key);
  EXPECT_EQ(store.value(settings::interfaceScale), 100);
  EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_F(SettingsStoreTest, TheUsersFileIsInTheConfigurationFolder) {
  // The tests' own folder (tests/app/qt_test_main.cpp), never the user's.
#ifndef Q_OS_WIN
  EXPECT_EQ(SettingsStore::userFilePath(),
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Mosalint/settings.ini"));
#endif
  EXPECT_TRUE(SettingsStore::userFilePath().endsWith(QStringLiteral("/Mosalint/settings.ini")));
}

}  // namespace
}  // namespace mosalint
