/*
 * Checks the picture playback shows for a frame and the text shown while frames are prepared. Both
 * image cases fill a shared PixelData, wrap it with FramePicture::ofCel, render it and read the
 * pixels back as unpremultiplied ARGB. Cells left unset must come out as 0, and neither later
 * edits of the grid nor writes to another copy of the image may change what was rendered.
 */
#include "app/screens/playback_commands.h"

#include <gtest/gtest.h>

#include <memory>

namespace mosalint {
namespace {

TEST(PlaybackCommandsTest, AFrameImageHasOnePixelPerCellWithTheCellsValues) {
  auto cel = std::make_shared<PixelData>(3, 2);
  PixelData& grid = *cel;
  grid.setPixel(0, 0, 0xFFFF0000);
  grid.setPixel(1, 0, 0x00FF0000);  // red with alpha 0: drawn, invisibly
  grid.setPixel(2, 1, 0x80102030);
  const QImage image = PlaybackCommands::renderFrameToImage(FramePicture::ofCel(cel, 3, 2));
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(image.sizeInBytes(), 3 * 2 * 4);
  EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(1, 0), 0x00FF0000u);
  EXPECT_EQ(image.pixel(2, 0), 0u);  // empty stays fully transparent
  EXPECT_EQ(image.pixel(2, 1), 0x80102030u);
  // A copy: later edits of the grid do not reach the image playback shows.
  grid.setPixel(2, 0, 0xFF00FF00);
  EXPECT_EQ(image.pixel(2, 0), 0u);
}

TEST(PlaybackCommandsTest, LargeFramesToo) {
  auto cel = std::make_shared<PixelData>(2048, 2048);
  cel->setPixel(2047, 2047, 0xFF123456);
  cel->setPixel(1000, 3, 0xFF654321);
  QImage image = PlaybackCommands::renderFrameToImage(FramePicture::ofCel(cel, 2048, 2048));
  ASSERT_EQ(image.size(), QSize(2048, 2048));
  EXPECT_EQ(image.pixel(2047, 2047), 0xFF123456u);
  EXPECT_EQ(image.pixel(1000, 3), 0xFF654321u);
  EXPECT_EQ(image.pixel(0, 0), 0u);
  // Copies share the pixels until one is written to.
  const QImage shared = image;
  // QImage is copy-on-write, so this write first detaches image from shared and only image turns
  // white.
  image.setPixel(0, 0, 0xFFFFFFFF);
  EXPECT_EQ(shared.pixel(0, 0), 0u);
  EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
}

TEST(PlaybackCommandsTest, ProgressTextRoundsHalvesUp) {
  EXPECT_EQ(PlaybackCommands::preRenderText(0), "Preparing frames... 0%");
  EXPECT_EQ(PlaybackCommands::preRenderText(0.5), "Preparing frames... 50%");
  // 12.5 becomes 13, which tells rounding halves up from rounding them to even, where it would be
  // 12.
  EXPECT_EQ(PlaybackCommands::preRenderText(1.0 / 8), "Preparing frames... 13%");
  EXPECT_EQ(PlaybackCommands::preRenderText(1.0 / 3), "Preparing frames... 33%");
  EXPECT_EQ(PlaybackCommands::preRenderText(39.0 / 40), "Preparing frames... 98%");
}

}  // namespace
}  // namespace mosalint
