#include "app/commands/command_info.h"

#include <stdexcept>

#include "app/commands/tool_table.h"

namespace mosalint {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<CommandInfo> makeTable() {
  using Keys = QList<QKeySequence>;
  std::vector<CommandInfo> table = {
      {CommandId::SaveProject, "SaveProject", "Save Project", "save",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_S)}},
      {CommandId::Undo, "Undo", "Undo", "undo", Keys{QKeySequence(Qt::CTRL | Qt::Key_Z)}},
      {CommandId::Redo, "Redo", "Redo", "redo", Keys{QKeySequence(Qt::CTRL | Qt::Key_Y)}},
  };
  for (const ToolInfo& tool : toolTable()) {
    const QString name = fromUtf8(tool.name);
    table.push_back({tool.command, QString(name).remove(QLatin1Char(' ')), name,
                     fromUtf8(tool.icon), Keys{QKeySequence(fromUtf8(tool.key))}});
  }
  const std::vector<CommandInfo> rest = {
      {CommandId::LoadProject, "LoadProject", "Load Project", "folder_open",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_O)}},
      {CommandId::NewCanvas, "NewCanvas", "New Canvas", "add_photo_alternate",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_N)}},
      // The kit's sliders and buttons keep these keys while they have the focus.
      {CommandId::SelectPreviousFrame, "SelectPreviousFrame", "Previous Frame", "",
       Keys{QKeySequence(Qt::Key_Left)}},
      {CommandId::SelectNextFrame, "SelectNextFrame", "Next Frame", "",
       Keys{QKeySequence(Qt::Key_Right)}},
      {CommandId::TogglePlayback, "TogglePlayback", "Play", "play_circle_filled",
       Keys{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}},
      {CommandId::ImportImage, "ImportImage", "Import Image", "image", {}},
      {CommandId::ExportPng, "ExportPng", "Export PNG", "download", {}},
      {CommandId::CheckerboardSettings,
       "CheckerboardSettings",
       "Checkerboard Settings",
       "grid_on",
       {}},
      {CommandId::About, "About", "About", "info_outline", {}},
      {CommandId::ToggleSidebar, "ToggleSidebar", "Collapse sidebar", "chevron_left", {}},
      {CommandId::ToggleFramePanel, "ToggleFramePanel", "Hide Frames", "keyboard_arrow_down", {}},
      {CommandId::FitToView, "FitToView", "Fit to View", "fit_screen",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_0)}},
      {CommandId::SmallerBrush, "SmallerBrush", "Smaller Brush", "remove",
       Keys{QKeySequence(Qt::Key_BracketLeft)}},
      {CommandId::LargerBrush, "LargerBrush", "Larger Brush", "add",
       Keys{QKeySequence(Qt::Key_BracketRight)}},
      {CommandId::SwapColors, "SwapColors", "Swap Colors", "swap_horiz",
       Keys{QKeySequence(Qt::Key_X)}},
      {CommandId::CancelShape, "CancelShape", "Cancel Shape", "",
       Keys{QKeySequence(Qt::Key_Escape)}},
  };
  table.insert(table.end(), rest.begin(), rest.end());
  return table;
}

}  // namespace

const std::vector<CommandInfo>& commandTable() {
  static const std::vector<CommandInfo> table = makeTable();
  return table;
}

const CommandInfo& commandInfo(CommandId id) {
  for (const CommandInfo& info : commandTable())
    if (info.id == id) return info;
  // Every id has its row; a missing one is a slip caught by the first test that shows it.
  throw std::logic_error("a command without its row in the command table");
}

QString CommandRecord::shortcutText() const {
  if (!info || info->shortcuts.isEmpty()) return QString();
  return info->shortcuts.front().toString(QKeySequence::NativeText);
}

}  // namespace mosalint
