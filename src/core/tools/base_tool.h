#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/model/pixel_data.h"
#include "core/tools/selection.h"
#include "core/tools/stroke.h"
#include "core/tools/tool_options.h"

namespace mosalint {

/// An editing tool: reacts to taps and drags on cells of the current frame's grid. Cells may lie
/// outside the grid; tools rely on PixelData to ignore them. Tools never keep the grid.
///
/// The edit path drives every tool through the same stroke protocol: beginStroke with the cell
/// under the press point, strokeCell for each tap or drag event, endStroke when the last pointer
/// goes up, after finishStroke when the stroke is kept. It has no branch for any one tool.
class BaseTool {
 public:
  virtual ~BaseTool() = default;

  /// Display name, shown in the tool's tooltip and the info bar.
  std::string_view name() const { return m_name; }
  /// Material icon name of the tool's button, for example "edit".
  std::string_view icon() const { return m_icon; }
  /// The one-letter key shown next to the name.
  std::string_view shortcutKey() const { return m_shortcutKey; }
  /// Whether the tool changes cells: such a tool is refused on a locked or hidden layer, and is
  /// given a grid to paint on where the cel is empty. Others only read what the frame shows.
  virtual bool paints() const { return true; }

  /// Whether the tool selects cells instead of painting them. The editor then asks it for the
  /// cells a drag selects (selectedCells) and combines them with the selection, or moves the
  /// selected cells when the drag starts inside the selection; the stroke protocol is not used.
  virtual bool selects() const { return false; }
  /// The cells a drag from press to cell selects on grid (the cel being edited); nothing for a
  /// tool that does not select.
  virtual Selection selectedCells(const PixelData& grid, Cell press, Cell cell) const;
  /// Whether selectedCells follows the cell the drag has reached, or depends on the press only.
  virtual bool selectsAlongDrag() const { return true; }

  /// Acts on one cell for a tap.
  virtual StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) = 0;
  /// Acts on one cell during a drag; nothing unless a tool says otherwise.
  virtual StrokeEffect onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color);

  /// A stroke begins with the pointer pressed over press.
  virtual void beginStroke(Cell press);
  /// One cell event of the stroke. By default the stroke is recorded for undo at its first cell
  /// event, whatever the tool then does, and the event goes to onCellTap or onCellDrag.
  virtual StrokeEffect strokeCell(const StrokeStep& step, CellEvent event, Cell cell);
  /// The last pointer went up: a tool that paints only then (the shapes) paints now, with the
  /// colour of its cell events; nothing by default. endStroke follows.
  virtual StrokeEffect finishStroke(const StrokeStep& step);
  /// The stroke ended (last pointer up or cancelled); a preview goes with it.
  virtual void endStroke();

  /// What the tool shows over the frame now; nullptr when nothing.
  virtual std::shared_ptr<const ToolPreview> preview() const { return nullptr; }

  /// The options the tool paints with from its next cell event on.
  void setOptions(const ToolOptions& options) { m_options = options; }
  const ToolOptions& options() const { return m_options; }
  /// The mirror axes of the options.
  MirrorAxes mirrorAxes() const { return {m_options.mirrorVertical, m_options.mirrorHorizontal}; }

 protected:
  BaseTool(std::string_view name, std::string_view icon, std::string_view shortcutKey)
      : m_name(name), m_icon(icon), m_shortcutKey(shortcutKey) {}

 private:
  std::string_view m_name;
  std::string_view m_icon;
  std::string_view m_shortcutKey;
  ToolOptions m_options;
};

}  // namespace mosalint
