#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/commands/command_id.h"
#include "core/model/default_colors.h"
#include "core/tools/base_tool.h"

namespace mosalint {

/// The tools of the tool table, made once for the screen's life, which of them is current (named
/// by the command that selects it), and the colour they draw with.
class ToolState {
 public:
  /// Every tool, the first (the pencil) current.
  ToolState();
  ~ToolState();

  CommandId currentId() const { return m_current; }
  BaseTool& current() { return tool(m_current); }
  const BaseTool& current() const { return tool(m_current); }
  /// The tool that command selects; command must be a tool's.
  BaseTool& tool(CommandId command);
  const BaseTool& tool(CommandId command) const;

  /// Makes a tool current; the one it replaces forgets any stroke it was in.
  void select(CommandId command);

  std::uint32_t drawingColor() const { return m_drawingColor; }
  void setDrawingColor(std::uint32_t color) { m_drawingColor = color; }

 private:
  std::vector<std::unique_ptr<BaseTool>> m_tools;  // in tool-table order
  CommandId m_current;
  std::uint32_t m_drawingColor = kDefaultDrawingColor;
};

}  // namespace mosalint
