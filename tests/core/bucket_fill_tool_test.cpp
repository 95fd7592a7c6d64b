#include "core/tools/bucket_fill_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mosalint {
namespace {

// Grids as text: '.' = 0, 'R' = opaque red, 'K' = opaque black, 't' = transparent red.
std::uint32_t colorOf(char c) {
  switch (c) {
    case 'R':
      return 0xFFFF0000u;
    case 'K':
      return 0xFF000000u;
    case 'G':
      return 0xFF00FF00u;
    case 't':
      return 0x00FF0000u;
    default:
      return 0u;
  }
}

PixelData gridFrom(const std::vector<std::string>& rows) {
  PixelData grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      grid.pixels()[y * grid.width() + x] = colorOf(rows[y][x]);
    }
  }
  return grid;
}

std::vector<std::string> textOf(const PixelData& grid) {
  std::vector<std::string> rows;
  for (int y = 0; y < grid.height(); ++y) {
    std::string row;
    for (int x = 0; x < grid.width(); ++x) {
      const std::uint32_t c = grid.getPixel(x, y);
      row += c == 0             ? '.'
             : c == 0xFFFF0000u ? 'R'
             : c == 0xFF000000u ? 'K'
             : c == 0xFF00FF00u ? 'G'
             : c == 0x00FF0000u ? 't'
                                : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct FillCase {
  const char* name;
  std::vector<std::string> before;
  int col, row;
  char color;
  std::vector<std::string> after;
};

class BucketFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(BucketFill, FillsTheConnectedAreaOnly) {
  const FillCase& c = GetParam();
  PixelData grid = gridFrom(c.before);
  BucketFillTool().onCellTap(grid, c.col, c.row, colorOf(c.color));
  EXPECT_EQ(textOf(grid), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BucketFill,
    ::testing::Values(
        FillCase{"corners_do_not_connect", {"RK", "KR"}, 0, 0, 'G', {"GK", "KR"}},
        FillCase{"ring_stops_fill",
                 {".....", ".KKK.", ".K.K.", ".KKK.", "....."},
                 2,
                 2,
                 'R',
                 {".....", ".KKK.", ".KRK.", ".KKK.", "....."}},
        FillCase{"outside_ring_leaves_inside",
                 {".....", ".KKK.", ".K.K.", ".KKK.", "....."},
                 0,
                 0,
                 'R',
                 {"RRRRR", "RKKKR", "RK.KR", "RKKKR", "RRRRR"}},
        FillCase{"transparent_colour_is_not_empty", {"..t", "ttt"}, 0, 0, 'R', {"RRt", "ttt"}},
        FillCase{"winding_corridor",
                 {"K...", "KKK.", "....", ".KKK"},
                 0,
                 3,
                 'G',
                 {"KGGG", "KKKG", "GGGG", "GKKK"}},
        FillCase{"colour_zero_does_nothing", {"RR", ".."}, 0, 1, '.', {"RR", ".."}},
        FillCase{"same_colour_does_nothing", {"RR", ".."}, 0, 0, 'R', {"RR", ".."}},
        // A cell at a row's end does not touch the next row's first cell, nor the reverse.
        FillCase{"right_edge_does_not_wrap", {".K.", "..K"}, 2, 0, 'R', {".KR", "..K"}},
        FillCase{"left_edge_does_not_wrap", {"K..", ".K."}, 0, 1, 'R', {"K..", "RK."}},
        FillCase{"outside_does_nothing", {"..", ".."}, 2, 0, 'R', {"..", ".."}},
        FillCase{"left_of_grid_does_nothing", {"..", ".."}, -1, 1, 'R', {"..", ".."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BucketFill, BlankGridPaintsEveryCellOnce) {
  PixelData grid(16, 16);
  BucketFillTool().onCellTap(grid, 7, 9, 0xFFFF0000u);
  EXPECT_EQ(grid.revision(), 256);
  for (std::uint32_t cell : grid.pixels())
    EXPECT_EQ(cell, 0xFFFF0000u);
}

TEST(BucketFill, NoChangeLeavesRevision) {
  PixelData grid(4, 4);
  BucketFillTool bucket;
  bucket.onCellTap(grid, 1, 1, 0);
  bucket.onCellTap(grid, 9, 9, 0xFFFF0000u);
  bucket.onCellDrag(grid, 1, 1, 0xFFFF0000u);
  EXPECT_EQ(grid.revision(), 0);
}

TEST(BucketFill, FloodFillPaintsTheStartCellEvenWhenItIsNotTheTarget) {
  PixelData grid(3, 1);
  grid.setPixel(0, 0, 0xFF000000u);
  BucketFillTool::floodFill(grid, 0, 0, 0u, 0xFFFF0000u);
  EXPECT_EQ(textOf(grid), (std::vector<std::string>{"RRR"}));
}

// The breadth-first fill the tool used to run, kept as the reference: a first-in first-out
// queue of cells, a visited set, and each neighbour taken by its column and row and checked
// against the grid's bounds, so that it cannot reach across a row's end.
void breadthFirstFill(PixelData& grid, int col, int row, std::uint32_t target, std::uint32_t fill) {
  if (!grid.contains(col, row)) return;
  std::vector<bool> visited(static_cast<std::size_t>(grid.cellCount()), false);
  const auto cellIndex = [&](int x, int y) {
    return static_cast<std::size_t>(y * grid.width() + x);
  };
  std::deque<std::pair<int, int>> queue{{col, row}};
  visited[cellIndex(col, row)] = true;
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    grid.setPixel(x, y, fill);
    for (const auto& [nx, ny] :
         {std::pair{x, y - 1}, std::pair{x, y + 1}, std::pair{x - 1, y}, std::pair{x + 1, y}}) {
      if (!grid.contains(nx, ny) || visited[cellIndex(nx, ny)] || grid.getPixel(nx, ny) != target)
        continue;
      visited[cellIndex(nx, ny)] = true;
      queue.push_back({nx, ny});
    }
  }
}

void referenceTap(PixelData& grid, int col, int row, std::uint32_t color) {
  if (color == 0) return;
  const std::uint32_t target = grid.getPixel(col, row);
  if (color != target) breadthFirstFill(grid, col, row, target, color);
}

// Values that differ in one part only, so that an inexact comparison joins areas it must not.
constexpr std::uint32_t kPalette[] = {0u,          0xFF000000u, 0x00FF0000u, 0xFFFF0000u,
                                      0xFEFF0000u, 0x000000FFu, 0xFF0000FFu, 0x01000000u};

std::uint32_t anyColor(std::mt19937& random, unsigned colors) {
  return kPalette[random() % colors];
}

PixelData noise(std::mt19937& random, int width, int height, unsigned colors) {
  PixelData grid(width, height);
  for (std::uint32_t& cell : grid.pixels())
    cell = anyColor(random, colors);
  return grid;
}

// A perfect maze of one-cell corridors: rooms on even columns and rows, walls between.
PixelData maze(std::mt19937& random, int width, int height) {
  PixelData grid(width, height);
  std::fill(grid.pixels().begin(), grid.pixels().end(), 0xFF000000u);
  const int roomsX = (width + 1) / 2;
  const int roomsY = (height + 1) / 2;
  std::vector<bool> seen(static_cast<std::size_t>(roomsX * roomsY), false);
  std::vector<std::pair<int, int>> path{{0, 0}};
  seen[0] = true;
  grid.setPixel(0, 0, 0);
  while (!path.empty()) {
    const auto [x, y] = path.back();
    std::vector<std::pair<int, int>> next;
    for (const auto& [nx, ny] :
         {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
      if (nx >= 0 && ny >= 0 && nx < roomsX && ny < roomsY && !seen[ny * roomsX + nx])
        next.push_back({nx, ny});
    }
    if (next.empty()) {
      path.pop_back();
      continue;
    }
    const auto [nx, ny] = next[random() % next.size()];
    seen[ny * roomsX + nx] = true;
    grid.setPixel(x + nx, y + ny, 0);
    grid.setPixel(2 * nx, 2 * ny, 0);
    path.push_back({nx, ny});
  }
  return grid;
}

// Squares of side `square` in two colours; side 1 joins cells only at corners.
PixelData checkerboard(std::mt19937& random, int width, int height) {
  const int square = 1 + static_cast<int>(random() % 3);
  const std::uint32_t even = anyColor(random, 8);
  const std::uint32_t odd = even == 0 ? 0xFF000000u : 0u;
  PixelData grid(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      grid.setPixel(x, y, ((x / square + y / square) & 1) == 0 ? even : odd);
  }
  return grid;
}

// One-cell corridors: a serpentine of full rows joined at alternating ends, or the same turned
// by a quarter, with a few gaps knocked into the walls.
PixelData corridors(std::mt19937& random, int width, int height) {
  const bool vertical = (random() & 1) != 0;
  const int across = vertical ? width : height;
  const int along = vertical ? height : width;
  PixelData grid(width, height);
  const auto set = [&](int a, int b, std::uint32_t color) {
    if (vertical) {
      grid.setPixel(a, b, color);
    } else {
      grid.setPixel(b, a, color);
    }
  };
  for (int a = 1; a < across; a += 2) {
    const int opening = (a / 2) % 2 == 0 ? along - 1 : 0;
    for (int b = 0; b < along; ++b) {
      if (b != opening) set(a, b, 0xFF000000u);
    }
  }
  for (int gaps = static_cast<int>(random() % 3); gaps > 0; --gaps)
    set(static_cast<int>(random() % across), static_cast<int>(random() % along), 0);
  return grid;
}

// Corridors running down the grid, each from 1 to 20 cells wide (on both sides of the widest
// the fill follows ahead of its queue), between walls with a few openings.
PixelData wideCorridors(std::mt19937& random, int width, int height) {
  PixelData grid(width, height);
  for (int x = 1 + static_cast<int>(random() % 20); x < width;
       x += 2 + static_cast<int>(random() % 20)) {
    for (int y = 0; y < height; ++y) {
      if (random() % 12 != 0) grid.setPixel(x, y, 0xFF000000u);
    }
  }
  return grid;
}

// A wall every `period` cells in both directions, like an ordered dither, with some noise.
PixelData dots(std::mt19937& random, int width, int height) {
  const int period = 2 + static_cast<int>(random() % 3);
  const int offset = static_cast<int>(random() % period);
  PixelData grid(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool wall = (x % period == offset && y % period == offset) || random() % 16 == 0;
      grid.setPixel(x, y, wall ? 0xFF000000u : 0u);
    }
  }
  return grid;
}

struct GridKind {
  const char* name;
  PixelData (*make)(std::mt19937& random, int width, int height);
  int maxSide;
};

// For every kind, many grids of random sizes (odd and even widths, so that the four-cell steps
// meet every remainder), each filled several times from random cells with random colours;
// after every fill the cells and the revision equal the breadth-first reference's.
TEST(BucketFill, SpanFillMatchesTheBreadthFirstFill) {
  const GridKind kinds[] = {
      {"maze", maze, 61},
      {"two-colour noise", [](std::mt19937& r, int w, int h) { return noise(r, w, h, 2); }, 40},
      {"three-colour noise", [](std::mt19937& r, int w, int h) { return noise(r, w, h, 3); }, 40},
      {"eight-colour noise", [](std::mt19937& r, int w, int h) { return noise(r, w, h, 8); }, 24},
      {"checkerboard", checkerboard, 30},
      {"dots", dots, 50},
      {"corridors", corridors, 41},
      {"wide corridors", wideCorridors, 70},
      {"one row", [](std::mt19937& r, int w, int) { return noise(r, w * 3, 1, 2); }, 60},
      {"one column", [](std::mt19937& r, int, int h) { return noise(r, 1, h * 3, 2); }, 60},
      {"blank", [](std::mt19937&, int w, int h) { return PixelData(w, h); }, 70},
  };
  for (const GridKind& kind : kinds) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
      std::mt19937 random(seed);
      const int width = 1 + static_cast<int>(random() % kind.maxSide);
      const int height = 1 + static_cast<int>(random() % kind.maxSide);
      // Clones, so that both start at revision 0.
      PixelData grid = kind.make(random, width, height).clone();
      PixelData expected = grid.clone();
      for (int tap = 0; tap < 4; ++tap) {
        // Now and then a tap just outside the grid.
        const int col = static_cast<int>(random() % (grid.width() + 2)) - 1;
        const int row = static_cast<int>(random() % (grid.height() + 2)) - 1;
        const std::uint32_t color = anyColor(random, 8);
        SCOPED_TRACE(std::string(kind.name) + " seed " + std::to_string(seed) + " " +
                     std::to_string(grid.width()) + "x" + std::to_string(grid.height()) + " tap " +
                     std::to_string(col) + "," + std::to_string(row));
        BucketFillTool().onCellTap(grid, col, row, color);
        referenceTap(expected, col, row, color);
        ASSERT_EQ(grid.pixels(), expected.pixels());
        ASSERT_EQ(grid.revision(), expected.revision());
      }
    }
  }
}

// A start cell that does not hold the target is painted, and the fill spreads from it.
TEST(BucketFill, SpanFillMatchesFromAStartCellOfAnotherColour) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    PixelData grid =
        noise(random, 1 + static_cast<int>(random() % 30), 1 + static_cast<int>(random() % 30), 3);
    PixelData expected = grid.clone();
    const int col = static_cast<int>(random() % grid.width());
    const int row = static_cast<int>(random() % grid.height());
    const std::uint32_t target = anyColor(random, 3);
    SCOPED_TRACE("seed " + std::to_string(seed));
    BucketFillTool::floodFill(grid, col, row, target, 0xFF00FF00u);
    breadthFirstFill(expected, col, row, target, 0xFF00FF00u);
    ASSERT_EQ(grid.pixels(), expected.pixels());
    ASSERT_EQ(grid.revision(), expected.revision());
  }
}

// Long winding corridors in both directions, the case that pushes the most segments.
TEST(BucketFill, LargeMazeMatchesTheBreadthFirstFill) {
  std::mt19937 random(2048);
  PixelData grid = maze(random, 301, 257).clone();
  PixelData expected = grid.clone();
  BucketFillTool().onCellTap(grid, 0, 0, 0xFFFF0000u);
  referenceTap(expected, 0, 0, 0xFFFF0000u);
  EXPECT_EQ(grid.pixels(), expected.pixels());
  EXPECT_EQ(grid.revision(), expected.revision());
}

}  // namespace
}  // namespace mosalint
