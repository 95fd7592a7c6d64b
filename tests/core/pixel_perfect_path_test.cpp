/*
 * Feeds strokes cell by cell to a path that reports when a new cell turns the one before it into
 * an L-shaped corner. The path only names that corner; the caller holds the list of kept cells and
 * takes it out there. Strokes are therefore compared after this removal, and clear has to separate
 * one stroke from the next.
 */
#include "core/tools/pixel_perfect_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace mosalint {
namespace {

// The cells left of a stroke after every corner it made was taken out.
std::vector<Cell> reduced(const std::vector<Cell>& stroke) {
  PixelPerfectPath path;
  std::vector<Cell> kept;
  for (const Cell& cell : stroke) {
    if (!kept.empty() && kept.back() == cell) continue;
    if (const std::optional<Cell> corner = path.add(cell)) {
      EXPECT_GE(kept.size(), 2u) << "a corner needs two cells before it";
      EXPECT_EQ(kept.back(), *corner);
      // The corner goes before the new cell is appended, while it is still last: for (0, 0), (1,
      // 0), (1, 1) the third add returns (1, 0), leaving (0, 0), (1, 1).
      kept.pop_back();
    }
    kept.push_back(cell);
  }
  return kept;
}

TEST(PixelPerfectPath, Strokes) {
  struct Case {
    const char* name;
    std::vector<Cell> stroke, expected;
  };
  const Case cases[] = {
      {"an L", {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
      {"an L the other way", {{0, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 1}}},
      {"a staircase",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}},
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"a staircase up and left",
       {{5, 5}, {5, 4}, {4, 4}, {4, 3}, {3, 3}},
       {{5, 5}, {4, 4}, {3, 3}}},
      {"a straight row keeps every cell",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"a diagonal keeps every cell", {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}},
      {"a turn after a run loses its corner",
       {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
       {{0, 0}, {1, 0}, {2, 1}, {2, 2}}},
      {"a repeated cell is one cell", {{0, 0}, {1, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
      {"a U-turn is no corner", {{0, 0}, {1, 0}, {0, 0}}, {{0, 0}, {1, 0}, {0, 0}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reduced(c.stroke), c.expected) << c.name;
}

TEST(PixelPerfectPath, ClearForgetsTheCellsBefore) {
  PixelPerfectPath path;
  path.add({0, 0});
  path.add({1, 0});
  path.clear();
  // Without the clear, (1, 1) would complete the L and return (1, 0).
  EXPECT_EQ(path.add({1, 1}), std::nullopt);
}

}  // namespace
}  // namespace mosalint
