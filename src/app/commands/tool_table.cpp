/*
 * Builds the editor's fixed list of tools, one row per tool, and finds a row by its command. A
 * row's texts are read from a short-lived instance of the tool, while its options are set by hand
 * here, so a tool that starts to use another option needs its row changed too. The table is built
 * on the first toolTable call and stays unchanged afterwards.
 */
#include "app/commands/tool_table.h"

#include "core/tools/bucket_fill_tool.h"
#include "core/tools/ellipse_tool.h"
#include "core/tools/eraser_tool.h"
#include "core/tools/eyedropper_tool.h"
#include "core/tools/line_tool.h"
#include "core/tools/magic_wand_tool.h"
#include "core/tools/pan_tool.h"
#include "core/tools/pencil_tool.h"
#include "core/tools/rectangle_select_tool.h"
#include "core/tools/rectangle_tool.h"
#include "core/tools/shift_tool.h"

namespace mosalint {
namespace {

template <typename Tool>
ToolInfo row(CommandId command, ToolOptionKinds options = {}) {
  // The name, key and icon are the tool's own: literals that outlive the instance asked.
  const Tool tool;
  // The lambda captures nothing, so it converts to the plain function pointer that ToolInfo holds;
  // each call of make gives a new tool, owned by the caller.
  return ToolInfo{command,
                  tool.name(),
                  tool.shortcutKey(),
                  tool.icon(),
                  options,
                  []() -> std::unique_ptr<BaseTool> { return std::make_unique<Tool>(); }};
}

constexpr ToolOptionKinds kPencilOptions{
    .brush = true, .fill = false, .pixelPerfect = true, .mirror = true};
constexpr ToolOptionKinds kBrushOptions{
    .brush = true, .fill = false, .pixelPerfect = false, .mirror = true};
constexpr ToolOptionKinds kBoxOptions{
    .brush = true, .fill = true, .pixelPerfect = false, .mirror = true};
constexpr ToolOptionKinds kMirrorOnly{
    .brush = false, .fill = false, .pixelPerfect = false, .mirror = true};

}  // namespace

const std::vector<ToolInfo>& toolTable() {
  static const std::vector<ToolInfo> table = {
      row<PencilTool>(CommandId::SelectPencil, kPencilOptions),
      row<EraserTool>(CommandId::SelectEraser, kBrushOptions),
      row<BucketFillTool>(CommandId::SelectBucketFill, kMirrorOnly),
      row<EyedropperTool>(CommandId::SelectEyedropper),
      row<PanTool>(CommandId::SelectPan),
      row<ShiftTool>(CommandId::SelectShift),
      row<LineTool>(CommandId::SelectLine, kBrushOptions),
      row<RectangleTool>(CommandId::SelectRectangle, kBoxOptions),
      row<EllipseTool>(CommandId::SelectEllipse, kBoxOptions),
      row<RectangleSelectTool>(CommandId::SelectRectangleSelect),
      row<MagicWandTool>(CommandId::SelectMagicWand),
  };
  return table;
}

// A command that selects no tool matches no row and gives nullptr. A found pointer stays valid
// because the table is static and const.
const ToolInfo* toolInfo(CommandId command) {
  for (const ToolInfo& tool : toolTable())
    if (tool.command == command) return &tool;
  return nullptr;
}

}  // namespace mosalint
