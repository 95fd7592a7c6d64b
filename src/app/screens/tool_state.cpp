/*
 * Makes one tool for each row of the tool table and finds it again by that row's index, so m_tools
 * must keep the table's order. Options travel through the observable: setOptions clamps the brush
 * size and sets the value, and the constructor's listener hands it to each tool.
 */
#include "app/screens/tool_state.h"

#include <algorithm>
#include <stdexcept>

#include "app/commands/tool_table.h"

namespace mosalint {
namespace {

std::size_t indexOf(CommandId command) {
  const std::vector<ToolInfo>& table = toolTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].command == command) return i;
  throw std::invalid_argument("not a tool's command");
}

}  // namespace

ToolState::ToolState() : m_current(toolTable().front().command) {
  for (const ToolInfo& info : toolTable())
    m_tools.push_back(info.make());
  m_optionsToTools = m_options.listen([this](const ToolOptions& options) {
    for (const std::unique_ptr<BaseTool>& tool : m_tools)
      tool->setOptions(options);
  });
}

void ToolState::setOptions(ToolOptions options) {
  options.brushSize =
      std::clamp(options.brushSize, ToolOptions::kMinBrushSize, ToolOptions::kMaxBrushSize);
  m_options.set(options);
}

ToolState::~ToolState() = default;

BaseTool& ToolState::tool(CommandId command) {
  return *m_tools[indexOf(command)];
}

const BaseTool& ToolState::tool(CommandId command) const {
  return *m_tools[indexOf(command)];
}

void ToolState::select(CommandId command) {
  if (command == m_current) return;
  indexOf(command);  // refuses a command that selects no tool before anything changes
  // Must come before m_current changes, because current() looks the tool up by m_current and would
  // otherwise end the stroke on the new tool.
  current().endStroke();
  m_current = command;
}

}  // namespace mosalint
