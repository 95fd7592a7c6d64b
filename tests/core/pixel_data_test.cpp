/*
 * Checks a grid of 32-bit cells that carries an identity and a revision counter. Two ways of
 * writing are kept apart: setPixel checks bounds and advances the revision, while filling the
 * vector from pixels() leaves the counter alone, which the tests use to prepare cells. Whole
 * buffers then move between grids by clone, restore and swapCells, and each test pins down what
 * happens to cells, identity and revision. A refused restore or swap has to throw and leave the
 * revision as it was.
 */
#include "core/model/pixel_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace mosalint {
namespace {

TEST(PixelData, NewGridIsBlankWithRevisionZero) {
  PixelData grid(16, 16);
  EXPECT_EQ(grid.width(), 16);
  EXPECT_EQ(grid.height(), 16);
  EXPECT_EQ(grid.pixels().size(), 256u);
  EXPECT_EQ(grid.revision(), 0);
  for (std::uint32_t cell : grid.pixels())
    EXPECT_EQ(cell, 0u);
}

TEST(PixelData, CellsAreRowMajor) {
  PixelData grid(3, 2);
  grid.setPixel(2, 1, 0xFF112233u);
  EXPECT_EQ(grid.pixels()[1 * 3 + 2], 0xFF112233u);
  EXPECT_EQ(grid.getPixel(2, 1), 0xFF112233u);
}

struct Outside {
  int col;
  int row;
};

class PixelDataOutside : public ::testing::TestWithParam<Outside> {};

TEST_P(PixelDataOutside, ReadsZeroAndIgnoresWrites) {
  PixelData grid(4, 3);
  // Every cell is made nonzero, so a read of 0 can only come from the bounds check and not from a
  // neighbouring cell.
  grid.pixels().assign(12, 0xFFFFFFFFu);
  const auto [col, row] = GetParam();
  grid.setPixel(col, row, 0xFF0000FFu);
  EXPECT_EQ(grid.revision(), 0);
  EXPECT_EQ(grid.getPixel(col, row), 0u);
  for (std::uint32_t cell : grid.pixels())
    EXPECT_EQ(cell, 0xFFFFFFFFu);
}

// At width 4 a flat index of row * 4 + col puts (4, 1) at 8, which is cell (0, 2), and (-1, 1) at
// 3, which is cell (3, 0).
INSTANTIATE_TEST_SUITE_P(
    Edges, PixelDataOutside,
    ::testing::Values(Outside{-1, 0}, Outside{4, 0}, Outside{0, 3}, Outside{0, -1}, Outside{-5, -5},
                      Outside{1000, 2},
                      // Would alias neighbouring cells with a flat index check.
                      Outside{4, 1}, Outside{-1, 1}));

TEST(PixelData, EveryWriteAdvancesRevisionEvenWithTheSameValue) {
  PixelData grid(2, 2);
  // The cell already holds 0, so even this first write changes no value and still counts.
  grid.setPixel(0, 0, 0);
  grid.setPixel(0, 0, 0);
  EXPECT_EQ(grid.revision(), 2);
  grid.markChanged();
  EXPECT_EQ(grid.revision(), 3);
}

TEST(PixelData, CloneIsIndependentWithRevisionZeroAndNewIdentity) {
  PixelData grid(3, 3);
  grid.setPixel(1, 1, 0xFF00FF00u);
  PixelData copy = grid.clone();
  EXPECT_EQ(copy.revision(), 0);
  EXPECT_NE(copy.id(), grid.id());
  EXPECT_EQ(copy.pixels(), grid.pixels());
  copy.setPixel(0, 0, 0xFFFF0000u);
  grid.setPixel(2, 2, 0xFF0000FFu);
  EXPECT_EQ(grid.getPixel(0, 0), 0u);
  EXPECT_EQ(copy.getPixel(2, 2), 0u);
}

TEST(PixelData, RestoreCopiesCellsKeepsIdentityAndAdvancesRevision) {
  PixelData grid(2, 2);
  PixelData snapshot = grid.clone();
  snapshot.setPixel(1, 0, 0xFF123456u);
  grid.setPixel(0, 0, 0xFFFFFFFFu);
  const std::uint64_t id = grid.id();
  // Grid and snapshot have each had one write and stand at revision 1; taking over the snapshot's
  // revision would give 1, not the expected 2.
  const std::int64_t before = grid.revision();
  grid.restore(snapshot);
  EXPECT_EQ(grid.id(), id);
  EXPECT_EQ(grid.revision(), before + 1);
  EXPECT_EQ(grid.pixels(), snapshot.pixels());
}

TEST(PixelData, RestoreFromALargerGridIsRefusedWithoutChange) {
  PixelData grid(2, 2);
  PixelData larger(3, 3);
  larger.pixels().assign(9, 7u);
  EXPECT_THROW(grid.restore(larger), std::out_of_range);
  EXPECT_EQ(grid.revision(), 0);
  EXPECT_EQ(grid.getPixel(0, 0), 0u);
}

TEST(PixelData, SwapCellsExchangesBuffersAndKeepsEachGrid) {
  PixelData grid(2, 2);
  PixelData entry(2, 2);
  grid.setPixel(0, 0, 0xFF0000FFu);
  entry.setPixel(1, 1, 0xFFFF0000u);
  const std::uint64_t gridId = grid.id();
  const std::uint64_t entryId = entry.id();
  const std::int64_t gridRevision = grid.revision();
  const std::int64_t entryRevision = entry.revision();
  const std::uint32_t* gridCells = grid.pixels().data();
  const std::uint32_t* entryCells = entry.pixels().data();

  grid.swapCells(entry);
  EXPECT_EQ(grid.pixels(), (std::vector<std::uint32_t>{0, 0, 0, 0xFFFF0000u}));
  EXPECT_EQ(entry.pixels(), (std::vector<std::uint32_t>{0xFF0000FFu, 0, 0, 0}));
  // Identity stays and both revisions move on, so views draw both again.
  EXPECT_EQ(grid.id(), gridId);
  EXPECT_EQ(entry.id(), entryId);
  EXPECT_EQ(grid.revision(), gridRevision + 1);
  EXPECT_EQ(entry.revision(), entryRevision + 1);
  // No cell was copied: the buffers changed owners.
  EXPECT_EQ(grid.pixels().data(), entryCells);
  EXPECT_EQ(entry.pixels().data(), gridCells);
}

TEST(PixelData, SwapCellsOfAnotherSizeIsRefusedWithoutChange) {
  PixelData grid(2, 2);
  // The 4 by 1 grid also has four cells, so comparing buffer sizes alone would let it through; 2
  // by 3 differs in height only.
  for (const auto& [width, height] : {std::pair{4, 1}, std::pair{2, 3}}) {
    PixelData other(width, height);
    other.pixels().assign(other.pixels().size(), 7u);
    EXPECT_THROW(grid.swapCells(other), std::invalid_argument);
    EXPECT_EQ(grid.revision(), 0);
    EXPECT_EQ(other.revision(), 0);
    EXPECT_EQ(grid.pixels(), std::vector<std::uint32_t>(4, 0u));
  }
}

}  // namespace
}  // namespace mosalint
