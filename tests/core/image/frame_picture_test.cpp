/*
 * Checks how a frame's layers are blended into one picture and how that picture is kept up to
 * date. FramePicture gathers the visible layers of a frame, and hand-worked colours pin down its
 * cellAt. The faster paths, which are render over an area, toGrid and thumbnail sampling, are then
 * held against cellAt as the reference. FrameComposite keeps a drawn grid between calls to show
 * and redraws as little as the changes allow, so its tests look at both the cells and the amount
 * of drawing.
 */
#include "core/image/frame_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "core/image/frame_composite.h"
#include "core/image/thumbnail.h"

namespace mosalint {
namespace {

// A colour is one 32-bit value with alpha in the top byte, then red, green and blue.
std::shared_ptr<PixelData> cellOf(std::uint32_t value) {
  return std::make_shared<PixelData>(1, 1, std::vector<std::uint32_t>{value});
}

// Two layers of one cell each, bottom first.
struct CompositeCase {
  // The label also becomes the test's name, so it may hold just letters, digits and underscores.
  const char* label;
  std::uint32_t bottom;
  double bottomOpacity;
  bool bottomVisible;
  std::uint32_t top;
  double topOpacity;
  bool topVisible;
  std::uint32_t shown;
};

class CompositeRule : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeRule, GivesTheHandWorkedColour) {
  const CompositeCase& c = GetParam();
  std::vector<AnimationFrame> frames;
  // Cels pair with layers by position, so the bottom cel must come first here just as the bottom
  // layer does below.
  frames.emplace_back("Frame 1",
                      std::vector<std::shared_ptr<PixelData>>{cellOf(c.bottom), cellOf(c.top)});
  std::vector<Layer> layers;
  layers.emplace_back("Bottom", c.bottomVisible, c.bottomOpacity);
  layers.emplace_back("Top", c.topVisible, c.topOpacity);
  const AnimationData animation(1, 1, 8, std::move(frames), std::move(layers));
  const FramePicture picture = FramePicture::of(animation, 0);
  EXPECT_EQ(picture.cellAt(0, 0), c.shown) << std::hex << picture.cellAt(0, 0);
  // The whole-grid path has to agree with the single-cell one, including for the cases that end in
  // an empty cell.
  EXPECT_EQ(picture.toGrid()->getPixel(0, 0), c.shown);
}

// Worked by hand: a = A / 255 x opacity, alpha a + d (1 - a), colour (C a + D d (1 - a)) / alpha,
// rounded halves up.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeRule,
    ::testing::Values(
        CompositeCase{"OpaqueOverOpaque", 0xFF0000FF, 1.0, true, 0xFFFF0000, 1.0, true,
                      0xFFFF0000},
        CompositeCase{"OpacityZeroShowsWhatIsBelow", 0xFF0000FF, 1.0, true, 0xFFFF0000, 0.0,
                      true, 0xFF0000FF},
        // Red and blue 255 x 0.5 = 127.5 each, rounded up.
        CompositeCase{"HalfOpacityOverOpaque", 0xFF0000FF, 1.0, true, 0xFFFF0000, 0.5, true,
                      0xFF800080},
        // Green 255 x 0.75 = 191.25 and 63.75.
        CompositeCase{"QuarterOpacity", 0xFFFF0000, 1.0, true, 0xFF00FF00, 0.25, true,
                      0xFFBF4000},
        CompositeCase{"HiddenTopIsSkipped", 0xFF0000FF, 1.0, true, 0xFFFF0000, 1.0, false,
                      0xFF0000FF},
        CompositeCase{"HiddenBottomIsSkipped", 0xFF0000FF, 1.0, false, 0x80FF0000, 1.0, true,
                      0x80FF0000},
        CompositeCase{"BothHidden", 0xFF0000FF, 1.0, false, 0xFFFF0000, 1.0, false, 0},
        CompositeCase{"TransparentOverOpaque", 0xFF0000FF, 1.0, true, 0x00000000, 1.0, true,
                      0xFF0000FF},
        CompositeCase{"OpaqueOverTransparent", 0x00000000, 1.0, true, 0xFFFF0000, 1.0, true,
                      0xFFFF0000},
        // a = 128/255: green and blue 255 (1 - a) = 127.
        CompositeCase{"HalfAlphaOverOpaqueWhite", 0xFFFFFFFF, 1.0, true, 0x80FF0000, 1.0, true,
                      0xFFFF7F7F},
        CompositeCase{"OpaqueWhiteUnderNothingHalf", 0x80FF0000, 1.0, true, 0xFFFFFFFF, 1.0, true,
                      0xFFFFFFFF},
        // a = d = 128/255: alpha 191.75; red 128 / 0.75196 = 170.2; blue 84.8.
        CompositeCase{"HalfAlphaOverHalfAlpha", 0x800000FF, 1.0, true, 0x80FF0000, 1.0, true,
                      0xC0AA0055},
        // 128 x 0.5 = 64.
        CompositeCase{"HalfAlphaAtHalfOpacityOverTransparent", 0, 1.0, true, 0x80FF0000, 0.5,
                      true, 0x40FF0000},
        // The bottom layer's opacity scales it too: 255 x 0.5 = 127.5.
        CompositeCase{"BottomAtHalfOpacity", 0xFF0000FF, 0.5, true, 0, 1.0, true, 0x800000FF},
        CompositeCase{"OpaqueOverHalfOpacityBottom", 0xFF0000FF, 0.5, true, 0xFFFF0000, 1.0, true,
                      0xFFFF0000},
        // 1 x 0.25 rounds to alpha 0: nothing shows.
        CompositeCase{"AlphaRoundingToZeroIsEmpty", 0, 1.0, true, 0x01FF0000, 0.25, true, 0},
        // One layer drawn at full opacity is shown as its cells are, colour under alpha 0 too.
        CompositeCase{"ALoneFullyOpaqueLayerIsItsCells", 0xFF0000FF, 1.0, false, 0x00FF0000, 1.0,
                      true, 0x00FF0000}),
    [](const ::testing::TestParamInfo<CompositeCase>& info) { return info.param.label; });

