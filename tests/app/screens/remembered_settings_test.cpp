// What the editor remembers between runs, through its real widgets: the panels shown, the
// checkerboard colours and the interface scale are chosen by clicks and keys in one run and shown
// by the next, which reads the same settings file; a first start shows the start-up state.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/dialogs/checker_settings_dialog.h"
#include "app/dialogs/color_picker_dialog.h"
#include "app/dialogs/interface_scale_dialog.h"
#include "app/dialogs/onion_skin_dialog.h"
#include "app/panels/tool_panel.h"
#include "app/panels/top_bar.h"
#include "app/screens/home_screen.h"
#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/slider.h"
#include "app/widgets/small_fab.h"
#include "app/widgets/snack_bar.h"
#include "support/editor_harness.h"
#include "support/file_helpers.h"
#include "support/kit_testing.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::settle;

class RememberedSettingsTest : public ::testing::Test {
 protected:
  QString settingsPath() const { return m_folder.filePath(QStringLiteral("settings.ini")); }

  /// Starts the editor as a new run: its settings read afresh from the file.
  HomeScreen& start() {
    m_screen.reset();
    m_store = std::make_shared<SettingsStore>(settingsPath());
    m_screen = std::make_unique<HomeScreen>(
        testing::testTheme(),
        AppServices{std::make_shared<ScriptedFileDialogs>(), std::make_shared<ScriptedAppInfo>(),
                    std::make_shared<ScriptedUrlOpener>(), QString(), m_store});
    testing::showActive(*m_screen, QSize(1280, 720));
    return *m_screen;
  }

  /// Chooses an entry of the More menu by clicks.
  void chooseFromMore(const QString& label) {
    clickOn(m_screen->topBar()->moreButton());
    testing::clickMenuEntry(*m_screen, m_screen->topBar()->openMenu(), label);
  }

  QTemporaryDir m_folder;
  std::shared_ptr<SettingsStore> m_store;
  std::unique_ptr<HomeScreen> m_screen;
};

TEST_F(RememberedSettingsTest, AFirstStartShowsTheStartUpState) {
  HomeScreen& screen = start();
  EXPECT_FALSE(screen.state().view().sidebarCollapsed());
  EXPECT_NE(screen.framePanel(), nullptr);
  EXPECT_EQ(screen.state().document().colors().checkerColor1(), kDefaultCheckerColor1);
  EXPECT_EQ(screen.state().document().colors().checkerColor2(), kDefaultCheckerColor2);
  EXPECT_FALSE(screen.state().document().hasUnsavedChanges());
  EXPECT_FALSE(screen.snackBar()->isShowing());
}

TEST_F(RememberedSettingsTest, ThePanelsShownAreThoseOfTheLastRun) {
  HomeScreen& first = start();
  clickOn(first.toolPanel()->collapseButton());
  clickOn(first.framePanelToggle());
  ASSERT_TRUE(first.state().view().sidebarCollapsed());
  ASSERT_EQ(first.framePanel(), nullptr);

  HomeScreen& second = start();
  EXPECT_TRUE(second.state().view().sidebarCollapsed());
  EXPECT_TRUE(second.toolPanel()->input().isCollapsed);
  EXPECT_EQ(second.framePanel(), nullptr);
  EXPECT_EQ(second.framePanelToggle()->toolTip(), "Show Frames");

  // Shown again, remembered again.
  clickOn(second.toolPanel()->collapseButton());
  clickOn(second.framePanelToggle());
  HomeScreen& third = start();
  EXPECT_FALSE(third.state().view().sidebarCollapsed());
  EXPECT_NE(third.framePanel(), nullptr);
}

TEST_F(RememberedSettingsTest, TheCheckerboardColoursChosenAreThoseOfTheNextRun) {
  HomeScreen& first = start();
  clickOn(first.topBar()->button(CommandId::CheckerboardSettings));
  auto* dialog = testing::openDialog<CheckerSettingsDialog>(&first);
  ASSERT_NE(dialog, nullptr);
  clickOn(dialog->row(CheckerSettingsDialog::Cell::Dark));
  auto* picker = testing::openDialog<ColorPickerDialog>(&first);
  ASSERT_NE(picker, nullptr);
  picker->codeField()->setFocus(Qt::TabFocusReason);
  picker->codeField()->clear();
  QTest::keyClicks(picker->codeField(), QStringLiteral("#304050"));
  clickOn(testing::buttonLabelled(picker, QStringLiteral("Select")));
  clickOn(testing::buttonLabelled(dialog, QStringLiteral("Done")));
  ASSERT_EQ(first.state().document().colors().checkerColor2(), 0xFF304050u);

  HomeScreen& second = start();
  EXPECT_EQ(second.state().document().colors().checkerColor1(), kDefaultCheckerColor1);
  EXPECT_EQ(second.state().document().colors().checkerColor2(), 0xFF304050u);
  EXPECT_FALSE(second.state().document().hasUnsavedChanges()) << "a remembered setting is no work";
  EXPECT_FALSE(second.state().document().history().canUndo());
}

