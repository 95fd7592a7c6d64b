#include "core/palette/frame_colors.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "core/model/frame_grids.h"
#include "core/palette/color_set.h"
#include "core/palette/palette_format.h"
#include "core/util/parallel_for.h"

namespace mosalint {
namespace {

// Below this many cells in all, one thread does the work.
constexpr std::size_t kCellsForThreads = 1 << 20;
constexpr unsigned kMostThreads = 8;

bool isEmptyCell(std::uint32_t cell) {
  return (cell >> 24) == 0;
}

// Adds a grid's colours to set; false once the set is full. Runs of one colour, the common case
// in pixel art, cost one comparison a cell; a colour seen before mostly one look into a small
// table of the colours met, whose outcome the processor can foresee, unlike the set's probing.
bool addCells(const PixelData& grid, ColorSet& set) {
  constexpr int kSeenBits = 10;
  // 0 is an empty cell, never a colour met.
  std::array<std::uint32_t, std::size_t{1} << kSeenBits> seen{};
  std::uint32_t last = 0;
  for (const std::uint32_t cell : grid.pixels()) {
    if (cell == last) continue;
    last = cell;
    const std::uint32_t at = (cell * 0x9E3779B1u) >> (32 - kSeenBits);
    if (seen[at] == cell || isEmptyCell(cell)) continue;
    if (!set.add(cell)) return false;
    seen[at] = cell;
  }
  return true;
}

}  // namespace

bool FrameColors::tooMany() const {
  return count > static_cast<std::uint64_t>(kMaxPaletteColors);
}

FrameColors collectFrameColors(const AnimationData& animation, int firstFrame, int frameCount) {
  std::vector<const PixelData*> grids;
  std::size_t cells = 0;
  for (int index = firstFrame; index < firstFrame + frameCount; ++index) {
    for (const PixelData* grid : gridsOfFrame(animation.frame(index))) {
      grids.push_back(grid);
      cells += grid->pixels().size();
    }
  }

  // Each grid's own colours, up to one more than a palette holds.
  constexpr auto kPaletteLimit = static_cast<std::size_t>(kMaxPaletteColors) + 1;
  std::vector<std::vector<std::uint32_t>> perGrid(grids.size());
  std::atomic<bool> over{false};
  parallelFor(grids.size(), cells < kCellsForThreads ? 1 : kMostThreads, [&](std::size_t index) {
    if (over) return;
    ColorSet set(kPaletteLimit);
    if (!addCells(*grids[index], set)) over = true;
    perGrid[index] = set.inOrder();
  });

  FrameColors result;
  if (!over) {
    // Merged in reading order: a grid adds the colours no grid before it had.
    ColorSet merged(kPaletteLimit);
    for (const std::vector<std::uint32_t>& colors : perGrid) {
      for (const std::uint32_t color : colors)
        merged.add(color);
    }
    if (merged.inOrder().size() <= static_cast<std::size_t>(kMaxPaletteColors)) {
      result.colors = merged.inOrder();
      result.count = result.colors.size();
      return result;
    }
  }
  // Too many for a palette: counted, up to the counting limit.
  ColorSet counted(static_cast<std::size_t>(FrameColors::kMostCounted));
  bool full = false;
  for (const PixelData* grid : grids) {
    if (!addCells(*grid, counted)) {
      full = true;
      break;
    }
  }
  result.count = counted.inOrder().size() + (full ? 1 : 0);
  return result;
}

}  // namespace mosalint
