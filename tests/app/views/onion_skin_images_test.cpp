// The onion skin's images: the tint of a cell, which neighbours are drawn and at what opacity,
// and which images are rendered again after a stroke, a change of a neighbour or a move.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "app/views/onion_skin.h"
#include "support/document_builder.h"

namespace mosalint {
namespace {

AnimationData frames(int count) {
  testing::DocumentBuilder document(3, 2);
  for (int k = 0; k < count; ++k) {
    document.frame();
    document.cell(k, 0, 0, 0xFF000000u | static_cast<std::uint32_t>(k + 1));
  }
  return document.animation();
}

TEST(OnionSkinImages, ATintedCellReadsAsBeforeOrAfterWhateverItsColour) {
  for (const std::uint32_t cell :
       {0xFF000000u, 0xFFFFFFFFu, 0xFF00FF00u, 0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu}) {
    const QRgb before = qUnpremultiply(OnionSkin::tinted(cell, OnionSkin::kPreviousTint));
    const QRgb after = qUnpremultiply(OnionSkin::tinted(cell, OnionSkin::kNextTint));
    EXPECT_GT(qRed(before), qGreen(before) + 50) << std::hex << cell;
    EXPECT_GT(qRed(before), qBlue(before) + 50) << std::hex << cell;
    EXPECT_GT(qBlue(after), qRed(after) + 50) << std::hex << cell;
    EXPECT_GT(qBlue(after), qGreen(after) + 50) << std::hex << cell;
    EXPECT_EQ(qAlpha(before), 255);
  }
  // Alpha is kept, and the colour premultiplied by it.
  const QRgb half = OnionSkin::tinted(0x80FFFFFFu, OnionSkin::kPreviousTint);
  EXPECT_EQ(qAlpha(half), 0x80);
  EXPECT_LE(qRed(half), 0x80);
  EXPECT_EQ(OnionSkin::tinted(0x00FFFFFFu, OnionSkin::kNextTint), 0u);
}

TEST(OnionSkinImages, TheNeighboursWithinReachFarthestFirstFainterWithDistance) {
  struct Case {
    int current;
    int each;
    std::vector<double> opacities;  // bottom first
  };
  const AnimationData animation = frames(7);
  const Case cases[] = {
      {3, 1, {0.6, 0.6}},
      {3, 2, {0.3, 0.3, 0.6, 0.6}},
      {3, 3, {0.2, 0.2, 0.4, 0.4, 0.6, 0.6}},
      {0, 3, {0.2, 0.4, 0.6}},  // nothing before the first frame
      {6, 2, {0.3, 0.6}},
      {3, 0, {0.6, 0.6}},                      // raised to 1
      {3, 9, {0.2, 0.2, 0.4, 0.4, 0.6, 0.6}},  // cut to 3
  };
  for (const Case& c : cases) {
    OnionSkin onionSkin;
    const std::vector<OnionSkinImage> shown = onionSkin.show(animation, c.current, c.each, 0.6);
    ASSERT_EQ(shown.size(), c.opacities.size()) << c.current << " " << c.each;
    for (std::size_t i = 0; i < shown.size(); ++i)
      EXPECT_NEAR(shown[i].opacity, c.opacities[i], 1e-9) << c.current << " " << c.each << " " << i;
  }
  // Which frame each image shows: frame k's cell (0, 0) holds k + 1, tinted by its side.
  OnionSkin onionSkin;
  const std::vector<OnionSkinImage> shown = onionSkin.show(animation, 3, 2, 0.5);
  const int expectedFrames[] = {1, 5, 2, 4};
  const QRgb expectedTints[] = {OnionSkin::kPreviousTint, OnionSkin::kNextTint,
                                OnionSkin::kPreviousTint, OnionSkin::kNextTint};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto cell = 0xFF000000u | static_cast<std::uint32_t>(expectedFrames[i] + 1);
    EXPECT_EQ(shown[i].image.pixel(0, 0), OnionSkin::tinted(cell, expectedTints[i])) << i;
    EXPECT_EQ(shown[i].image.pixel(1, 0), 0u) << i;
    EXPECT_EQ(shown[i].image.size(), QSize(3, 2));
  }
}

TEST(OnionSkinImages, OnlyNewOrChangedNeighboursAreRenderedAgain) {
  AnimationData animation = frames(7);
  OnionSkin onionSkin;
  onionSkin.show(animation, 3, 3, 0.5);
  ASSERT_EQ(onionSkin.renders(), 6);

  // A stroke on the current frame, and the same build again: nothing.
  animation.frame(3).cel(0)->setPixel(1, 1, 0xFFFFFFFFu);
  const std::vector<OnionSkinImage> again = onionSkin.show(animation, 3, 3, 0.5);
  EXPECT_EQ(onionSkin.renders(), 6);
  // Another opacity is the painter's: no render.
  onionSkin.show(animation, 3, 3, 0.8);
  EXPECT_EQ(onionSkin.renders(), 6);

  // A stroke on a neighbour renders that neighbour alone.
  animation.frame(4).cel(0)->setPixel(1, 1, 0xFFFFFFFFu);
  const std::vector<OnionSkinImage> changed = onionSkin.show(animation, 3, 3, 0.5);
  EXPECT_EQ(onionSkin.renders(), 7);
  EXPECT_EQ(changed[5].image.pixel(1, 1), OnionSkin::tinted(0xFFFFFFFFu, OnionSkin::kNextTint));
  EXPECT_EQ(changed[4].image.cacheKey(), again[4].image.cacheKey()) << "frame 2 kept";

  // The next frame: the one left behind turns red; frame 7, which would come into reach, is not
  // there.
  const std::vector<OnionSkinImage> moved4 = onionSkin.show(animation, 4, 3, 0.5);
  EXPECT_EQ(onionSkin.renders(), 8);
  // Each image shows its own frame whole, also the one drawn into a dropped image's memory.
  const int shownFrames[] = {1, 2, 6, 3, 5};
  ASSERT_EQ(moved4.size(), std::size(shownFrames));
  for (std::size_t i = 0; i < moved4.size(); ++i) {
    const int frame = shownFrames[i];
    const QRgb tint = frame < 4 ? OnionSkin::kPreviousTint : OnionSkin::kNextTint;
    EXPECT_EQ(moved4[i].image.pixel(0, 0),
              OnionSkin::tinted(0xFF000000u | static_cast<std::uint32_t>(frame + 1), tint))
        << frame;
    EXPECT_EQ(moved4[i].image.pixel(1, 1),
              frame == 3 || frame == 4 ? OnionSkin::tinted(0xFFFFFFFFu, tint) : 0u)
        << frame;
    EXPECT_EQ(moved4[i].image.pixel(2, 0), 0u) << frame;
  }
  animation.addFrame();
  onionSkin.show(animation, 4, 3, 0.5);
  EXPECT_EQ(onionSkin.renders(), 9) << "a new frame within reach";

  // Frames moved: the images follow their frames, not their places.
  AnimationData moved = frames(7);
  OnionSkin follows;
  follows.show(moved, 3, 1, 0.5);
  ASSERT_TRUE(moved.removeFrame(2));  // frame 1 comes next to the current one, which is now at 2
  const std::vector<OnionSkinImage> after = follows.show(moved, 2, 1, 0.5);
  EXPECT_EQ(follows.renders(), 3);
  EXPECT_EQ(after[0].image.pixel(0, 0), OnionSkin::tinted(0xFF000002u, OnionSkin::kPreviousTint));

  onionSkin.clear();
  onionSkin.show(animation, 4, 1, 0.5);
  EXPECT_EQ(onionSkin.renders(), 11) << "cleared, the images are made again";
}

TEST(OnionSkinImages, AMoveBackFindsTheNeighboursThatWentOutOfReachUnlessTheyChanged) {
  AnimationData animation = frames(7);
  OnionSkin onionSkin;
  // The images on show are held until the next ones come, as the canvas holds them.
  std::vector<OnionSkinImage> shown = onionSkin.show(animation, 3, 1, 0.5);
  shown = onionSkin.show(animation, 4, 1, 0.5);
  ASSERT_EQ(onionSkin.renders(), 4);
  // Back and forth between two frames: every neighbour is still tinted.
  shown = onionSkin.show(animation, 3, 1, 0.5);
  shown = onionSkin.show(animation, 4, 1, 0.5);
  EXPECT_EQ(onionSkin.renders(), 4);

  const QRgb white = 0xFFFFFFFFu;
  // A stroke on the current frame, then back: its image as the next frame shows the stroke.
  animation.frame(4).cel(0)->setPixel(1, 1, white);
  shown = onionSkin.show(animation, 3, 1, 0.5);
  EXPECT_EQ(onionSkin.renders(), 5);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].image.pixel(1, 1), OnionSkin::tinted(white, OnionSkin::kNextTint));
  EXPECT_EQ(shown[0].image.pixel(0, 0), OnionSkin::tinted(0xFF000003u, OnionSkin::kPreviousTint));

  // A frame out of reach changed (through the timeline, as a paste would): not the image kept of
  // it.
  animation.frame(5).cel(0)->setPixel(2, 1, white);
  shown = onionSkin.show(animation, 4, 1, 0.5);
  EXPECT_EQ(onionSkin.renders(), 6) << "frame 3 kept, frame 5 tinted again";
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].image.pixel(2, 1), OnionSkin::tinted(white, OnionSkin::kNextTint));
  EXPECT_EQ(shown[1].image.pixel(0, 0), OnionSkin::tinted(0xFF000006u, OnionSkin::kNextTint));
  EXPECT_EQ(shown[0].image.pixel(0, 0), OnionSkin::tinted(0xFF000004u, OnionSkin::kPreviousTint));

  // Two moves far away pushed the kept ones out: the way back tints them again.
  shown = onionSkin.show(animation, 1, 1, 0.5);
  shown = onionSkin.show(animation, 0, 1, 0.5);
  const int far = onionSkin.renders();
  shown = onionSkin.show(animation, 4, 1, 0.5);
  EXPECT_EQ(onionSkin.renders(), far + 2);
  EXPECT_EQ(shown[1].image.pixel(2, 1), OnionSkin::tinted(white, OnionSkin::kNextTint));
}

