#pragma once

#include "core/tools/freehand_tool.h"

namespace mosalint {

/// Paints the cells under the brush with the drawing colour, on tap and drag; colour 0 paints
/// nothing. With the pixel-perfect option its one-cell strokes lose their L-shaped corners.
class PencilTool final : public FreehandTool {
 public:
  PencilTool() : FreehandTool("Pencil", "edit", "P") {}

 protected:
  std::optional<std::uint32_t> valueFor(std::uint32_t color) const override;
  bool reducesCorners() const override { return true; }
};

}  // namespace mosalint
