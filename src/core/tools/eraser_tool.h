#pragma once

#include "core/tools/freehand_tool.h"

namespace mosalint {

/// Clears the cells under the brush, on tap and drag; the colour is ignored.
class EraserTool final : public FreehandTool {
 public:
  EraserTool() : FreehandTool("Eraser", "cleaning_services", "E") {}

 protected:
  std::optional<std::uint32_t> valueFor(std::uint32_t) const override { return 0u; }
};

}  // namespace mosalint
