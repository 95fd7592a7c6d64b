// A neighbour's tinted picture drawn at the scale it is laid at, and the onion skin's neighbours
// that are drawn only when laid: what each step shows, which images are kept, and whose memory
// a new image may be drawn into.
#include "app/views/tinted_neighbour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/views/onion_skin.h"
#include "support/document_builder.h"

namespace mosalint {
namespace {

// 7 x 5 cells of two layers: each cell a colour of its own below, half of them covered by a
// half-transparent cel at 50 %, so the picture is a composite, not a cel.
FramePicture twoLayers() {
  auto below = std::make_shared<PixelData>(7, 5);
  auto above = std::make_shared<PixelData>(7, 5);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 7; ++col) {
      below->setPixel(col, row, qRgba(col * 36, row * 60, 200, 255));
      if ((col + row) % 2 == 0) above->setPixel(col, row, 0x8000FF00u);
    }
  return FramePicture{7, 5, {PictureLayer{below, 1.0}, PictureLayer{above, 0.5}}};
}

TEST(TintedNeighbour, EachStepShowsTheTopLeftCellOfEveryBlockUnderTheTint) {
  const FramePicture picture = twoLayers();
  struct Case {
    int step;
    QSize size;
  };
  for (const Case c : {Case{0, QSize(7, 5)}, Case{1, QSize(7, 5)}, Case{2, QSize(4, 3)},
                       Case{3, QSize(3, 2)}, Case{4, QSize(2, 2)}, Case{9, QSize(1, 1)}}) {
    const TintedNeighbour neighbour(picture, OnionSkin::kNextTint);
    const QImage image = neighbour.at(c.step);
    ASSERT_EQ(image.size(), c.size) << c.step;
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    const int step = std::max(c.step, 1);
    for (int row = 0; row < c.size.height(); ++row)
      for (int col = 0; col < c.size.width(); ++col)
        EXPECT_EQ(image.pixel(col, row),
                  OnionSkin::tinted(picture.cellAt(col * step, row * step), OnionSkin::kNextTint))
            << c.step << ": " << col << ", " << row;
  }
}

TEST(TintedNeighbour, KeepsTheImagesOfTheLastTwoStepsAskedForAndCountsEachOneDrawn) {
  auto renders = std::make_shared<int>(0);
  const TintedNeighbour neighbour(twoLayers(), OnionSkin::kPreviousTint, {}, renders);
  EXPECT_EQ(*renders, 0) << "nothing drawn before it is asked for";
  const qint64 whole = neighbour.at(1).cacheKey();
  EXPECT_EQ(neighbour.at(1).cacheKey(), whole);
  EXPECT_EQ(*renders, 1);
  struct Ask {
    int step;
    int renders;  // after it
  };
  // Asked for, a step is kept longest: 3 goes when 5 comes after 1 was asked for again.
  for (const Ask ask :
       {Ask{3, 2}, Ask{1, 2}, Ask{3, 2}, Ask{1, 2}, Ask{5, 3}, Ask{1, 3}, Ask{3, 4}, Ask{5, 5}}) {
    const QImage image = neighbour.at(ask.step);
    EXPECT_EQ(*renders, ask.renders) << "step " << ask.step;
    EXPECT_EQ(image.width(), (7 + ask.step - 1) / ask.step);
  }
}

TEST(TintedNeighbour, DrawsIntoMemoryOnlyOfTheSizeAStepNeedsAndThatNoOneElseHolds) {
  const FramePicture picture = twoLayers();
  const auto memoryOf = [](QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF123456u);
    return image;
  };
  {
    QImage free = memoryOf(QSize(4, 3));
    const uchar* bits = free.constBits();
    std::vector<QImage> memory;
    memory.push_back(std::move(free));
    memory.push_back(memoryOf(QSize(7, 5)));
    const TintedNeighbour neighbour(picture, OnionSkin::kNextTint, std::move(memory));
    const QImage image = neighbour.at(2);
    EXPECT_EQ(image.constBits(), bits) << "drawn into the image of its size";
    EXPECT_EQ(image.pixel(1, 1), OnionSkin::tinted(picture.cellAt(2, 2), OnionSkin::kNextTint));
  }
  {
    // Still shown elsewhere: its pixels stay as they are.
    const QImage held = memoryOf(QSize(4, 3));
    const TintedNeighbour neighbour(picture, OnionSkin::kNextTint, {held});
    const QImage image = neighbour.at(2);
    EXPECT_NE(image.constBits(), held.constBits());
    EXPECT_EQ(held.pixel(1, 1), 0xFF123456u);
    EXPECT_EQ(image.pixel(1, 1), OnionSkin::tinted(picture.cellAt(2, 2), OnionSkin::kNextTint));
  }
  // What it drew, given up as memory for another neighbour.
  TintedNeighbour neighbour(picture, OnionSkin::kNextTint);
  const uchar* whole = neighbour.at(1).constBits();
  const uchar* half = neighbour.at(2).constBits();
  const std::vector<QImage> memory = neighbour.takeMemory();
  ASSERT_EQ(memory.size(), 2u);
  EXPECT_TRUE(std::any_of(memory.begin(), memory.end(),
                          [&](const QImage& image) { return image.constBits() == whole; }));
  EXPECT_TRUE(std::any_of(memory.begin(), memory.end(),
                          [&](const QImage& image) { return image.constBits() == half; }));
  EXPECT_EQ(neighbour.at(1).pixel(0, 0),
            OnionSkin::tinted(picture.cellAt(0, 0), OnionSkin::kNextTint))
      << "drawn again once asked for";
}

