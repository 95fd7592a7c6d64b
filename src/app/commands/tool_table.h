#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/commands/command_id.h"

namespace mosalint {

class BaseTool;

/// Which of the tool options a tool paints with, and so shows in the tool options bar.
struct ToolOptionKinds {
  /// Brush size and shape.
  bool brush = false;
  /// Outline or filled.
  bool fill = false;
  bool pixelPerfect = false;
  /// The mirror axes.
  bool mirror = false;
  friend bool operator==(const ToolOptionKinds&, const ToolOptionKinds&) = default;
};

/// One of the editor's tools: the command that makes it current, its name, key and icon (the
/// tool's own), the options it uses, and how to make it.
struct ToolInfo {
  CommandId command;
  std::string_view name;
  std::string_view key;
  std::string_view icon;
  ToolOptionKinds options;
  std::unique_ptr<BaseTool> (*make)();
};

/// The editor's tools in panel order; a new tool is one row here.
const std::vector<ToolInfo>& toolTable();
/// The row of the tool that command makes current, or nullptr.
const ToolInfo* toolInfo(CommandId command);

}  // namespace mosalint
