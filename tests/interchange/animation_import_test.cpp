// Animated pictures and sprite sheets turned into frames: counted and checked before their
// frames are decoded, each frame as the animation shows it at that point, with its delay.
#include "interchange/animation_import.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <optional>
#include <string>
#include <vector>

#include "support/animated_pictures.h"

namespace mosalint {
namespace {

using testing::animatedGif;
using testing::filledGifFrame;
using testing::TestGifFrame;

// Cells are 0xAARRGGBB. These four are opaque, so none can be mistaken for a transparent cell.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kInk = 0xFF123456u;

// A refusal is recorded as a failure with its reason, and an empty animation of the asked size is
// returned, so the test goes on to its own checks and std::get below cannot throw.
AnimationData imported(const AnimationSource& source, int width, int height,
                       ResampleFilter filter = ResampleFilter::Nearest) {
  std::variant<AnimationData, QString> result = importAnimation(source, width, height, filter);
  if (const QString* refusal = std::get_if<QString>(&result)) {
    ADD_FAILURE() << refusal->toStdString();
    return AnimationData::empty(width, height);
  }
  return std::move(std::get<AnimationData>(result));
}

// EXPECT rather than ASSERT, because ASSERT returns without a value and so works only in void
// functions. A picture that failed to read is still handed back after its reason is reported.
AnimationPicture read(const QByteArray& bytes) {
  AnimationPicture picture = readAnimationPicture(bytes);
  EXPECT_TRUE(picture.ok()) << picture.error.toStdString();
  return picture;
}

// An empty entry stands for a frame with no duration of its own, which plays at the animation's
// rate.
std::vector<std::optional<int>> durationsOf(const AnimationData& animation) {
  std::vector<std::optional<int>> durations;
  for (const AnimationFrame& frame : animation.frames())
    durations.push_back(frame.durationMs());
  return durations;
}

// Cells of layer 0 alone, row by row from the top left: on a screen 4 wide, cell 5 is column 1 of
// row 1.
std::vector<std::uint32_t> cellsOf(const AnimationData& animation, int frame) {
  return animation.frame(frame).cel(0)->pixels();
}

// A 4 x 2 screen: a full first frame; a second of delay 0 that covers two cells only (the rest
// stays as the first left it); a third whose transparent cells show what the earlier frames left
// there and whose delay is beyond the longest duration.
TEST(AnimationImport, GifFramesAreWhatTheAnimationShowsWithTheirDelays) {
  // GIF delays count hundredths of a second, so 10 here is expected back as 100 ms.
  TestGifFrame first = filledGifFrame(4, 2, kRed, 10);
  first.cells = {kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed, kGreen};
  TestGifFrame second;
  // One row of two cells at (1, 1), which are cells 5 and 6 of the whole screen. Those two alone
  // turn to ink in the second frame expected below.
  second.left = 1;
  second.top = 1;
  second.width = 2;
  second.height = 1;
  second.cells = {kInk, kInk};
  second.delay = 0;
  TestGifFrame third = filledGifFrame(4, 2, kBlue, 7000);
  // Two ways to be transparent: plain 0, and a colour under alpha 0. Cell 0 must show the red left
  // by the first frame and cell 5 the ink left by the second.
  third.cells[0] = 0;
  third.cells[5] = 0x00FFFFFFu;
  const AnimationPicture picture = read(animatedGif(4, 2, {first, second, third}));
  EXPECT_EQ(picture.frameCount, 3);
  EXPECT_TRUE(picture.isAnimated());
  EXPECT_EQ(picture.firstFrame.size(), QSize(4, 2));

  const AnimationData animation = imported(AnimationSource::ofAnimation(picture), 4, 2);
  ASSERT_EQ(animation.frameCount(), 3);
  EXPECT_EQ(animation.layerCount(), 1);
  EXPECT_EQ(animation.frameRate(), AnimationData::kDefaultFrameRate);
  EXPECT_EQ(animation.frame(0).name(), "Frame 1");
  EXPECT_EQ(animation.frame(2).name(), "Frame 3");
  EXPECT_EQ(cellsOf(animation, 0), first.cells);
  EXPECT_EQ(cellsOf(animation, 1),
            (std::vector<std::uint32_t>{kRed, kGreen, kBlue, kRed, kGreen, kInk, kInk, kGreen}));
  EXPECT_EQ(cellsOf(animation, 2),
            (std::vector<std::uint32_t>{kRed, kBlue, kBlue, kBlue, kBlue, kInk, kBlue, kBlue}));
  // A delay of 0 is none: that frame follows the rate. 70 s is cut to the longest duration.
  EXPECT_EQ(durationsOf(animation), (std::vector<std::optional<int>>{
                                        100, std::nullopt, AnimationData::kMaxFrameDurationMs}));
}

TEST(AnimationImport, WebpFramesKeepTheirCellsAlphaAndDurations) {
  std::vector<AnimationFrame> frames;
  // The half-transparent red stays in the same place in the next frame. Blending the frames
  // instead of replacing cells would make it denser there.
  frames.emplace_back("a", PixelData(3, 2, {kRed, 0, 0x80FF0000u, kGreen, kGreen, kGreen}));
  // Cell 4 goes from green to transparent, so a reader that only paints over the earlier frame
  // would leave green behind.
  frames.emplace_back("b", PixelData(3, 2, {kRed, kBlue, 0x80FF0000u, kGreen, 0, kGreen}));
  frames.emplace_back("c", PixelData(3, 2, {kInk, kInk, kInk, kInk, kInk, 0}));
  frames[0].setDurationMs(40);
  frames[2].setDurationMs(300);
  // At 8 frames a second, the middle frame, which sets no duration, lasts 1000 / 8 = 125 ms.
  AnimationData source(3, 2, 8, std::move(frames));
  const AnimationPicture picture = read(testing::animatedWebp(source));
  EXPECT_EQ(picture.frameCount, 3);

  const AnimationData animation = imported(AnimationSource::ofAnimation(picture), 3, 2);
  ASSERT_EQ(animation.frameCount(), 3);
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_EQ(cellsOf(animation, frame), source.frame(frame).cel(0)->pixels()) << frame;
  // The export writes the rate's interval for the frame without a duration of its own.
  EXPECT_EQ(durationsOf(animation), (std::vector<std::optional<int>>{40, 125, 300}));
}

TEST(AnimationImport, EveryFrameIsResizedAlike) {
  // Doubling 2 x 1 to 4 x 2 with nearest sampling turns each pixel into a 2 x 2 block, so blue,
  // green becomes two rows of blue, blue, green, green. The second frame has two colours so that a
  // mirrored or shifted result shows.
  const AnimationPicture picture = read(animatedGif(2, 1, {filledGifFrame(2, 1, kRed, 5), [] {
                                                             TestGifFrame frame =
                                                                 filledGifFrame(2, 1, kBlue, 5);
                                                             frame.cells[1] = kGreen;
                                                             return frame;
                                                           }()}));
  const AnimationData animation = imported(AnimationSource::ofAnimation(picture), 4, 2);
  ASSERT_EQ(animation.frameCount(), 2);
  EXPECT_EQ(animation.width(), 4);
  EXPECT_EQ(cellsOf(animation, 0), std::vector<std::uint32_t>(8, kRed));
  EXPECT_EQ(cellsOf(animation, 1), (std::vector<std::uint32_t>{kBlue, kBlue, kGreen, kGreen, kBlue,
                                                               kBlue, kGreen, kGreen}));
  // Resizing leaves the delays alone: 5 hundredths of a second stay 50 ms.
  EXPECT_EQ(durationsOf(animation), (std::vector<std::optional<int>>{50, 50}));
}

// A 7 x 5 sheet whose pixel (x, y) tells its place; cells of 2 x 2 leave a column and a row out.
TEST(AnimationImport, ASheetIsCutIntoFramesLeftToRightThenTopToBottom) {
  // x goes into the green byte and y into the blue one, so pixel (3, 2) is 0xFF000302 and a wrong
  // cut tells where its cells came from.
  const auto colorAt = [](int x, int y) { return 0xFF000000u | (x << 8) | y; };
  // RGB888 has no alpha channel, so the import must also give opaque cells for a picture that
  // stores no alpha.
  const QImage sheet = testing::pictureOf(7, 5, colorAt).convertToFormat(QImage::Format_RGB888);
  const AnimationPicture picture = read([&] {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    sheet.save(&buffer, "PNG");
    return png;
  }());
  // A still picture reads as one frame and is not animated; it takes a grid to make several frames
  // of it.
  EXPECT_EQ(picture.frameCount, 1);
  EXPECT_FALSE(picture.isAnimated());
  struct Cut {
    const char* label;
    std::optional<SheetGrid> grid;
  };
  // Both ways come to the same grid. By count, cells are 7 / 3 = 2 wide and 5 / 2 = 2 high; by
  // cell size, there are 7 / 2 = 3 columns and 5 / 2 = 2 rows. Column 6 and row 4 are left over.
  const Cut cuts[] = {{"columns and rows", SheetGrid::byCount(7, 5, 3, 2)},
                      {"cell size", SheetGrid::byCellSize(7, 5, 2, 2)}};
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.label);
    // Dereferencing an empty optional is undefined, so the test has to stop here if no grid came
    // back.
    ASSERT_TRUE(cut.grid.has_value());
    const AnimationSource source = AnimationSource::ofSheet(picture.firstFrame, *cut.grid);
    EXPECT_EQ(source.frameCount(), 6);
    EXPECT_EQ(source.firstFrame().size(), QSize(2, 2));
    const AnimationData animation = imported(source, 2, 2);
    ASSERT_EQ(animation.frameCount(), 6);
    for (int frame = 0; frame < 6; ++frame) {
      // Frame 4, for example, is in column 4 % 3 = 1 and row 4 / 3 = 1, so its top left pixel is
      // (2, 2).
      const int left = (frame % 3) * 2;
      const int top = (frame / 3) * 2;
      EXPECT_EQ(cellsOf(animation, frame),
                (std::vector<std::uint32_t>{colorAt(left, top), colorAt(left + 1, top),
                                            colorAt(left, top + 1), colorAt(left + 1, top + 1)}))
          << "frame " << frame;
      EXPECT_EQ(animation.frame(frame).durationMs(), std::nullopt) << "a sheet has no delays";
    }
  }
  // Enlarged, each cell of a frame is its own pixel's.
  const AnimationData enlarged =
      imported(AnimationSource::ofSheet(picture.firstFrame, SheetGrid{3, 2, 2, 2}), 4, 4);
  // Frame 4 covers sheet pixels (2, 2) to (3, 3). Its last enlarged pixel must still be (3, 3),
  // not a colour from beyond the cell's edge.
  EXPECT_EQ(enlarged.frame(4).cel(0)->getPixel(3, 3), colorAt(3, 3));
  EXPECT_EQ(enlarged.frame(4).cel(0)->getPixel(0, 0), colorAt(2, 2));
}