// The colour of frame k's top-left cell; the others are empty.
std::uint32_t numbered(int frame) {
  return 0xFF000000u | static_cast<std::uint32_t>(frame + 1);
}

// count frames of 3 x 2 cells, each holding its number at its top-left cell.
AnimationData numberedFrames(int count) {
  testing::DocumentBuilder document(3, 2);
  for (int k = 0; k < count; ++k)
    document.frame({numbered(k)});
  return document.animation();
}

QRgb tintedFrame(int frame, QRgb tint) {
  return OnionSkin::tinted(numbered(frame), tint);
}

TEST(OnionSkinNeighbours, AreDrawnWhenLaidAtTheScaleTheyAreLaidAt) {
  const AnimationData animation = numberedFrames(7);
  OnionSkin onionSkin;
  const std::vector<OnionSkinImage> shown = onionSkin.neighbours(animation, 3, 1, 1.0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(onionSkin.renders(), 0);
  for (const OnionSkinImage& image : shown) {
    EXPECT_TRUE(image.image.isNull());
    ASSERT_NE(image.neighbour, nullptr);
  }
  QImage ground(3, 2, QImage::Format_ARGB32_Premultiplied);
  ground.fill(0xFFFFFFFFu);
  // The next frame lies over the previous one: its tint shows at the top-left cell.
  const QImage laid = OnionSkin::laidOver(ground, shown, QImage(), 2);
  EXPECT_EQ(onionSkin.renders(), 2);
  ASSERT_EQ(laid.size(), QSize(2, 1));
  EXPECT_EQ(laid.pixel(0, 0), tintedFrame(4, OnionSkin::kNextTint));
  EXPECT_EQ(laid.pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(shown[0].neighbour->at(2).size(), QSize(2, 1)) << "kept at the step laid";
  EXPECT_EQ(onionSkin.renders(), 2);
  // The same neighbours again: nothing drawn anew.
  EXPECT_EQ(onionSkin.neighbours(animation, 3, 1, 1.0), shown);
  OnionSkin::laidOver(ground, shown, QImage(), 2);
  EXPECT_EQ(onionSkin.renders(), 2);
  OnionSkin::laidOver(ground, shown);
  EXPECT_EQ(onionSkin.renders(), 4) << "the whole images for a view zoomed in";
}

// A canvas shows the neighbours it was given until the next ones come: their images must stay
// as they are, so only a neighbour no one else holds lends its memory to a new one.
TEST(OnionSkinNeighbours, ANewNeighbourIsDrawnOnlyIntoTheMemoryOfOneNoOneShows) {
  const AnimationData animation = numberedFrames(7);
  OnionSkin onionSkin;
  std::vector<OnionSkinImage> shown = onionSkin.neighbours(animation, 1, 1, 1.0);
  std::vector<QImage> drawn;
  for (const OnionSkinImage& image : shown)
    drawn.push_back(image.neighbour->at(2));
  // Moves on, each while the canvas still holds the last ones, and lays the new ones: the last
  // ones keep their images (asked for again, nothing is drawn).
  for (int frame = 2; frame <= 5; ++frame) {
    const std::vector<OnionSkinImage> next = onionSkin.neighbours(animation, frame, 1, 1.0);
    for (const OnionSkinImage& image : next) {
      const int neighbourFrame =
          image.neighbour->tint() == OnionSkin::kPreviousTint ? frame - 1 : frame + 1;
      EXPECT_EQ(image.neighbour->at(2).pixel(0, 0),
                tintedFrame(neighbourFrame, image.neighbour->tint()))
          << "at frame " << frame;
    }
    const int renders = onionSkin.renders();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const int neighbourFrame = frame - 1 + (i == 0 ? -1 : 1);
      const QRgb tint = i == 0 ? OnionSkin::kPreviousTint : OnionSkin::kNextTint;
      EXPECT_EQ(shown[i].neighbour->at(2).pixel(0, 0), tintedFrame(neighbourFrame, tint));
    }
    EXPECT_EQ(onionSkin.renders(), renders)
        << "the images shown at frame " << frame - 1 << " are kept as they were";
    shown = next;
  }
  // By now the first ones are held by no one, and may lend their memory: the new image shows
  // its own frame all the same.
  drawn.clear();
  const std::vector<OnionSkinImage> last = onionSkin.neighbours(animation, 6, 1, 1.0);
  ASSERT_EQ(last.size(), 1u);
  const QImage image = last[0].neighbour->at(2);
  EXPECT_EQ(image.pixel(0, 0), tintedFrame(5, OnionSkin::kPreviousTint));
  EXPECT_EQ(image.pixel(1, 0), 0u);
}

}  // namespace
}  // namespace mosalint
