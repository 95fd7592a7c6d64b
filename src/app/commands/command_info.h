#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

#include "app/commands/command_id.h"

namespace mosalint {

/// What the editor shows of a command wherever it appears.
struct CommandInfo {
  CommandId id;
  /// Names its widgets: "SaveProject" gives the top bar's "topBar.SaveProject".
  QString name;
  /// The tooltip of its button and the text of its menu entry: "Save Project".
  QString label;
  /// The Material icon of its button; empty for a command without one.
  QString icon;
  /// Its key bindings in the editor body; Ctrl bindings take either Control key, letters act
  /// only with no modifier held.
  QList<QKeySequence> shortcuts;
};

/// Every command, in key binding order.
const std::vector<CommandInfo>& commandTable();
/// The command's entry of the table.
const CommandInfo& commandInfo(CommandId id);

/// What a command's button or menu entry shows now: the command, and whether it may run and is
/// the one in effect (the current tool).
struct CommandRecord {
  const CommandInfo* info = nullptr;
  bool enabled = false;
  bool checked = false;

  CommandId id() const { return info->id; }
  /// The first shortcut as the user types it ("P", "Ctrl+S"), or empty.
  QString shortcutText() const;
  friend bool operator==(const CommandRecord&, const CommandRecord&) = default;
};

}  // namespace mosalint