// The brush and the other tool options, as the keys and the options bar leave them.
TEST_F(RememberedSettingsTest, TheToolOptionsChosenAreThoseOfTheNextRun) {
  HomeScreen& first = start();
  EXPECT_EQ(first.state().tools().options(), ToolOptions{});
  QTest::keyClick(&first, Qt::Key_BracketRight);
  QTest::keyClick(&first, Qt::Key_BracketRight);
  ToolOptions chosen = first.state().tools().options();
  ASSERT_EQ(chosen.brushSize, 3);
  chosen.brushShape = BrushShape::Round;
  chosen.filled = true;
  chosen.mirrorHorizontal = true;
  first.edit().setToolOptions(chosen);

  HomeScreen& second = start();
  EXPECT_EQ(second.state().tools().options(), chosen);
  EXPECT_EQ(second.state().tools().current().options(), chosen) << "the tools work with them";
}

// The scale is chosen in its dialog from the More menu, with the slider's keys; it is kept for
// the next start, which applies it.
TEST_F(RememberedSettingsTest, TheInterfaceScaleIsChosenInItsDialogAndKept) {
  HomeScreen& screen = start();
  chooseFromMore(QStringLiteral("Interface Scale"));
  auto* dialog = testing::openDialog<InterfaceScaleDialog>(&screen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->valueLabel()->text(), "100 %");
  Slider* slider = dialog->slider();
  slider->setFocus(Qt::TabFocusReason);
  const struct {
    Qt::Key key;
    int percent;
  } steps[] = {{Qt::Key_Right, 125}, {Qt::Key_Right, 150}, {Qt::Key_End, 200},
               {Qt::Key_Left, 175},  {Qt::Key_Home, 75},   {Qt::Key_Right, 100},
               {Qt::Key_Right, 125}, {Qt::Key_Right, 150}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.percent);
    testing::typeKey(&screen, step.key);
    EXPECT_EQ(dialog->percent(), step.percent);
    EXPECT_EQ(dialog->valueLabel()->text(), InterfaceScaleDialog::percentText(step.percent));
    EXPECT_EQ(m_store->value(settings::interfaceScale), step.percent);
  }
  clickOn(testing::buttonLabelled(dialog, QStringLiteral("Done")));
  EXPECT_EQ(testing::openDialog<InterfaceScaleDialog>(&screen), nullptr);
  EXPECT_EQ(SettingsStore(settingsPath()).value(settings::interfaceScale), 150);
}

TEST_F(RememberedSettingsTest, TheOnionSkinChosenIsThatOfTheNextRun) {
  HomeScreen& screen = start();
  EXPECT_EQ(screen.state().view().onionSkin(), OnionSkinView{}) << "off, 1 each way, 40 %";
  testing::typeKey(&screen, Qt::Key_F3);
  // The entry lies below the window's edge in a menu this long: the keys reach it.
  clickOn(screen.topBar()->moreButton());
  PopupMenu* menu = screen.topBar()->openMenu();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_Home);
  for (const PopupMenu::Entry& entry : menu->entries()) {
    if (entry.label == QStringLiteral("Onion Skin Settings")) break;
    if (entry.enabled) QTest::keyClick(menu, Qt::Key_Down);
  }
  QTest::keyClick(menu, Qt::Key_Return);
  testing::runDeferredDeletes();
  settle();
  auto* dialog = testing::openDialog<OnionSkinDialog>(&screen);
  ASSERT_NE(dialog, nullptr);
  clickOn(dialog->framesButton()->segment(1));
  dialog->opacitySlider()->setFocus(Qt::TabFocusReason);
  testing::typeKey(&screen, Qt::Key_End);
  EXPECT_EQ(dialog->opacityLabel()->text(), "90 %");
  clickOn(testing::buttonLabelled(dialog, QStringLiteral("Done")));
  settle();

  HomeScreen& next = start();
  EXPECT_EQ(next.state().view().onionSkin(), (OnionSkinView{true, 2, 90}));
  EXPECT_TRUE(next.commands().record(CommandId::ToggleOnionSkin).checked);
}

// A damaged file: the editor starts with the defaults and says what happened.
TEST_F(RememberedSettingsTest, ADamagedSettingsFileStartsWithTheDefaultsAndSaysSo) {
  QByteArray garbage("[view]\nsidebarCollapsed=true\nframePanelShown=false\n");
  for (int i = 0; i < 2048; ++i)
    garbage.append(static_cast<char>(i % 251));
  testing::writeFile(settingsPath(), garbage);
  HomeScreen& screen = start();
  settle();
  // Nothing of the damaged file counts, not even the lines before the damage.
  EXPECT_FALSE(screen.state().view().sidebarCollapsed());
  EXPECT_NE(screen.framePanel(), nullptr);
  ASSERT_FALSE(m_store->problem().isEmpty());
  ASSERT_TRUE(screen.snackBar()->isShowing());
  EXPECT_EQ(screen.snackBar()->text(), m_store->problem());
  EXPECT_FALSE(screen.state().document().hasUnsavedChanges());
}

}  // namespace
}  // namespace mosalint
