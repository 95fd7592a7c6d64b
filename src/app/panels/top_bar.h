#pragma once

// The editor's top bar, 48 high: the application's title and the command buttons in one row that
// scrolls sideways when the window is too narrow to show it whole.
#include <QWidget>
#include <functional>
#include <vector>

#include "app/commands/command_info.h"

namespace mosalint {

class IconButton;
class ScrollStrip;
class Theme;

/// The buttons in order, in groups set a little apart.
using TopBarGroups = std::vector<std::vector<CommandId>>;

struct TopBarInput {
  /// One record per button, in button order.
  std::vector<CommandRecord> buttons;
  friend bool operator==(const TopBarInput&, const TopBarInput&) = default;
};

struct TopBarActions {
  std::function<void(CommandId)> onPressed;
};

class TopBar : public QWidget {
 public:
  static constexpr int kHeight = 48;
  static constexpr int kIconSize = 20;

  /// A button per command with its icon and label (as tooltip), all enabled until the first
  /// setInput; theme must outlive the bar.
  TopBar(const Theme& theme, const TopBarGroups& groups, TopBarActions actions,
         QWidget* parent = nullptr);

  void setInput(const TopBarInput& input);
  /// The commands of the buttons, in order.
  const std::vector<CommandId>& commands() const { return m_commands; }

  /// A button by its command, or nullptr; its objectName is "topBar." followed by the command's
  /// name, for example "topBar.SaveProject".
  IconButton* button(CommandId command) const;
  ScrollStrip* row() const { return m_row; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Theme& m_theme;
  TopBarActions m_actions;
  ScrollStrip* m_row;
  std::vector<CommandId> m_commands;
  std::vector<IconButton*> m_buttons;
  TopBarInput m_input;
};

}  // namespace mosalint
