/*
 * Checks the conversion between 32-bit ARGB colours and hue, saturation and lightness in both
 * directions. Tables of known values come first; a second, straightforward implementation then
 * serves as the reference for random and borderline input. Last, each opaque colour goes to HSL
 * and back and must return bit for bit. Colours are mostly compared as hex text, so that a failure
 * prints readable channels.
 */
#include "core/color/hsl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

namespace mosalint {
namespace {

std::string hex(std::uint32_t color) {
  // Holds "0x", eight digits and the terminating zero.
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", color);
  return text;
}

TEST(HslTest, ColorsToHueSaturationLightness) {
  struct Case {
    std::uint32_t color;
    Hsl hsl;
  };
  // Hue is written as the formula gives it: for 0xFFFFA500 red is the maximum, blue the minimum,
  // and green stands at 165 of 255 of the way, so the hue is 165 / 255 * 60, about 38.82.
  const Case cases[] = {
      {0xFF000000, {0, 0, 0}},
      {0xFFFFFFFF, {0, 0, 1}},
      {0xFF808080, {0, 0, 128 / 255.0}},
      {0xFF7F7F7F, {0, 0, 127 / 255.0}},
      {0xFFE0E0E0, {0, 0, 224 / 255.0}},
      // Alpha plays no part, also for a transparent colour.
      {0x00000000, {0, 0, 0}},
      {0x80FF0000, {0, 1, 0.5}},
      {0xFFFFA500, {165 / 255.0 * 60, 1, 0.5}},
      {0xFF800080, {300, 1, 128 / 255.0 / 2}},
      // Ties for the maximum: red's formula first, then green's.
      {0xFFFFFF00, {60, 1, 0.5}},
      {0xFFFF00FF, {300, 1, 0.5}},
      {0xFF00FFFF, {180, 1, 0.5}},
      // Lightness above one half takes the other saturation form.
      {0xFFFF8080, {0, 1, (255 + 128) / 510.0}},
      // Green below blue under a red maximum: the remainder is taken non-negative.
      {0xFFFF0080, {360 - 128 / 255.0 * 60, 1, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.color));
    const Hsl hsl = colorToHsl(c.color);
    EXPECT_NEAR(hsl.hue, c.hsl.hue, 1e-9);
    EXPECT_NEAR(hsl.saturation, c.hsl.saturation, 1e-12);
    EXPECT_NEAR(hsl.lightness, c.hsl.lightness, 1e-12);
    // The hue range is half open: red must come back as 0, never as 360.
    EXPECT_GE(hsl.hue, 0.0);
    EXPECT_LT(hsl.hue, 360.0);
  }
  EXPECT_NEAR(colorToHsl(0xFFFFA500).hue, 38.8235294117647, 1e-12);
}

TEST(HslTest, HueSaturationLightnessToColors) {
  struct Case {
    Hsl hsl;
    std::uint32_t color;
  };
  // Halves round up here too: hue 30 puts green at 127.5, which becomes 0x80.
  const Case cases[] = {
      // The thirteen stops of the hue track.
      {{0, 1, 0.5}, 0xFFFF0000},
      {{30, 1, 0.5}, 0xFFFF8000},
      {{60, 1, 0.5}, 0xFFFFFF00},
      {{90, 1, 0.5}, 0xFF80FF00},
      {{120, 1, 0.5}, 0xFF00FF00},
      {{150, 1, 0.5}, 0xFF00FF80},
      {{180, 1, 0.5}, 0xFF00FFFF},
      {{210, 1, 0.5}, 0xFF0080FF},
      {{240, 1, 0.5}, 0xFF0000FF},
      {{270, 1, 0.5}, 0xFF8000FF},
      {{300, 1, 0.5}, 0xFFFF00FF},
      {{330, 1, 0.5}, 0xFFFF0080},
      {{360, 1, 0.5}, 0xFFFF0000},
      // Lightness 0 is black and 1 white whatever the hue and saturation.
      {{0, 0, 0}, 0xFF000000},
      {{217, 0.4, 0}, 0xFF000000},
      {{0, 0, 1}, 0xFFFFFFFF},
      {{95, 1, 1}, 0xFFFFFFFF},
      // No saturation: a grey, whatever the hue; 127.5 rounds up.
      {{0, 0, 0.5}, 0xFF808080},
      {{200, 0, 0.5}, 0xFF808080},
      {{38.8235294117647, 1, 0.5}, 0xFFFFA500},
      // The saturation and lightness tracks of hue 120.
      {{120, 0, 0.5}, 0xFF808080},
      {{120, 1, 0}, 0xFF000000},
      {{120, 1, 1}, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hsl.hue) + " " + std::to_string(c.hsl.saturation) + " " +
                 std::to_string(c.hsl.lightness));
    EXPECT_EQ(hex(hslToColor(c.hsl)), hex(c.color));
  }
  // Hue 360 is accepted as input and must mean the same as 0, at any saturation and lightness.
  for (double saturation : {0.0, 0.3, 1.0}) {
    for (double lightness : {0.0, 0.25, 0.5, 0.9, 1.0})
      EXPECT_EQ(hslToColor(360, saturation, lightness), hslToColor(0, saturation, lightness));
  }
}

// The conversion written the plain way, with the library's remainder and rounding.
std::uint32_t plainHslToColor(double h, double s, double l) {
  // The chroma, the spread between the largest and smallest channel: full at lightness 0.5 and
  // nothing at 0 or 1.
  const double c = (1 - std::abs(2 * l - 1)) * s;
  double sector = std::fmod(h / 60, 2);
  // fmod keeps the sign of its dividend, so a negative hue needs this to land in the range from 0
  // to 2.
  if (sector < 0) sector += 2;
  const double x = c * (1 - std::abs(sector - 1));
  const double m = l - c / 2;
  // The starting values serve hues from 300 upwards. At 360 the sector is 0, so x is 0 and the
  // result is plain red, the same as for hue 0.
  double r = c, g = 0, b = x;
  if (h < 60)
    r = c, g = x, b = 0;
  else if (h < 120)
    r = x, g = c, b = 0;
  else if (h < 180)
    r = 0, g = c, b = x;
  else if (h < 240)
    r = 0, g = x, b = c;
  else if (h < 300)
    r = x, g = 0, b = c;
  const auto channel = [](double part) {
    // std::round takes halves away from zero, so 127.5 becomes 128. The clamp comes before the
    // cast because converting a negative or too large double to an unsigned integer is undefined.
    return static_cast<std::uint32_t>(std::clamp(std::round(part * 255), 0.0, 255.0));
  };
  return 0xFF000000u | channel(r + m) << 16 | channel(g + m) << 8 | channel(b + m);
}

TEST(HslTest, AgreesWithThePlainFormulasOnSliderValues) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937_64 random(20240607);
  std::uniform_real_distribution<double> hue(0, 360), unit(0, 1);
  // Includes negative zero, a value far too small to move a channel, and the largest double below
  // 1.
  const double edges[] = {0.0, -0.0, 1e-300, 0.5, 1.0 - 1e-16, 1.0};
  for (int i = 0; i < 200000; ++i) {
    // Whole hues turn up every seventh time, which makes exact sector borders such as 60 or 120
    // likely to be hit.
    const double h = i % 7 == 0 ? std::round(hue(random)) : hue(random);
    // When i is a multiple of 143, saturation and lightness both take the same edge entry; the
    // nested loops below cover the unequal pairs.
    const double s = i % 11 == 0 ? edges[i % 6] : unit(random);
    const double l = i % 13 == 0 ? edges[i % 6] : unit(random);
    // Stops at the first mismatch instead of reporting up to 200000 of them.
    ASSERT_EQ(hex(hslToColor(h, s, l)), hex(plainHslToColor(h, s, l))) << h << " " << s << " " << l;
  }
  // Each sector border tried here comes with a double just below it, where a rounded division by
  // 60 could already pick the next sector.
  for (double h : {0.0, 59.999999999999993, 60.0, 119.99999999999999, 120.0, 299.99999999999994,
                   300.0, 359.99999999999994, 360.0}) {
    for (double s : edges) {
      for (double l : edges)
        EXPECT_EQ(hex(hslToColor(h, s, l)), hex(plainHslToColor(h, s, l))) << h;
    }
  }
}

TEST(HslTest, EveryOpaqueColorComesBackUnchanged) {
  std::uint32_t failures = 0;
  std::uint32_t first = 0;
  for (std::uint32_t rgb = 0; rgb <= 0xFFFFFF; ++rgb) {
    const std::uint32_t color = 0xFF000000u | rgb;
    // Mismatches are counted rather than expected one by one, as there are over 16 million
    // colours. The counter rises only on a mismatch, and its old value of 0 marks the first one
    // for the message.
    if (hslToColor(colorToHsl(color)) != color && failures++ == 0) first = color;
  }
  EXPECT_EQ(failures, 0u) << "first: " << hex(first);
  // A colour with less alpha comes back opaque.
  EXPECT_EQ(hex(hslToColor(colorToHsl(0x12345678))), hex(0xFF345678));
}

}  // namespace
}  // namespace mosalint