// Three layers of noise, the top two at part opacity, one hidden.
AnimationData noise(int width, int height) {
  // The fixed seed gives the same cells on each run, so a failure can be repeated. Random alpha
  // bytes mix nearly clear and nearly opaque cells.
  std::mt19937 random(7);
  std::vector<std::shared_ptr<PixelData>> cels;
  // Four cels are made, one for each layer below. "C" is the hidden one, which leaves three to
  // draw.
  for (int layer = 0; layer < 4; ++layer) {
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(width) * height);
    for (std::uint32_t& cell : cells)
      cell = static_cast<std::uint32_t>(random());
    cels.push_back(std::make_shared<PixelData>(width, height, std::move(cells)));
  }
  std::vector<AnimationFrame> frames;
  frames.emplace_back("Frame 1", std::move(cels));
  std::vector<Layer> layers;
  layers.emplace_back("A");
  layers.emplace_back("B", true, 0.3);
  layers.emplace_back("C", false, 1.0);
  layers.emplace_back("D", true, 0.75);
  return AnimationData(width, height, 8, std::move(frames), std::move(layers));
}

TEST(FramePicture, ALargeAreaSplitOverThreadsGivesEveryCellAsAloneItWould) {
  const AnimationData animation = noise(700, 600);
  const FramePicture picture = FramePicture::of(animation, 0);
  // Hidden layers are left out when the picture is gathered, so drawing never meets them.
  ASSERT_EQ(picture.layers.size(), 3u) << "the hidden layer is not drawn";
  std::vector<std::uint32_t> cells(700 * 600);
  // The last argument is the stride, the number of cells from one output row to the next; here it
  // equals the width.
  picture.render(CellArea{0, 0, 700, 600}, cells.data(), 700);
  // The steps spread the samples over the full height and width, so a band of seven rows or more,
  // wherever a split might fall, has at least one row checked.
  for (int row = 0; row < 600; row += 7) {
    for (int col = 0; col < 700; col += 3)
      ASSERT_EQ(cells[static_cast<std::size_t>(row) * 700 + col], picture.cellAt(col, row))
          << col << ", " << row;
  }
  // A part of the picture goes to the start of out, at its stride.
  std::vector<std::uint32_t> part(10 * 4);
  // The area's ends are exclusive: 10 columns from 300 and 4 rows from 200. The last cell, index 3
  // x 10 + 9, is therefore column 309, row 203.
  picture.render(CellArea{300, 200, 310, 204}, part.data(), 10);
  EXPECT_EQ(part[0], picture.cellAt(300, 200));
  EXPECT_EQ(part[3 * 10 + 9], picture.cellAt(309, 203));
}

TEST(FramePicture, APlainPictureIsItsCelAndAnEmptyOneIsBlank) {
  auto cel = std::make_shared<PixelData>(2, 2);
  cel->setPixel(1, 1, 0xFF123456);
  const FramePicture plain = FramePicture::ofCel(cel, 2, 2);
  EXPECT_TRUE(plain.isPlain());
  // The pointers are compared: a plain picture hands out the cel itself instead of a copy.
  EXPECT_EQ(plain.toGrid(), cel);
  // Without a cel there is nothing to hand out, so toGrid has to make a grid of zeros, and the
  // size passed here is the one it uses.
  const FramePicture empty = FramePicture::ofCel(nullptr, 2, 2);
  EXPECT_FALSE(empty.isPlain());
  const std::shared_ptr<const PixelData> blank = empty.toGrid();
  EXPECT_EQ(blank->pixels(), std::vector<std::uint32_t>(4, 0u));
}