TEST(AnimationImport, PicturesThatCannotBeImportedAreRefusedWithAReason) {
  // One frame over the limit, each with its own blue value from 0 to 40, so that no two are alike.
  std::vector<TestGifFrame> fortyOne;
  for (int i = 0; i < 41; ++i)
    fortyOne.push_back(filledGifFrame(2, 2, 0xFF000000u | static_cast<std::uint32_t>(i), 1));
  // The same frames without the last: exactly 40 must still pass.
  std::vector<TestGifFrame> forty(fortyOne.begin(), fortyOne.end() - 1);
  // The last frame's data stops after a few of its bytes, the trailer gone too.
  const QByteArray whole =
      animatedGif(8, 8, {filledGifFrame(8, 8, kRed, 1), filledGifFrame(8, 8, kBlue, 1), [] {
                           TestGifFrame frame = filledGifFrame(8, 8, kGreen, 1);
                           for (std::size_t i = 0; i < frame.cells.size(); i += 3)
                             frame.cells[i] = kInk;
                           return frame;
                         }()});
  // The frames before the last stay whole, so the damage can be noticed only by a check that gets
  // as far as the last one.
  const QByteArray cutShort = whole.first(whole.size() - 8);
  struct Case {
    const char* label;
    QByteArray bytes;
    std::string error;  // empty: imported
  };
  // The large screen is 9000 x 8000 = 72 million pixels, and its size alone must bring the
  // refusal, though its only frame is a single pixel.
  const Case cases[] = {
      {"41 frames", animatedGif(2, 2, fortyOne), "Too many frames (41). Maximum is 40."},
      {"40 frames", animatedGif(2, 2, forty), ""},
      {"a screen too large for its one small frame",
       animatedGif(9000, 8000, {filledGifFrame(1, 1, kRed, 1)}),
       "Picture too large: 9000\u00D78000 pixels. At most 64 megapixels can be imported."},
      {"text", QByteArray("GIF? no, a shopping list"),
       "Unsupported picture format. PNG, JPEG, GIF, BMP and WebP pictures can be imported."},
      {"nothing", QByteArray(),
       "Unsupported picture format. PNG, JPEG, GIF, BMP and WebP pictures can be imported."},
      {"a GIF cut short in its last frame", cutShort,
       "The picture data ends early; the file may be cut short."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AnimationPicture picture = readAnimationPicture(c.bytes);
    EXPECT_EQ(picture.error.toStdString(), c.error);
    // ok() and an empty error must agree, since callers may test either.
    EXPECT_EQ(picture.ok(), c.error.empty());
    if (picture.ok()) {
      // The 40-frame GIF is the one case with an empty error, hence the fixed count.
      EXPECT_EQ(imported(AnimationSource::ofAnimation(picture), 2, 2).frameCount(), 40);
    }
  }
}

TEST(AnimationImport, ASheetOfMoreThanFortyCellsIsRefused) {
  // The limit holds for sheets too: 41 x 1 pixels in cells of one pixel make 41 frames. No picture
  // file is read here, so the refusal has to come from importAnimation itself.
  const QImage sheet = testing::pictureOf(41, 1, [](int, int) { return kRed; });
  const std::variant<AnimationData, QString> result = importAnimation(
      AnimationSource::ofSheet(sheet, SheetGrid{41, 1, 1, 1}), 1, 1, ResampleFilter::Nearest);
  // ASSERT, because std::get on the next line would throw if the import had gone through.
  ASSERT_TRUE(std::holds_alternative<QString>(result));
  EXPECT_EQ(std::get<QString>(result).toStdString(), "Too many frames (41). Maximum is 40.");
}

}  // namespace
}  // namespace mosalint
