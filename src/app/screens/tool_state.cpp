#include "app/screens/tool_state.h"

#include "core/tools/bucket_fill_tool.h"
#include "core/tools/eraser_tool.h"
#include "core/tools/eyedropper_tool.h"
#include "core/tools/pan_tool.h"
#include "core/tools/pencil_tool.h"
#include "core/tools/shift_tool.h"

namespace mosalint {
namespace {

std::unique_ptr<BaseTool> makeTool(ToolId id) {
  switch (id) {
    case ToolId::Pencil:
      return std::make_unique<PencilTool>();
    case ToolId::Eraser:
      return std::make_unique<EraserTool>();
    case ToolId::BucketFill:
      return std::make_unique<BucketFillTool>();
    case ToolId::Eyedropper:
      return std::make_unique<EyedropperTool>();
    case ToolId::Pan:
      return std::make_unique<PanTool>();
    case ToolId::Shift:
      return std::make_unique<ShiftTool>();
  }
  return nullptr;
}

}  // namespace

ToolState::ToolState() {
  for (ToolId id : kOrder)
    m_tools[static_cast<std::size_t>(id)] = makeTool(id);
}

ToolState::~ToolState() = default;

void ToolState::select(ToolId id) {
  if (id == m_current) return;
  current().endStroke();
  m_current = id;
}

}  // namespace mosalint
