/*
 * Exercises the recent-colour list of a ColorState. One test presets a list, adds a single colour
 * and compares the whole result; the other builds the list purely by adding colours. Colours are
 * compared as complete 32-bit values, so a different alpha makes a different colour.
 */
#include "core/editor/color_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mosalint {
namespace {

using Colors = std::vector<std::uint32_t>;

// n different colours, starting at first.
Colors distinct(int n, std::uint32_t first = 0xFF000001) {
  Colors colors;
  for (int i = 0; i < n; ++i)
    colors.push_back(first + static_cast<std::uint32_t>(i));
  return colors;
}

TEST(ColorStateTest, RecentColoursMoveToTheFrontAndStayWithinThirty) {
  constexpr std::uint32_t A = 0xFFAA0000, B = 0xFF00BB00, C = 0xFF0000CC, D = 0xFFDDDDDD;
  const Colors thirty = distinct(30);
  Colors thirtyWithNewFirst = distinct(29);
  thirtyWithNewFirst.insert(thirtyWithNewFirst.begin(), D);
  const Colors fromFile = distinct(35);
  Colors fileWithNew = distinct(34);
  fileWithNew.insert(fileWithNew.begin(), D);
  // A known colour is taken out before it goes in front, so 35 entries become 34, then 35 again.
  // That is still over thirty, so the last entry is dropped and 34 remain. A new colour goes from
  // 35 to 36 and back to 35.
  Colors fileWithTenthFirst = distinct(35);
  fileWithTenthFirst.erase(fileWithTenthFirst.begin() + 9);
  fileWithTenthFirst.insert(fileWithTenthFirst.begin(), fromFile[9]);
  fileWithTenthFirst.pop_back();

  struct Case {
    const char* name;
    Colors before;
    std::uint32_t added;
    Colors after;
  };
  const Case cases[] = {
      {"first colour", {}, A, {A}},
      {"a new colour goes first", {A, B}, C, {C, A, B}},
      {"a known colour moves to the front, the length stays", {A, B, C}, C, {C, A, B}},
      {"the first colour again", {A, B, C}, A, {A, B, C}},
      {"only the first equal entry goes", {A, B, A}, A, {A, B, A}},
      {"the same red half transparent is another colour",
       {0xFFFF0000},
       0x80FF0000,
       {0x80FF0000, 0xFFFF0000}},
      {"a new colour to thirty drops the oldest", thirty, D, thirtyWithNewFirst},
      {"a known colour of thirty keeps thirty", thirty, thirty[29],
       [&] {
         Colors moved = distinct(29);
         moved.insert(moved.begin(), thirty[29]);
         return moved;
       }()},
      // A longer list from a project file loses at most one entry per add.
      {"a new colour to 35 from a file keeps 35", fromFile, D, fileWithNew},
      {"a known colour of 35 from a file leaves 34", fromFile, fromFile[9], fileWithTenthFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColorState colors;
    // Presetting does not shorten the list, which is what lets a case start from 35 entries.
    colors.setRecent(c.before);
    colors.addToRecent(c.added);
    EXPECT_EQ(colors.recent(), c.after);
  }
}

TEST(ColorStateTest, ThirtyOneChoicesKeepTheThirtyNewest) {
  ColorState colors;
  const Colors chosen = distinct(31);
  for (std::uint32_t color : chosen)
    colors.addToRecent(color);
  // The reverse range runs from chosen[30] down to chosen[1], so only chosen[0], the oldest, has
  // fallen out.
  const Colors newestFirst(chosen.rbegin(), chosen.rbegin() + 30);
  EXPECT_EQ(colors.recent(), newestFirst);
  // Choosing the current colour again still puts it first.
  colors.addToRecent(chosen[5]);
  // This colour had slipped to second place behind chosen[5]; adding it again swaps the two and
  // the length stays at thirty.
  colors.addToRecent(chosen.back());
  EXPECT_EQ(colors.recent().front(), chosen.back());
  EXPECT_EQ(colors.recent()[1], chosen[5]);
  EXPECT_EQ(colors.recent().size(), 30u);
  // The palette is never touched.
  EXPECT_EQ(colors.palette(), Colors(kDefaultPalette.begin(), kDefaultPalette.end()));
}

}  // namespace
}  // namespace mosalint
