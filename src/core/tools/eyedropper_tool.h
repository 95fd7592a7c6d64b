#pragma once

#include <functional>

#include "core/tools/base_tool.h"

namespace mosalint {

/// Reports the tapped cell's colour through onColorPicked; empty cells report nothing.
class EyedropperTool final : public BaseTool {
 public:
  using ColorPicked = std::function<void(std::uint32_t color)>;

  explicit EyedropperTool(ColorPicked onColorPicked)
      : BaseTool("Eyedropper", "colorize", "I"), m_onColorPicked(std::move(onColorPicked)) {}

  void onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;

 private:
  ColorPicked m_onColorPicked;
};

}  // namespace mosalint
