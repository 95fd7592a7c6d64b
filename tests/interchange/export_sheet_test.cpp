/*
 * Lays animations out as sprite sheets and checks the PNG pixel by pixel and the JSON data field
 * by field. Seeded random animations go through SpriteSheet::prepare, which yields either a sheet
 * or a refusal text; the helpers unwrap the sheet or decode its bytes. The expected position of
 * each frame is worked out here again from the column count and the scale. Further tests cover the
 * size limits and a writer that fails in the middle of a PNG.
 */
#include "interchange/export_sheet.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <random>
#include <stdexcept>

#include "interchange/png_stream_writer.h"
#include "prepared_export.h"

namespace mosalint {
namespace {

AnimationData randomAnimation(int width, int height, int frameCount, int frameRate, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<AnimationFrame> frames;
  for (int i = 0; i < frameCount; ++i) {
    std::vector<std::uint32_t> cells(std::size_t(width) * std::size_t(height));
    for (auto& cell : cells) {
      cell = random();
      // Clears the alpha of about one cell in seven but keeps its colour, so the sheets hold many
      // cells whose colour must not reach the picture.
      if (cell % 7 == 0) cell &= 0x00FFFFFFu;  // alpha 0 with a colour
    }
    // Names count from 1. The data test relies on this for the frame it doesn't rename, "Frame 3".
    frames.emplace_back("Frame " + std::to_string(i + 1),
                        PixelData(width, height, std::move(cells)));
  }
  return AnimationData(width, height, frameRate, std::move(frames));
}

// Throws on a refusal, so that a test expecting a sheet fails with the refusal text as its
// message.
SpriteSheet prepared(const AnimationData& animation, int columns, int scale) {
  auto sheet = SpriteSheet::prepare(animation, columns, scale);
  if (const auto* refusal = std::get_if<QString>(&sheet)) {
    throw std::runtime_error(refusal->toStdString());
  }
  return std::get<SpriteSheet>(std::move(sheet));
}

QImage decodedPng(const AnimationData& animation, int columns, int scale) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(
      testing::exportedBytes(SpriteSheet::prepare(animation, columns, scale)), "png"));
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Every pixel of the sheet: frame f at column f % columns and row f / columns, each cell as
// scale x scale pixels of its straight colour, alpha 0 as 0, the slots after the last frame
// empty.
void expectSheet(const QImage& image, const AnimationData& animation, int columns, int scale) {
  const int frameWidth = animation.width() * scale;
  const int frameHeight = animation.height() * scale;
  // Rounds up, so a partly filled last row counts: 5 frames in 2 columns need (5 + 1) / 2 = 3
  // rows.
  const int rows = (animation.frameCount() + columns - 1) / columns;
  ASSERT_EQ(image.size(), QSize(columns * frameWidth, rows * frameHeight));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The division comes first and gives the row of slots, which is then multiplied by the
      // columns. With 5 x 3 cells at scale 3 a slot is 15 x 9 pixels, so in 2 columns pixel (17,
      // 10) is in frame 1 * 2 + 1 = 3, at cell (0, 0). Pixel (17, 20) gives 2 * 2 + 1 = 5, past
      // the last of 5 frames, and must be empty.
      const int frame = y / frameHeight * columns + x / frameWidth;
      const std::uint32_t cell = frame < animation.frameCount()
                                     ? animation.frame(frame).cel(0)->getPixel(
                                           x % frameWidth / scale, y % frameHeight / scale)
                                     : 0u;
      ASSERT_EQ(image.pixel(x, y), (cell >> 24) == 0 ? 0u : cell) << x << "," << y;
    }
  }
}

TEST(SpriteSheet, FramesLeftToRightThenTopToBottom) {
  const AnimationData animation = randomAnimation(5, 3, 5, 8, 1);
  // Covers a single row, a single column, and layouts of 2 and 3 columns that leave one slot empty
  // after the fifth frame.
  const std::pair<int, int> layouts[] = {{5, 1}, {2, 1}, {2, 3}, {1, 3}, {3, 2}};
  for (const auto& [columns, scale] : layouts) {
    SCOPED_TRACE(std::to_string(columns) + " columns, scale " + std::to_string(scale));
    EXPECT_EQ(prepared(animation, columns, scale).rows(), (5 + columns - 1) / columns);
    expectSheet(decodedPng(animation, columns, scale), animation, columns, scale);
  }
}

