#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/pixel_data.h"

namespace mosalint {

/// An editing tool: reacts to taps and drags on cells of the current frame's grid. Cells may lie
/// outside the grid; tools rely on PixelData to ignore them. Tools never keep the grid.
class BaseTool {
 public:
  virtual ~BaseTool() = default;

  /// Display name, shown in the tool's tooltip and the info bar.
  std::string_view name() const { return m_name; }
  /// Material icon name of the tool's button, for example "edit".
  std::string_view icon() const { return m_icon; }
  /// The one-letter key shown next to the name.
  std::string_view shortcutKey() const { return m_shortcutKey; }

  virtual void onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) = 0;
  virtual void onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color);

 protected:
  BaseTool(std::string_view name, std::string_view icon, std::string_view shortcutKey)
      : m_name(name), m_icon(icon), m_shortcutKey(shortcutKey) {}

 private:
  std::string_view m_name;
  std::string_view m_icon;
  std::string_view m_shortcutKey;
};

}  // namespace mosalint
