/*
 * Runs the recent files list on a real settings file in a temporary folder. The list keeps its
 * paths in the store it is given, so the tests fill it through add() and remove() or by writing
 * the stored value directly. They then compare what entries() returns, order included.
 */
#include "app/settings/recent_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"
#include "support/file_helpers.h"

namespace mosalint {
namespace {

QStringList pathsOf(const RecentFiles& recent) {
  QStringList paths;
  for (const RecentFiles::Entry& entry : recent.entries())
    paths << entry.path;
  return paths;
}

class RecentFilesTest : public ::testing::Test {
 protected:
  QString file(const QString& name) const { return m_folder.filePath(name); }

  // The order of these members matters: the store's path comes from the folder, and the list is
  // built on the store.
  QTemporaryDir m_folder;
  SettingsStore m_store{m_folder.filePath(QStringLiteral("settings.ini"))};
  RecentFiles m_recent{m_store};
};

TEST_F(RecentFilesTest, NewestFirstEachOnceAndTenAtMost) {
  EXPECT_TRUE(m_recent.isEmpty());
  for (int i = 0; i < 12; ++i)
    m_recent.add(file(QStringLiteral("f%1.json").arg(i)));
  QStringList expected;
  // Twelve files were added, f0 to f11; with room for ten, the oldest two, f0 and f1, have dropped
  // out.
  for (int i = 11; i >= 2; --i)
    expected << file(QStringLiteral("f%1.json").arg(i));
  EXPECT_EQ(pathsOf(m_recent), expected);

  // Opened again: moved to the front, not added twice; a path spelt otherwise is the same file.
  m_recent.add(m_folder.path() + QStringLiteral("/sub/../f5.json"));
  expected.removeAll(file("f5.json"));
  expected.prepend(file("f5.json"));
  EXPECT_EQ(pathsOf(m_recent), expected);

  m_recent.remove(file("f9.json"));
  expected.removeAll(file("f9.json"));
  EXPECT_EQ(pathsOf(m_recent), expected);

  // The next run reads the same list.
  SettingsStore next(file("settings.ini"));
  EXPECT_EQ(pathsOf(RecentFiles(next)), expected);
}

TEST_F(RecentFilesTest, AFileThatHasGoneIsShownAsSuch) {
  testing::writeFile(file("kept.mosalint.json"), "{}");
  testing::writeFile(file("gone.mosalint.json"), "{}");
  m_recent.add(file("gone.mosalint.json"));
  m_recent.add(file("kept.mosalint.json"));
  // Deleted only after it was added: the entry keeps its place in the list and just its exists
  // flag turns false.
  ASSERT_TRUE(QFile::remove(file("gone.mosalint.json")));
  const std::vector<RecentFiles::Entry> entries = m_recent.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name(), "kept.mosalint.json");
  EXPECT_TRUE(entries[0].exists);
  EXPECT_EQ(entries[1].name(), "gone.mosalint.json");
  EXPECT_FALSE(entries[1].exists);
}

// A list edited by hand or damaged: what is no absolute path goes, repeats go, and only ten stay.
TEST_F(RecentFilesTest, AStoredListKeepsOnlyAbsolutePathsOnce) {
  QStringList stored{QString(), QStringLiteral("relative.json"), file("a.json"), file("a.json"),
                     file("./b.json")};
  for (int i = 0; i < 15; ++i)
    stored << file(QStringLiteral("n%1.json").arg(i));
  // m_recent was built before this write, so entries() has to reflect the store as it is now. The
  // empty and relative paths and the second a.json go, "./b.json" becomes b.json, and n0 to n7
  // fill the remaining eight places.
  m_store.setValue(settings::recentProjects, stored);
  const QStringList paths = pathsOf(m_recent);
  ASSERT_EQ(paths.size(), RecentFiles::kMaxEntries);
  EXPECT_EQ(paths[0], file("a.json"));
  EXPECT_EQ(paths[1], file("b.json"));
  EXPECT_EQ(paths[2], file("n0.json"));
}

}  // namespace
}  // namespace mosalint
