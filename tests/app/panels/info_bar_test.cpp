/*
 * Pins the exact text produced for zoom, hover and size, including rounding and non-ASCII
 * characters.
 */
#include "app/panels/info_bar.h"
#include "app/widgets/plain_label.h"

#include <gtest/gtest.h>

namespace mosalint {
namespace {

TEST(InfoBarTextTest, Formats) {
  EXPECT_EQ(InfoBar::zoomText(0.1953125), "20%");
  EXPECT_EQ(InfoBar::zoomText(2.6666), "267%");
  EXPECT_EQ(InfoBar::zoomText(1.0), "100%");
  // The 800.0 keeps this division floating-point; integers would truncate to 1 and give 100%.
  EXPECT_EQ(InfoBar::zoomText(800.0 / 768), "104%");
  EXPECT_EQ(InfoBar::zoomText(0.125), "13%");  // halves away from zero
  EXPECT_EQ(InfoBar::hoverText(Cell{3, 7}), "(3, 7)");
  EXPECT_EQ(InfoBar::hoverText(Cell{0, 0}), "(0, 0)");
  // No cell gives an em dash, not empty text.
  EXPECT_EQ(InfoBar::hoverText(std::nullopt), "\u2014");
  EXPECT_EQ(sizeText(16, 16), "16\u00D716");
}

}  // namespace
}  // namespace mosalint
