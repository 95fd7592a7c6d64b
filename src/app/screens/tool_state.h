#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/commands/command_id.h"
#include "core/model/default_colors.h"
#include "core/tools/base_tool.h"
#include "core/tools/tool_options.h"
#include "core/util/observable.h"

namespace mosalint {

/// The tools of the tool table, made once for the screen's life, which of them is current (named
/// by the command that selects it), the options they paint with, and the two drawing colours: the
/// primary (the left button's) and the secondary (the right button's).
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

  /// The primary colour.
  std::uint32_t drawingColor() const { return m_drawingColor; }
  void setDrawingColor(std::uint32_t color) { m_drawingColor = color; }
  std::uint32_t secondaryColor() const { return m_secondaryColor; }
  void setSecondaryColor(std::uint32_t color) { m_secondaryColor = color; }
  /// The colour a stroke paints with: the secondary for the right button.
  std::uint32_t strokeColor(bool secondary) const {
    return secondary ? m_secondaryColor : m_drawingColor;
  }
  void swapColors() { std::swap(m_drawingColor, m_secondaryColor); }

  /// The options every tool paints with; listeners hear each change. Sizes beyond the brush's
  /// range are brought into it.
  const ToolOptions& options() const { return m_options.value(); }
  void setOptions(ToolOptions options);
  Observable<ToolOptions>& observableOptions() { return m_options; }

 private:
  std::vector<std::unique_ptr<BaseTool>> m_tools;  // in tool-table order
  CommandId m_current;
  std::uint32_t m_drawingColor = kDefaultDrawingColor;
  std::uint32_t m_secondaryColor = kDefaultSecondaryColor;
  Observable<ToolOptions> m_options;
  Subscription m_optionsToTools;
};

}  // namespace mosalint
