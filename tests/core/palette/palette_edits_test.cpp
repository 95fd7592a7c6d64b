#include "core/palette/palette_edits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/color/color_spaces.h"

namespace mosalint {
namespace {

using Colors = std::vector<std::uint32_t>;

TEST(PaletteEdits, SortByHueGoesRoundTheWheelWithGreysFirstAndRampsDarkToLight) {
  const Colors colors = {0xFF0000FF, 0xFFFFFFFF, 0xFFFF8080, 0xFF00FF00, 0xFF000000,
                         0xFFFF0000, 0xFFFFFF00, 0xFF800000, 0xFF808080, 0xFFFF00FF};
  EXPECT_EQ(sortedByHue(colors),
            (Colors{0xFF000000, 0xFF808080, 0xFFFFFFFF,  // greys, dark to light
                    0xFF800000, 0xFFFF0000, 0xFFFF8080,  // the reds, dark to light
                    0xFFFFFF00, 0xFF00FF00, 0xFF0000FF, 0xFFFF00FF}));
}

TEST(PaletteEdits, HuesOfOneRampStayTogether) {
  // A brown ramp whose hue drifts from 20 to 30 degrees, and an orange in between.
  const Colors colors = {0xFFD9A066, 0xFF663931, 0xFF8F563B, 0xFF0000FF};
  const Colors sorted = sortedByHue(colors);
  EXPECT_EQ(sorted.back(), 0xFF0000FFu);
  for (std::size_t i = 1; i + 1 < sorted.size(); ++i)
    EXPECT_LT(perceivedLightness(sorted[i - 1]), perceivedLightness(sorted[i]));
}

TEST(PaletteEdits, SortByLightnessFollowsHowLightColoursLook) {
  // Pure blue looks darker than pure red, which looks darker than green; yellow is lightest
  // but white.
  const Colors colors = {0xFFFFFFFF, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF0000, 0xFF000000};
  EXPECT_EQ(sortedByLightness(colors),
            (Colors{0xFF000000, 0xFF0000FF, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFFFFFFFF}));
}

TEST(PaletteEdits, EqualKeysKeepTheirOrder) {
  // Alpha does not count: the two reds keep their places.
  const Colors colors = {0x80FF0000, 0xFFFF0000, 0xFF000000};
  EXPECT_EQ(sortedByLightness(colors), (Colors{0xFF000000, 0x80FF0000, 0xFFFF0000}));
  EXPECT_EQ(sortedByHue(colors), (Colors{0xFF000000, 0x80FF0000, 0xFFFF0000}));
}

TEST(PaletteEdits, MovingAColourClosesUpBehindIt) {
  const Colors colors = {1, 2, 3, 4, 5};
  EXPECT_EQ(movedColor(colors, 0, 3), (Colors{2, 3, 4, 1, 5}));
  EXPECT_EQ(movedColor(colors, 4, 1), (Colors{1, 5, 2, 3, 4}));
  EXPECT_EQ(movedColor(colors, 2, 2), colors);
  EXPECT_EQ(movedColor(colors, -1, 2), colors);
  EXPECT_EQ(movedColor(colors, 1, 5), colors);
}

TEST(ColorSpaces, ConversionsToSrgb) {
  EXPECT_EQ(colorFromCmyk(0, 1, 1, 0), 0xFFFF0000u);
  EXPECT_EQ(colorFromCmyk(1, 0, 0, 0.5), 0xFF008080u);
  EXPECT_EQ(colorFromGrey(1.0), 0xFFFFFFFFu);
  EXPECT_EQ(colorFromGrey(-3.0), 0xFF000000u);
  EXPECT_EQ(colorFromLab(100, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(colorFromLab(0, 0, 0), 0xFF000000u);
  EXPECT_EQ(colorFromUnitRgb(2.0, 0.5, std::nan("")), 0xFFFF8000u);
  EXPECT_NEAR(perceivedLightness(0xFF777777), 50.0, 0.5);
  EXPECT_NEAR(perceivedLightness(0xFFFFFFFF), 100.0, 1e-6);
}

}  // namespace
}  // namespace mosalint
