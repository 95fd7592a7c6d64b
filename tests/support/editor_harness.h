#pragma once

// The real editor screen for tests: shown and active on the off-screen platform, with scripted
// file dialogs, version lookup and URL opener in place of the system's, and the ways a user
// reaches its parts (cells, top-bar buttons, keys, dialogs).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>

#include "app/panels/top_bar.h"
#include "app/screens/home_screen.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/snack_bar.h"
#include "support/kit_testing.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"

namespace mosalint::testing {

/// Clicks the open menu's entry of this label in window (the menu's window), first turning the
/// wheel over the menu until the entry is in its view; a failure when there is no such entry.
inline void clickMenuEntry(QWidget& window, PopupMenu* menu, const QString& label) {
  ASSERT_NE(menu, nullptr);
  const auto& entries = menu->entries();
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const PopupMenu::Entry& e) { return e.label == label; });
  ASSERT_NE(found, entries.end()) << "no entry " << label.toStdString();
  const int index = static_cast<int>(found - entries.begin());
  for (int turn = 0; turn < 100 && !menu->surfaceRect().contains(menu->entryRect(index)); ++turn) {
    const bool below = menu->entryRect(index).top() > menu->surfaceRect().top();
    wheel(menu, QPointF(menu->surfaceRect().center()), below ? -120 : 120);
  }
  ASSERT_TRUE(menu->surfaceRect().contains(menu->entryRect(index))) << label.toStdString();
  clickInWindow(&window, menu->mapTo(&window, menu->entryRect(index).center()));
}

class EditorHarness : public ::testing::Test {
 protected:
  /// The editor at size; recoveryFolder, settings and noteRecentFile as the editor's services
  /// take them (empty: no copies, settings in memory, no desktop list).
  explicit EditorHarness(QSize size = QSize(1280, 720), QString recoveryFolder = {},
                         std::shared_ptr<SettingsStore> settings = {},
                         std::function<void(const QString&)> noteRecentFile = {})
      : m_screen(testTheme(),
                 AppServices{m_dialogs, m_appInfo, m_urlOpener, std::move(recoveryFolder),
                             std::move(settings), std::move(noteRecentFile)}) {
    showActive(m_screen, size);
  }

  HomeScreenState& state() { return m_screen.state(); }
  const HomeScreenState& state() const { return m_screen.state(); }
  ZoomPanView* view() const { return m_screen.canvasViewport(); }
  const PixelData& grid() const { return *state().document().currentCel(); }

  /// Installs frames as a new document with the colours in use, as a new canvas does.
  void useDocument(AnimationData frames) {
    m_screen.replaceDocument(Document(std::move(frames), state().document().colors()));
    settle();
  }

  /// Where the centre of a cell is shown, in the viewport and in the window.
  QPointF cellInView(int col, int row) const {
    const CanvasMetrics& m = m_screen.canvasMetrics();
    const QPointF canvasPoint(m.borderWidth + (col + 0.5) * m.cellSize,
                              m.borderWidth + (row + 0.5) * m.cellSize);
    return state().view().transform().value().map(canvasPoint);
  }
  QPoint cellInWindow(int col, int row) const {
    return view()->mapTo(&m_screen, cellInView(col, row).toPoint());
  }

  /// A click on the command's top-bar button.
  void pressButton(CommandId command) { clickOn(m_screen.topBar()->button(command)); }
  /// A key typed into the window: shortcuts first, then the focused widget.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    typeKey(&m_screen, key, modifiers);
  }
  /// Space held down and let go, through the window.
  void holdSpace() {
    QTest::keyPress(m_screen.windowHandle(), Qt::Key_Space);
    settle();
  }
  void liftSpace() {
    QTest::keyRelease(m_screen.windowHandle(), Qt::Key_Space);
    settle();
  }
  /// The mouse moved by the window system to a point of the window, entering and leaving widgets
  /// on its way.
  void pointerTo(QPoint windowPoint) {
    QTest::mouseMove(m_screen.windowHandle(), windowPoint);
    settle();
  }
  /// A point of the window over the top bar, away from the canvas.
  QPoint awayFromTheCanvas() const { return QPoint(m_screen.width() / 2, 10); }
  /// The newest open dialog of a type over the editor, or null.
  template <typename Dialog = ModalDialog>
  Dialog* openDialog() const {
    return testing::openDialog<Dialog>(&m_screen);
  }
  /// The open dialog's button with this label, or null.
  QAbstractButton* dialogButton(const QString& label) const {
    ModalDialog* dialog = openDialog();
    return dialog ? buttonLabelled(dialog, label) : nullptr;
  }
  /// Clicks the open dialog's button with this label; a failure when there is none.
  void clickDialogButton(const QString& label) {
    QAbstractButton* button = dialogButton(label);
    ASSERT_NE(button, nullptr) << "no dialog button " << label.toStdString();
    clickOn(button);
    settle();
  }
  /// Opens the More menu by a click and chooses the entry with the keys (the menu scrolls, so
  /// the entry may be out of its view). False, the menu closed by Escape, when the entry is
  /// disabled or missing (a failure).
  bool chooseFromMoreMenu(const QString& label) {
    clickOn(m_screen.topBar()->moreButton());
    PopupMenu* more = m_screen.topBar()->openMenu();
    EXPECT_NE(more, nullptr);
    if (!more) return false;
    int enabledBefore = 0;
    std::optional<bool> enabled;
    for (const PopupMenu::Entry& entry : more->entries()) {
      if (entry.label == label) {
        enabled = entry.enabled;
        break;
      }
      enabledBefore += entry.enabled ? 1 : 0;
    }
    EXPECT_TRUE(enabled.has_value()) << "no " << label.toStdString() << " in the More menu";
    if (enabled.value_or(false)) {
      QTest::keyClick(more, Qt::Key_Home);
      for (int step = 0; step < enabledBefore; ++step)
        QTest::keyClick(more, Qt::Key_Down);
      QTest::keyClick(more, Qt::Key_Return);
    } else {
      QTest::keyClick(more, Qt::Key_Escape);
    }
    runDeferredDeletes();
    settle();
    return enabled.value_or(false);
  }
  /// The snack shown, or empty.
  QString snack() const {
    return m_screen.snackBar()->isShowing() ? m_screen.snackBar()->text() : QString();
  }
  /// Waits for the file work to end and its result to be shown.
  void waitForFiles() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_screen.file().isBusy(); }, 10000));
    settle();
  }

  std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
  std::shared_ptr<ScriptedAppInfo> m_appInfo = std::make_shared<ScriptedAppInfo>();
  std::shared_ptr<ScriptedUrlOpener> m_urlOpener = std::make_shared<ScriptedUrlOpener>();
  HomeScreen m_screen;
};

}  // namespace mosalint::testing
