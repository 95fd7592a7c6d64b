#pragma once

#include <QKeySequence>
#include <vector>

#include "app/screens/command_id.h"

namespace mosalint {

/// One key binding of the editor body.
struct Shortcut {
  QKeySequence keys;
  CommandId command;
};

/// The editor's key bindings in binding order. Ctrl bindings take either Control key; letter
/// keys act only with no modifier held.
const std::vector<Shortcut>& editorShortcuts();

}  // namespace mosalint