TEST(OnionSkinImages, ANewNeighbourIsDrawnWholeIntoTheMemoryOfOneOutOfReach) {
  const AnimationData animation = frames(7);
  OnionSkin onionSkin;
  std::vector<const uchar*> before;
  for (const OnionSkinImage& shown : onionSkin.show(animation, 3, 1, 0.5))
    before.push_back(shown.image.constBits());
  const std::vector<OnionSkinImage> after = onionSkin.show(animation, 4, 1, 0.5);
  ASSERT_EQ(after.size(), 2u);
  for (const auto& [image, frame, tint] : {std::tuple(after[0].image, 3, OnionSkin::kPreviousTint),
                                           std::tuple(after[1].image, 5, OnionSkin::kNextTint)}) {
    EXPECT_NE(std::find(before.begin(), before.end(), image.constBits()), before.end()) << frame;
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col)
        EXPECT_EQ(image.pixel(col, row),
                  col == 0 && row == 0
                      ? OnionSkin::tinted(0xFF000000u | static_cast<std::uint32_t>(frame + 1), tint)
                      : 0u)
            << frame << " at " << col << ", " << row;
  }
}

TEST(OnionSkinImages, LaidOverTheGroundAtTheirOpacitiesBottomFirst) {
  QImage ground(2, 1, QImage::Format_ARGB32_Premultiplied);
  ground.setPixel(0, 0, 0xFFFFFFFFu);
  ground.setPixel(1, 0, 0xFF808080u);
  QImage red(2, 1, QImage::Format_ARGB32_Premultiplied);
  red.setPixel(0, 0, 0xFFFF0000u);
  red.setPixel(1, 0, 0u);  // nothing over the second cell
  QImage halfBlue(2, 1, QImage::Format_ARGB32_Premultiplied);
  halfBlue.fill(qPremultiply(0x800000FFu));
  struct Case {
    std::vector<OnionSkinImage> images;
    QRgb first;
    QRgb second;
  };
  const Case cases[] = {
      {{}, 0xFFFFFFFFu, 0xFF808080u},
      {{{red, 1.0}}, 0xFFFF0000u, 0xFF808080u},
      {{{red, 0.6}}, qRgb(255, 102, 102), 0xFF808080u},
      // Half-transparent blue at 50 %: a quarter of blue over the rest of what lies below.
      {{{red, 1.0}, {halfBlue, 0.5}}, qRgb(191, 0, 64), qRgb(96, 96, 160)},
      {{{halfBlue, 0.5}, {red, 1.0}}, 0xFFFF0000u, qRgb(96, 96, 160)},
      {{{red, 0.0}}, 0xFFFFFFFFu, 0xFF808080u},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const QImage laid = OnionSkin::laidOver(ground, cases[i].images);
    for (const auto& [col, expected] :
         {std::pair(0, cases[i].first), std::pair(1, cases[i].second)}) {
      const QRgb got = laid.pixel(col, 0);
      EXPECT_NEAR(qRed(got), qRed(expected), 1) << i << " " << col;
      EXPECT_NEAR(qGreen(got), qGreen(expected), 1) << i << " " << col;
      EXPECT_NEAR(qBlue(got), qBlue(expected), 1) << i << " " << col;
      EXPECT_EQ(qAlpha(got), 255) << i << " " << col;
    }
  }
  EXPECT_EQ(ground.pixel(0, 0), 0xFFFFFFFFu) << "the ground itself is left as it was";
}

