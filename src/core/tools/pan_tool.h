#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Changes nothing: while it is current the editor turns canvas input off, so drags pan the view.
class PanTool final : public BaseTool {
 public:
  PanTool() : BaseTool("Pan", "pan_tool", "H") {}
  bool paints() const override { return false; }
  StrokeEffect onCellTap(PixelData&, int, int, std::uint32_t) override { return {}; }
};

}  // namespace mosalint
