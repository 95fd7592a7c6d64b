#pragma once

// The tool panel: the undo and redo buttons with the depth of each history stack as a badge, and
// one chip per editing tool with the current one highlighted. A horizontal strip in the narrow
// arrangement; a vertical sidebar 72 wide in the wide one, which can collapse to 48 and show the
// chips as icons only. It keeps no editor state: it shows the input it was last given.
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/commands/command_info.h"

namespace mosalint {

class IconButton;
class ScrollStrip;
class Theme;
class ToolChip;

struct ToolPanelInput {
  /// The tools' commands in panel order; the checked one is the current tool.
  std::vector<CommandRecord> tools;
  bool canUndo = false, canRedo = false;
  int undoCount = 0, redoCount = 0;
  Qt::Orientation axis = Qt::Vertical;  // vertical on desktop
  bool isCollapsed = false;             // always false on mobile
  bool collapsible = false;             // true on desktop: the collapse button is shown
  friend bool operator==(const ToolPanelInput&, const ToolPanelInput&) = default;
};

struct ToolPanelActions {
  std::function<void(CommandId)> onToolSelected;
  std::function<void()> onUndo, onRedo, onToggleCollapse;
};

class ToolPanel : public QWidget {
 public:
  static constexpr int kSidebarWidth = 72;
  static constexpr int kCollapsedWidth = 48;
  static constexpr int kStripHeight = 68;
  static constexpr int kIconSize = 20;
  static constexpr int kAnimationMs = 150;

  /// theme must outlive the panel.
  ToolPanel(const Theme& theme, ToolPanelActions actions, QWidget* parent = nullptr);
  ~ToolPanel() override;

  /// Shows input. An input equal to the last one changes nothing; a changed count touches only
  /// its badge; a changed axis, tool list or collapse button builds the panel's children anew.
  void setInput(const ToolPanelInput& input);
  const ToolPanelInput& input() const { return m_input; }

  /// Jumps to the end of running animations (collapse, selection).
  void finishAnimations();

  // The panel's parts, for tests and the editor's layout.
  IconButton* undoButton() const { return m_undo; }
  IconButton* redoButton() const { return m_redo; }
  /// nullptr in the horizontal form and when the panel is not collapsible.
  IconButton* collapseButton() const { return m_collapse; }
  /// The chip of the tool that command makes current, or nullptr.
  ToolChip* chip(CommandId command) const;
  const std::vector<ToolChip*>& chips() const { return m_chips; }

  /// The tooltip of a tool's chip: the name, " (", the shortcut key and ")".
  static QString toolTipFor(const CommandRecord& tool);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  void applyCollapse(qreal amount);
  void showCollapseButton();

  const Theme& m_theme;
  ToolPanelActions m_actions;
  ToolPanelInput m_input;
  bool m_built = false;

  // The head (the sidebar's collapse button, undo, redo) before the strip of tools, which scrolls
  // alone.
  QWidget* m_head = nullptr;
  ScrollStrip* m_strip = nullptr;
  IconButton* m_collapse = nullptr;
  IconButton* m_undo = nullptr;
  IconButton* m_redo = nullptr;
  QWidget* m_separator = nullptr;
  std::vector<ToolChip*> m_chips;
  qreal m_collapseAmount = 0.0;
  QVariantAnimation m_collapseAnimation;
};

}  // namespace mosalint
