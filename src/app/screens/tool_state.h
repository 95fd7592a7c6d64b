#pragma once

#include <array>
#include <memory>

#include "core/tools/base_tool.h"
#include "core/tools/tool_id.h"

namespace mosalint {

/// The six tools, made once for the screen's life, and which of them is current.
class ToolState {
 public:
  /// Panel and shortcut order.
  static constexpr std::array<ToolId, kToolCount> kOrder = {ToolId::Pencil,     ToolId::Eraser,
                                                            ToolId::BucketFill, ToolId::Eyedropper,
                                                            ToolId::Pan,        ToolId::Shift};

  /// All six tools, the pencil current.
  ToolState();
  ~ToolState();

  ToolId currentId() const { return m_current; }
  BaseTool& current() { return tool(m_current); }
  const BaseTool& current() const { return tool(m_current); }
  BaseTool& tool(ToolId id) { return *m_tools[static_cast<std::size_t>(id)]; }
  const BaseTool& tool(ToolId id) const { return *m_tools[static_cast<std::size_t>(id)]; }

  /// Makes a tool current; the one it replaces forgets any stroke it was in.
  void select(ToolId id);

 private:
  std::array<std::unique_ptr<BaseTool>, kToolCount> m_tools;
  ToolId m_current = ToolId::Pencil;
};

}  // namespace mosalint
