#include "app/commands/tool_table.h"

#include "core/tools/bucket_fill_tool.h"
#include "core/tools/eraser_tool.h"
#include "core/tools/eyedropper_tool.h"
#include "core/tools/pan_tool.h"
#include "core/tools/pencil_tool.h"
#include "core/tools/shift_tool.h"

namespace mosalint {
namespace {

template <typename Tool>
ToolInfo row(CommandId command) {
  // The name, key and icon are the tool's own: literals that outlive the instance asked.
  const Tool tool;
  return ToolInfo{command, tool.name(), tool.shortcutKey(), tool.icon(),
                  []() -> std::unique_ptr<BaseTool> { return std::make_unique<Tool>(); }};
}

}  // namespace

const std::vector<ToolInfo>& toolTable() {
  static const std::vector<ToolInfo> table = {
      row<PencilTool>(CommandId::SelectPencil),
      row<EraserTool>(CommandId::SelectEraser),
      row<BucketFillTool>(CommandId::SelectBucketFill),
      row<EyedropperTool>(CommandId::SelectEyedropper),
      row<PanTool>(CommandId::SelectPan),
      row<ShiftTool>(CommandId::SelectShift),
  };
  return table;
}

const ToolInfo* toolInfo(CommandId command) {
  for (const ToolInfo& tool : toolTable())
    if (tool.command == command) return &tool;
  return nullptr;
}

}  // namespace mosalint
