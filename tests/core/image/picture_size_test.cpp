/*
 * Runs two tables of sizes through scaledToLongSide and limitedToSide and compares the whole
 * PictureSize. The first always brings the longer side to the given length, enlarging small
 * pictures too; the second leaves a picture alone unless a side exceeds the limit. Both tables
 * share SizeCase, and traceOf names the failing row.
 */
#include "core/image/picture_size.h"

#include <gtest/gtest.h>

#include <string>

namespace mosalint {
namespace {

struct SizeCase {
  int width, height, side;
  PictureSize expected;
};

std::string traceOf(const SizeCase& c) {
  return std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.side);
}

TEST(PictureSize, ScaledToLongSideKeepsTheShapeRoundingHalvesAwayFromZero) {
  const SizeCase cases[] = {
      {100, 30, 64, {64, 19}},      // 19.2
      {3, 2, 64, {64, 43}},         // 42.67
      {2, 3, 64, {43, 64}},         // the same, taller than wide
      {128, 3, 64, {64, 2}},        // 1.5 rounds up
      {128, 1, 64, {64, 1}},        // 0.5 rounds up
      {4096, 1, 64, {64, 1}},       // 0.016 stays 1
      {1, 1, 64, {64, 64}},         // enlarged
      {3000, 10, 2048, {2048, 7}},  // 6.83
      {10, 3000, 2048, {7, 2048}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(traceOf(c));
    EXPECT_EQ(scaledToLongSide(c.width, c.height, c.side), c.expected);
  }
}

TEST(PictureSize, LimitedToSideChangesOnlyWhatIsTooLarge) {
  // 4096 x 3 halves to 2048 x 1.5, which rounds up to 2. A side of exactly 2048 counts as fitting,
  // while 2049 does not.
  const SizeCase cases[] = {
      {3000, 10, 2048, {2048, 7}},
      {10, 3000, 2048, {7, 2048}},
      {2049, 2049, 2048, {2048, 2048}},
      {4096, 3, 2048, {2048, 2}},
      {2048, 2048, 2048, {2048, 2048}},
      {2048, 5, 2048, {2048, 5}},
      {1, 1, 2048, {1, 1}},
      {30, 20, 2048, {30, 20}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(traceOf(c));
    EXPECT_EQ(limitedToSide(c.width, c.height, c.side), c.expected);
  }
}

}  // namespace
}  // namespace mosalint
