#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tools/bucket_fill_tool.h"
#include "core/tools/eraser_tool.h"
#include "core/tools/eyedropper_tool.h"
#include "core/tools/pan_tool.h"
#include "core/tools/pencil_tool.h"
#include "core/tools/shift_tool.h"

namespace mosalint {
namespace {

TEST(Tools, NamesIconsAndKeys) {
  EyedropperTool eyedropper([](std::uint32_t) {});
  ShiftTool shift([] {});
  PencilTool pencil;
  EraserTool eraser;
  BucketFillTool bucket;
  PanTool pan;
  struct Expected {
    const BaseTool& tool;
    std::string name, icon, key;
  };
  for (const Expected& e :
       {Expected{pencil, "Pencil", "edit", "P"},
        Expected{eraser, "Eraser", "cleaning_services", "E"},
        Expected{bucket, "Bucket Fill", "format_color_fill", "B"},
        Expected{eyedropper, "Eyedropper", "colorize", "I"}, Expected{pan, "Pan", "pan_tool", "H"},
        Expected{shift, "Shift", "open_with", "M"}}) {
    EXPECT_EQ(e.tool.name(), e.name);
    EXPECT_EQ(e.tool.icon(), e.icon);
    EXPECT_EQ(e.tool.shortcutKey(), e.key);
  }
}

TEST(PencilTool, PaintsOnTapAndDrag) {
  PencilTool pencil;
  PixelData grid(4, 4);
  pencil.onCellTap(grid, 1, 2, 0xFFFF0000u);
  pencil.onCellDrag(grid, 3, 3, 0xFF00FF00u);
  EXPECT_EQ(grid.getPixel(1, 2), 0xFFFF0000u);
  EXPECT_EQ(grid.getPixel(3, 3), 0xFF00FF00u);
  EXPECT_EQ(grid.revision(), 2);
}

TEST(PencilTool, ColourZeroPaintsNothingButTransparentColourIsStored) {
  PencilTool pencil;
  PixelData grid(2, 2);
  pencil.onCellTap(grid, 0, 0, 0);
  pencil.onCellDrag(grid, 0, 0, 0);
  EXPECT_EQ(grid.revision(), 0);
  pencil.onCellTap(grid, 0, 0, 0x00FF0000u);
  EXPECT_EQ(grid.getPixel(0, 0), 0x00FF0000u);
}

TEST(PencilTool, OutsideTheGridChangesNothing) {
  PencilTool pencil;
  PixelData grid(2, 2);
  for (auto [col, row] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, 2}}) {
    pencil.onCellTap(grid, col, row, 0xFF000000u);
  }
  EXPECT_EQ(grid.revision(), 0);
}

TEST(EraserTool, ClearsAndAlwaysAdvancesRevision) {
  EraserTool eraser;
  PixelData grid(3, 1);
  grid.pixels().assign(3, 0xFF000000u);
  eraser.onCellTap(grid, 0, 0, 0xFFFF0000u);
  eraser.onCellDrag(grid, 2, 0, 0xFFFF0000u);
  eraser.onCellTap(grid, 0, 0, 0xFFFF0000u);  // already empty
  EXPECT_EQ(grid.pixels(), (std::vector<std::uint32_t>{0, 0xFF000000u, 0}));
  EXPECT_EQ(grid.revision(), 3);
}

TEST(EyedropperTool, ReportsNonEmptyCellsOnTapOnly) {
  std::vector<std::uint32_t> picked;
  EyedropperTool eyedropper([&](std::uint32_t color) { picked.push_back(color); });
  PixelData grid(2, 1);
  grid.setPixel(1, 0, 0x80FF0000u);
  const std::int64_t revision = grid.revision();
  eyedropper.onCellTap(grid, 0, 0, 0xFF000000u);   // empty cell
  eyedropper.onCellTap(grid, -1, 0, 0xFF000000u);  // outside
  eyedropper.onCellDrag(grid, 1, 0, 0xFF000000u);  // drag does nothing
  eyedropper.onCellTap(grid, 1, 0, 0xFF000000u);
  EXPECT_EQ(picked, (std::vector<std::uint32_t>{0x80FF0000u}));
  EXPECT_EQ(grid.revision(), revision);
}

TEST(Tools, DragWithTapOnlyToolsChangesNothing) {
  PixelData grid(3, 3);
  BucketFillTool bucket;
  PanTool pan;
  EyedropperTool eyedropper([](std::uint32_t) { FAIL() << "no pick on drag"; });
  for (BaseTool* tool : std::initializer_list<BaseTool*>{&bucket, &pan, &eyedropper}) {
    tool->onCellDrag(grid, 1, 1, 0xFFFF0000u);
  }
  pan.onCellTap(grid, 1, 1, 0xFFFF0000u);
  EXPECT_EQ(grid.revision(), 0);
  EXPECT_EQ(grid.getPixel(1, 1), 0u);
}

}  // namespace
}  // namespace mosalint
