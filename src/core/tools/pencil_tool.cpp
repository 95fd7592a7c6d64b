#include "core/tools/pencil_tool.h"

namespace mosalint {

std::optional<std::uint32_t> PencilTool::valueFor(std::uint32_t color) const {
  if (color == 0) return std::nullopt;
  return color;
}

}  // namespace mosalint
