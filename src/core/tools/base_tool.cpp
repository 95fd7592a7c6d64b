#include "core/tools/base_tool.h"

namespace mosalint {

void BaseTool::onCellDrag(PixelData&, int, int, std::uint32_t) {}

}  // namespace mosalint
