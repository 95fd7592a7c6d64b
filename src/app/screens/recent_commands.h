#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"
#include "app/settings/recent_files.h"

class QWidget;

namespace mosalint {

class FileCommands;
class PopupMenu;

/// "Open Recent": the project files last opened or saved, newest first, in a menu below the More
/// button. A file that has gone since shows as not found, and choosing it takes it off the list.
/// Each file opened or saved is also told to the desktop (its own list of recent files).
class RecentCommands {
 public:
  /// The label of an entry whose file has gone: its name and this.
  static constexpr const char* kNotFound = " (not found)";

  /// anchor gives the widget the menu opens below, asked each time; desktopNote may be empty.
  RecentCommands(CommandContext& context, FileCommands& files,
                 std::function<void(const QString& path)> desktopNote,
                 std::function<QWidget*()> anchor);

  void addTo(CommandRegistry& registry);

  /// A project file was opened or saved: it goes first in the list and to the desktop.
  void note(const QString& path);
  /// The menu of the recent files below the anchor; fromKeyboard puts the keyboard on its first
  /// entry. Nothing when there is no anchor or no file.
  PopupMenu* openMenu(bool fromKeyboard);
  /// Opens the file at path as "Load Project" does; a file that has gone is taken off the list,
  /// with a snack saying so.
  void open(const QString& path);

  const RecentFiles& files() const { return m_recent; }
  /// The menu while it is open, or nullptr.
  PopupMenu* menu() const;

 private:
  CommandContext& m_context;
  FileCommands& m_files;
  RecentFiles m_recent;
  std::function<void(const QString&)> m_desktopNote;
  std::function<QWidget*()> m_anchor;
  QPointer<PopupMenu> m_menu;
};

}  // namespace mosalint
