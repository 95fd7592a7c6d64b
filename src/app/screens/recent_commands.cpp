/*
 * Turns the stored list of recent files into a popup menu and turns a choice there into a project
 * load. Opened or saved paths come in through note, openMenu reads the list afresh for each new
 * menu, and the chosen entry goes through open, which hands the path to FileCommands. The menu is
 * held by a QPointer, so it reads as null once the popup has been destroyed.
 */
#include "app/screens/recent_commands.h"

#include <QFileInfo>
#include <vector>

#include "app/screens/busy_work.h"
#include "app/screens/file_commands.h"
#include "app/widgets/popup_menu.h"

namespace mosalint {

RecentCommands::RecentCommands(CommandContext& context, FileCommands& files,
                               std::function<void(const QString&)> desktopNote,
                               std::function<QWidget*()> anchor)
    : m_context(context),
      m_files(files),
      m_recent(context.settings),
      m_desktopNote(std::move(desktopNote)),
      m_anchor(std::move(anchor)) {}

void RecentCommands::addTo(CommandRegistry& registry) {
  registry.add(
      CommandId::OpenRecent,
      [this] {
        // From the keyboard when the menu it was chosen from had the keyboard.
        QWidget* anchor = m_anchor ? m_anchor() : nullptr;
        openMenu(anchor && anchor->hasFocus());
      },
      [this] { return !m_context.busy.isBusy() && !m_recent.isEmpty(); });
}

void RecentCommands::note(const QString& path) {
  m_recent.add(path);
  if (m_desktopNote) m_desktopNote(QFileInfo(path).absoluteFilePath());
}

PopupMenu* RecentCommands::openMenu(bool fromKeyboard) {
  // While the last popup still exists it is returned as it is, so a second request does not stack
  // another menu on it.
  if (m_menu) return m_menu;
  QWidget* anchor = m_anchor ? m_anchor() : nullptr;
  const std::vector<RecentFiles::Entry> entries = m_recent.entries();
  if (!anchor || entries.empty()) return nullptr;
  std::vector<PopupMenu::Entry> items;
  std::vector<QString> paths;
  for (const RecentFiles::Entry& entry : entries) {
    items.push_back(PopupMenu::Entry{
        entry.exists ? entry.name() : entry.name() + QString::fromLatin1(kNotFound), QString(),
        entry.exists ? "description" : "error_outline", true, false});
    // Kept in step with items, so the chosen index finds its path. The callback holds its own
    // copy, and a later change of the recent list cannot shift the indices.
    paths.push_back(entry.path);
  }
  m_menu = new PopupMenu(m_context.theme, anchor, std::move(items));
  m_menu->setObjectName("recentFiles");
  m_menu->setOnChosen([this, paths](int index) { open(paths[static_cast<std::size_t>(index)]); });
  m_menu->open(fromKeyboard);
  return m_menu;
}

PopupMenu* RecentCommands::menu() const {
  return m_menu && m_menu->isOpen() ? m_menu.data() : nullptr;
}

void RecentCommands::open(const QString& path) {
  // Checked here as well as in the command's condition, since work may have begun while the menu
  // was open.
  if (m_context.busy.isBusy()) return;
  const QFileInfo file(path);
  if (!file.isFile()) {
    m_recent.remove(path);
    m_context.rebuild();
    m_context.showSnack(QStringLiteral("Not found, removed from Open Recent: ") + file.fileName());
    return;
  }
  m_files.loadFile(file.absoluteFilePath(), file.fileName());
}

}  // namespace mosalint
