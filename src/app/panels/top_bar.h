#pragma once

// The editor's top bar, 48 high: the application's title and the command buttons in one row that
// scrolls sideways when the window is too narrow to show it whole, ending in "More", the menu of
// the commands that have no button of their own.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/commands/command_info.h"
#include "app/widgets/popup_menu.h"

namespace mosalint {

class IconButton;
class PopupMenu;
class ScrollStrip;
class Theme;

/// The buttons in order, in groups set a little apart.
using TopBarGroups = std::vector<std::vector<CommandId>>;

struct TopBarInput {
  /// One record per button, in button order.
  std::vector<CommandRecord> buttons;
  /// One record per entry of the More menu, in menu order.
  std::vector<CommandRecord> more;
  friend bool operator==(const TopBarInput&, const TopBarInput&) = default;
};

struct TopBarActions {
  std::function<void(CommandId)> onPressed;
};

class TopBar : public QWidget {
 public:
  static constexpr int kHeight = 48;
  static constexpr int kIconSize = 20;

  /// A button per command with its icon and label (as tooltip), then, unless more is empty, the
  /// "More" button whose menu holds more's commands, its groups set apart by dividers; all
  /// enabled until the first setInput. theme must outlive the bar.
  TopBar(const Theme& theme, const TopBarGroups& groups, const TopBarGroups& more,
         TopBarActions actions, QWidget* parent = nullptr);

  void setInput(const TopBarInput& input);
  /// The commands of the buttons, in order.
  const std::vector<CommandId>& commands() const { return m_commands; }
  /// The commands of the More menu, in order.
  const std::vector<CommandId>& moreCommands() const { return m_moreCommands; }

  /// A button by its command, or nullptr; its objectName is "topBar." followed by the command's
  /// name, for example "topBar.SaveProject".
  IconButton* button(CommandId command) const;
  ScrollStrip* row() const { return m_row; }
  /// The "More" button ("topBar.More"), or nullptr when the menu has no commands.
  IconButton* moreButton() const { return m_moreButton; }
  /// The More menu while it is open, or nullptr.
  PopupMenu* openMenu() const;
  /// A command's entry in a menu: its label, keys and icon, whether it may run and is on.
  static PopupMenu::Entry menuEntry(const CommandRecord& record);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IconButton* addButton(const QString& icon, const QString& label, const QString& name);
  void openMoreMenu();

  const Theme& m_theme;
  TopBarActions m_actions;
  ScrollStrip* m_row;
  std::vector<CommandId> m_commands;
  std::vector<IconButton*> m_buttons;
  std::vector<CommandId> m_moreCommands;
  std::vector<bool> m_moreGroupStarts;  // one per entry of m_moreCommands
  IconButton* m_moreButton = nullptr;
  QPointer<PopupMenu> m_menu;
  TopBarInput m_input;
};

}  // namespace mosalint