TEST(OnionSkinImages, LaidOverOnePixelPerBlockOfCellsForAViewZoomedOut) {
  // 5 x 3 cells, each a colour of its own, under a neighbour over its middle column only.
  QImage ground(5, 3, QImage::Format_ARGB32_Premultiplied);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col)
      ground.setPixel(col, row, qRgb(col * 50, row * 100, 7));
  QImage middle(5, 3, QImage::Format_ARGB32_Premultiplied);
  middle.fill(0u);
  for (int row = 0; row < 3; ++row)
    middle.setPixel(2, row, 0xFF0000FFu);
  const std::vector<OnionSkinImage> images{{middle, 1.0}};
  const QImage full = OnionSkin::laidOver(ground, images);
  struct Case {
    int step;
    QSize size;
  };
  for (const Case& c :
       {Case{1, QSize(5, 3)}, Case{2, QSize(3, 2)}, Case{3, QSize(2, 1)}, Case{8, QSize(1, 1)}}) {
    const QImage laid = OnionSkin::laidOver(ground, images, QImage(), c.step);
    ASSERT_EQ(laid.size(), c.size) << c.step;
    // Each pixel shows the top-left cell of its block as the full ground does.
    for (int row = 0; row < laid.height(); ++row)
      for (int col = 0; col < laid.width(); ++col)
        EXPECT_EQ(laid.pixel(col, row), full.pixel(col * c.step, row * c.step))
            << c.step << ": " << col << ", " << row;
  }
  EXPECT_EQ(OnionSkin::laidOver(ground, images, QImage(), 2).pixel(1, 0), 0xFF0000FFu);
}

}  // namespace
}  // namespace mosalint