TEST(FramePicture, ThumbnailsCompositeTheSampledCells) {
  const AnimationData animation = noise(100, 30);
  const FramePicture picture = FramePicture::of(animation, 0);
  const ThumbnailSize size = thumbnailSize(100, 30);
  std::vector<std::uint32_t> thumbnail(static_cast<std::size_t>(size.width) * size.height);
  sampleThumbnail(picture, size, thumbnail.data(), size.width);
  for (int j = 0; j < size.height; ++j) {
    for (int k = 0; k < size.width; ++k) {
      // Each thumbnail cell takes one source cell, found by integer division. Rounding down keeps
      // the last column, (width - 1) x 100 / width, below 100.
      ASSERT_EQ(thumbnail[static_cast<std::size_t>(j) * size.width + k],
                picture.cellAt(k * 100 / size.width, j * 30 / size.height));
    }
  }
}

TEST(FrameComposite, RedrawsOnlyWhatAStrokeChangedAndEverythingWhenTheLayersDo) {
  AnimationData animation = noise(64, 64);
  FrameComposite composite;
  // The composite has drawn nothing yet, so this first call draws all cells and counts as one full
  // render. The grid it returns is reused by the calls that follow.
  const std::shared_ptr<const PixelData> shown = composite.show(FramePicture::of(animation, 0));
  EXPECT_EQ(composite.fullRenders(), 1);
  // The picture is gathered anew on each call, so the comparison is with the animation as it
  // stands at that moment, not as it was when the lambda was made.
  const auto expectPicture = [&](const PixelData& grid) {
    const FramePicture picture = FramePicture::of(animation, 0);
    for (int row = 0; row < 64; ++row)
      for (int col = 0; col < 64; ++col)
        ASSERT_EQ(grid.getPixel(col, row), picture.cellAt(col, row)) << col << ", " << row;
  };
  expectPicture(*shown);

  // Nothing changed: nothing drawn, the revision stays.
  const std::int64_t revision = shown->revision();
  // The cels and layers are as before, so the same grid comes back, and its steady revision tells
  // a reader that nothing needs refreshing.
  EXPECT_EQ(composite.show(FramePicture::of(animation, 0)), shown);
  EXPECT_TRUE(composite.lastDrawn().empty());
  EXPECT_EQ(shown->revision(), revision);

  // A stroke's step on one cel: only its cells.
  PixelData& middle = *animation.frame(0).cel(1);
  // Opens a new step, from which the cel's changed area is counted. The cells (10, 20) and (12,
  // 21) span columns 10 to 12 and rows 20 to 21, which with exclusive ends is {10, 20, 13, 22}.
  middle.beginChanges();
  middle.setPixel(10, 20, 0xFFFFFFFF);
  middle.setPixel(12, 21, 0xFF000000);
  EXPECT_EQ(composite.show(FramePicture::of(animation, 0)), shown) << "the same grid object";
  EXPECT_EQ(composite.lastDrawn(), (CellArea{10, 20, 13, 22}));
  EXPECT_GT(shown->revision(), revision);
  EXPECT_EQ(composite.fullRenders(), 1);
  expectPicture(*shown);

  // Another opacity or a layer shown: every cell.
  animation.layer(3).setOpacity(0.5);
  // No cel has changed, but the opacity enters the blend of all cells, so a changed area taken
  // from the cels would miss it.
  composite.show(FramePicture::of(animation, 0));
  EXPECT_EQ(composite.fullRenders(), 2);
  // This layer was hidden and so absent from the picture; showing it changes the set of layers and
  // not just their cells.
  animation.layer(2).setVisible(true);
  composite.show(FramePicture::of(animation, 0));
  EXPECT_EQ(composite.fullRenders(), 3);
  expectPicture(*shown);

  // A change the composite missed (two steps between its looks) redraws all it cannot rule out.
  middle.beginChanges();
  middle.setPixel(1, 1, 0xFF00FF00);
  // A second step begins before the composite has looked again, so the latest step accounts for
  // (60, 60) alone. Redrawing just that would leave (1, 1) stale, which is why the whole area is
  // drawn.
  middle.beginChanges();
  middle.setPixel(60, 60, 0xFF00FF00);
  composite.show(FramePicture::of(animation, 0));
  EXPECT_EQ(composite.lastDrawn(), (CellArea{0, 0, 64, 64}));
  expectPicture(*shown);
}

TEST(FrameComposite, APlainPictureIsShownAsItsCel) {
  auto cel = std::make_shared<PixelData>(4, 4);
  FrameComposite composite;
  // Nothing needs blending, so show passes the cel through and the count of full renders stays at
  // 0.
  EXPECT_EQ(composite.show(FramePicture::ofCel(cel, 4, 4)), cel);
  EXPECT_EQ(composite.fullRenders(), 0);
}

}  // namespace
}  // namespace mosalint
