/*
 * Checks that icon names map to code points in the embedded icon font and that the font really
 * draws a glyph.
 */
#include "app/theme/material_icons.h"

#include <gtest/gtest.h>

#include <QImage>

namespace mosalint {
namespace {

TEST(MaterialIconsTest, NamesMapToTheFontsCodepoints) {
  EXPECT_EQ(MaterialIcons::codepoint("edit"), 0xe3c9u);
  EXPECT_EQ(MaterialIcons::codepoint("pan_tool"), 0xe925u);
  EXPECT_EQ(MaterialIcons::codepoint("zoom_in"), 0xe8ffu);
  // An unknown name gives 0 rather than the code point of some other icon.
  EXPECT_EQ(MaterialIcons::codepoint("no_such_icon"), 0u);
  EXPECT_EQ(MaterialIcons::codepoint(""), 0u);
}

TEST(MaterialIconsTest, EmbeddedFontDrawsTheIcon) {
  ASSERT_TRUE(MaterialIcons::isAvailable());
  const QImage drawn = MaterialIcons::pixmap("edit", 24, Qt::black).toImage();
  // Counts pixels more than half opaque. Of the 576 in a 24 by 24 picture, 21 to 287 may be inked,
  // so both a blank picture and a solid box fail.
  int inked = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x)
      inked += qAlpha(drawn.pixel(x, y)) > 128;
  }
  EXPECT_GT(inked, 20);
  EXPECT_LT(inked, 24 * 24 / 2);
  const QImage unknown = MaterialIcons::pixmap("no_such_icon", 24, Qt::black).toImage();
  // An unknown name must leave the picture transparent at its centre, not draw a placeholder
  // there.
  EXPECT_EQ(qAlpha(unknown.pixel(12, 12)), 0);
}

}  // namespace
}  // namespace mosalint
