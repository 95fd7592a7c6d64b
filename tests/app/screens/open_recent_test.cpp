// "Open Recent" as a user meets it: files opened and saved through the top bar join the list,
// the More menu opens it, a file that has gone shows as such and goes when chosen, and the
// desktop is told of each file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"
#include "app/widgets/popup_menu.h"
#include "support/editor_harness.h"
#include "support/file_helpers.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::settle;

class OpenRecentTest : public testing::EditorHarness {
 protected:
  OpenRecentTest()
      : EditorHarness(QSize(1280, 720), QString(), std::make_shared<SettingsStore>(),
                      [this](const QString& path) { m_toldDesktop << path; }) {}

  QString path(const QString& name) const { return m_folder.filePath(name); }

  /// Saves the document as name through the top bar and the save dialog.
  void saveAs(const QString& name) {
    pressButton(CommandId::SaveProject);
    ASSERT_TRUE(m_dialogs->answer(path(name)));
    waitForFiles();
  }
  /// Loads name through the top bar and the open dialog.
  void load(const QString& name) {
    pressButton(CommandId::LoadProject);
    ASSERT_TRUE(m_dialogs->answer(path(name)));
    waitForFiles();
  }
  /// Opens the More menu and chooses "Open Recent" by clicks; the recent files' menu, or null.
  PopupMenu* openRecentMenu() {
    clickOn(m_screen.topBar()->moreButton());
    PopupMenu* more = m_screen.topBar()->openMenu();
    EXPECT_NE(more, nullptr);
    if (!more) return nullptr;
    const auto& entries = more->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].label == QStringLiteral("Open Recent")) {
        if (!entries[i].enabled) {
          more->dismiss();
          settle();
          return nullptr;
        }
        testing::clickInWindow(&m_screen, more->entryRect(static_cast<int>(i)).center());
        return m_screen.recent().menu();
      }
    }
    ADD_FAILURE() << "no Open Recent in the More menu";
    return nullptr;
  }
  QStringList labels(const PopupMenu* menu) const {
    QStringList shown;
    for (const PopupMenu::Entry& entry : menu->entries())
      shown << entry.label;
    return shown;
  }

  QTemporaryDir m_folder;
  QStringList m_toldDesktop;
};

TEST_F(OpenRecentTest, FilesSavedAndOpenedAreListedNewestFirst) {
  EXPECT_EQ(openRecentMenu(), nullptr) << "nothing to open yet: the entry is disabled";
  saveAs(QStringLiteral("one.mosalint.json"));
  saveAs(QStringLiteral("two.mosalint.json"));
  load(QStringLiteral("one.mosalint.json"));
  EXPECT_EQ(snack(), "Loaded: one.mosalint.json");

  PopupMenu* menu = openRecentMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(labels(menu), (QStringList{"one.mosalint.json", "two.mosalint.json"}));
  EXPECT_EQ(menu->entries()[0].icon, "description");
  EXPECT_EQ(m_toldDesktop, (QStringList{path("one.mosalint.json"), path("two.mosalint.json"),
                                        path("one.mosalint.json")}));

  // Choosing one loads it as Load Project would.
  testing::clickInWindow(&m_screen, menu->entryRect(1).center());
  waitForFiles();
  EXPECT_EQ(snack(), "Loaded: two.mosalint.json");
  EXPECT_EQ(m_toldDesktop.last(), path("two.mosalint.json"));
  menu = openRecentMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(labels(menu), (QStringList{"two.mosalint.json", "one.mosalint.json"}));
  menu->dismiss();
  settle();
}

TEST_F(OpenRecentTest, AFileThatHasGoneIsShownAsSuchAndRemovedWhenChosen) {
  saveAs(QStringLiteral("gone.mosalint.json"));
  saveAs(QStringLiteral("kept.mosalint.json"));
  ASSERT_TRUE(QFile::remove(path("gone.mosalint.json")));

  PopupMenu* menu = openRecentMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(labels(menu), (QStringList{"kept.mosalint.json", "gone.mosalint.json (not found)"}));
  EXPECT_EQ(menu->entries()[1].icon, "error_outline");
  const std::uint64_t before = state().document().document().framesRevision();
  testing::clickInWindow(&m_screen, menu->entryRect(1).center());
  EXPECT_EQ(snack(), "Not found, removed from Open Recent: gone.mosalint.json");
  EXPECT_EQ(state().document().document().framesRevision(), before) << "nothing was loaded";
  EXPECT_EQ(m_dialogs->pendingCount(), 0);

  menu = openRecentMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(labels(menu), (QStringList{"kept.mosalint.json"}));
  menu->dismiss();
  settle();
  EXPECT_EQ(m_screen.settings().value(settings::recentProjects),
            (QStringList{path("kept.mosalint.json")}));
}

// A file that is there but refused keeps its place: the load-error dialog says why.
TEST_F(OpenRecentTest, ARefusedFileShowsItsLoadErrorAndStaysListed) {
  saveAs(QStringLiteral("broken.mosalint.json"));
  testing::writeFile(path("broken.mosalint.json"), "{ not json");
  PopupMenu* menu = openRecentMenu();
  ASSERT_NE(menu, nullptr);
  testing::clickInWindow(&m_screen, menu->entryRect(0).center());
  waitForFiles();
  EXPECT_NE(openDialog(), nullptr) << "the load-error dialog";
  EXPECT_EQ(m_screen.settings().value(settings::recentProjects),
            (QStringList{path("broken.mosalint.json")}));
}

// From the keyboard: Tab to More, Return, Down to "Open Recent", Return, and the recent files'
// menu has the keyboard on its first entry.
TEST_F(OpenRecentTest, TheKeyboardReachesTheRecentFiles) {
  saveAs(QStringLiteral("one.mosalint.json"));
  m_screen.topBar()->moreButton()->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Return);
  PopupMenu* more = m_screen.topBar()->openMenu();
  ASSERT_NE(more, nullptr);
  while (more->entries()[static_cast<std::size_t>(more->currentIndex())].label != "Open Recent")
    key(Qt::Key_Down);
  key(Qt::Key_Return);
  PopupMenu* menu = m_screen.recent().menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->currentIndex(), 0);
  key(Qt::Key_Return);
  waitForFiles();
  EXPECT_EQ(snack(), "Loaded: one.mosalint.json");
}

}  // namespace
}  // namespace mosalint