TEST(SpriteSheet, ASheetOfManyBandsIsExact) {
  // 2048 x 1280 pixels of noise: many bands compressed on several threads.
  const AnimationData animation = randomAnimation(256, 256, 40, 8, 2);
  expectSheet(decodedPng(animation, 8, 1), animation, 8, 1);
  // As wide as a sheet may be, enlarged: bands of a few rows.
  const AnimationData wide = randomAnimation(2048, 3, 3, 8, 3);
  // 2048 cells at scale 8 are 16384 pixels, the longest side allowed. Three frames of 3 rows in
  // one column make the sheet 72 pixels high.
  expectSheet(decodedPng(wide, 1, 8), wide, 1, 8);
}

TEST(SpriteSheet, DataDescribesEveryFrameInOrder) {
  AnimationData animation = randomAnimation(4, 2, 3, 12, 4);
  // These names hold what a JSON string must escape: quotes, a backslash, a tab, a line break and
  // a control character. The byte 0xFF is not valid UTF-8 and is expected back as U+FFFD, so that
  // a bad name doesn't make the whole document unreadable.
  animation.frame(0).setName("H\u00e9ros \"run\" \\ 1");
  animation.frame(1).setName("tab\tnew\nline\x01 and \xFF bad");
  const std::string data = prepared(animation, 2, 3).dataJson("hero \"sheet\".png");
  QJsonParseError error;
  const QJsonObject root =
      QJsonDocument::fromJson(QByteArray::fromStdString(data), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << data;
  const QJsonArray frames = root["frames"].toArray();
  ASSERT_EQ(frames.size(), 3);
  const QString names[] = {QString::fromUtf8("H\u00e9ros \"run\" \\ 1"),
                           QString::fromUtf8("tab\tnew\nline\x01 and \uFFFD bad"), "Frame 3"};
  // A 4 x 2 frame at scale 3 takes 12 x 6 pixels. With 2 columns the third frame wraps to x 0, y
  // 6, and the sheet is 24 x 12, counting the empty fourth slot.
  const int places[][2] = {{0, 0}, {12, 0}, {0, 6}};
  for (int i = 0; i < 3; ++i) {
    const QJsonObject frame = frames[i].toObject();
    EXPECT_EQ(frame["filename"].toString(), names[i]) << i;
    // Compares whole objects, so a missing or an additional key fails too; the order of keys
    // doesn't matter.
    EXPECT_EQ(frame["frame"].toObject(),
              (QJsonObject{{"x", places[i][0]}, {"y", places[i][1]}, {"w", 12}, {"h", 6}}));
    // 1000 / 12 is 83.3 ms, cut to 83. The default of -1 keeps a missing or non-numeric duration
    // from passing as a number.
    EXPECT_EQ(frame["duration"].toInt(-1), 83);
  }
  const QJsonObject meta = root["meta"].toObject();
  EXPECT_EQ(meta["image"].toString(), "hero \"sheet\".png");
  EXPECT_EQ(meta["size"].toObject(), (QJsonObject{{"w", 24}, {"h", 12}}));
  EXPECT_EQ(meta["scale"].toString(), "3");
  // toArray() gives an empty array for a missing key as well, so isArray() is what proves that
  // frameTags is written even without tags.
  EXPECT_TRUE(meta["frameTags"].isArray());
  EXPECT_TRUE(meta["frameTags"].toArray().isEmpty());
}

TEST(SpriteSheet, DataGivesEachFrameItsOwnDurationAndTheTags) {
  AnimationData animation = randomAnimation(2, 2, 5, 10, 5);
  // Frames 1 and 4 get their own durations; the other three follow the rate of 10, which gives 100
  // ms.
  animation.frame(1).setDurationMs(1);
  animation.frame(4).setDurationMs(65535);
  // The tags overlap on frames 1 and 2, one spans a single frame, and the three use different
  // directions.
  ASSERT_TRUE(animation.setTags({{"walk \"left\"", 0, 2, TagDirection::Forward, 0xFF00FF00u},
                                 {"idle", 3, 3, TagDirection::Reverse, 0xFF0000FFu},
                                 {"H\u00e9ros", 1, 4, TagDirection::PingPong, 0xFFFF0000u}}));
  const std::string data = prepared(animation, 5, 1).dataJson("sheet.png");
  QJsonParseError error;
  const QJsonObject root =
      QJsonDocument::fromJson(QByteArray::fromStdString(data), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << data;
  const QJsonArray frames = root["frames"].toArray();
  ASSERT_EQ(frames.size(), 5);
  const int durations[] = {100, 1, 100, 100, 65535};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(frames[i].toObject()["duration"].toInt(-1), durations[i]) << i;
  const QJsonArray tags = root["meta"].toObject()["frameTags"].toArray();
  // Tags must come in the order they were set, with both ends inclusive. As whole objects are
  // compared, the tag colour must not appear in the data.
  const QJsonArray expected = {
      QJsonObject{{"name", "walk \"left\""}, {"from", 0}, {"to", 2}, {"direction", "forward"}},
      QJsonObject{{"name", "idle"}, {"from", 3}, {"to", 3}, {"direction", "reverse"}},
      QJsonObject{{"name", QString::fromUtf8("H\u00e9ros")},
                  {"from", 1},
                  {"to", 4},
                  {"direction", "pingpong"}},
  };
  EXPECT_EQ(tags, expected) << data;
}

TEST(SpriteSheet, OutputSizeIsCheckedFirst) {
  // The animation claims 2048 x 2048 cells while its frames hold one cell each. The check goes by
  // the animation's size, so the test avoids allocating 40 full frames.
  const AnimationData animation = AnimationData(2048, 2048, 8, [] {
    std::vector<AnimationFrame> frames;
    for (int i = 0; i < 40; ++i)
      frames.emplace_back("f", PixelData(1, 1));
    return frames;
  }());
  const auto refusal = [&](int columns, int scale) {
    return testing::refusalOf(SpriteSheet::prepare(animation, columns, scale));
  };
  // An empty text means the sheet was accepted. 40 frames in 8 columns make 5 rows, so the width
  // is exactly at the limit of 16384 and the area, about 168 megapixels, is below 256.
  EXPECT_EQ(refusal(8, 1), "");  // 16384 x 10240
  EXPECT_EQ(refusal(40, 1),
            "Output too large: 81920\u00D72048 pixels. At most 16384 pixels on a side and 256 "
            "megapixels in all can be exported.");
  EXPECT_TRUE(refusal(8, 2).starts_with("Output too large: 32768\u00D720480 pixels."));
}

TEST(PngStreamWriter, AWriterFailureStopsTheBandsAndIsThrown) {
  int calls = 0;
  // Fills count rows of 4096 pixels, 4 bytes each; the 4096 must match the width passed to
  // writeRgbaPng. The generator is local, so calls share no state. Noise hardly compresses, which
  // makes the output long enough to reach a tenth chunk.
  const auto rows = [](int, int count, std::uint8_t* rgba) {
    std::mt19937 random(5);
    for (std::size_t i = 0; i < std::size_t(count) * 4096 * 4; ++i)
      rgba[i] = std::uint8_t(random());
  };
  EXPECT_THROW(writeRgbaPng(4096, 4096, rows,
                            [&calls](std::string_view) {
                              if (++calls == 10) throw std::runtime_error("disk full");
                            }),
               std::runtime_error);
  // Exactly 10 calls: once the writer has thrown, it must not be handed another chunk.
  EXPECT_EQ(calls, 10);
}

}  // namespace
}  // namespace mosalint
