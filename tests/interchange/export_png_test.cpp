#include "interchange/export_png.h"

#include <gtest/gtest.h>

#include <QImage>
#include <stdexcept>

namespace mosalint {
namespace {

QImage decoded(const PixelData& grid) {
  const std::optional<QByteArray> png = exportToPng(grid);
  EXPECT_TRUE(png.has_value());
  if (!png) return {};
  EXPECT_TRUE(png->startsWith("\x89PNG\r\n\x1a\n"));
  QImage image;
  EXPECT_TRUE(image.loadFromData(*png, "png"));
  return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(ExportPng, BlankFrameIsFullyTransparent) {
  const QImage image = decoded(PixelData(16, 16));
  ASSERT_EQ(image.size(), QSize(16, 16));
  EXPECT_TRUE(image.hasAlphaChannel());
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
  }
}

TEST(ExportPng, OnePixelPerCellWithTheCellsColour) {
  struct Case {
    int col;
    int row;
    std::uint32_t cell;
    QRgb expected;
  };
  const Case cases[] = {
      {3, 5, 0xFF112233u, 0xFF112233u},  // opaque: exact
      {0, 0, 0x80FF0000u, 0x80FF0000u},  // half-transparent red keeps alpha 0x80
      {7, 2, 0x00FFFFFFu, 0x00000000u},  // alpha 0 with colour: fully transparent
      {9, 9, 0xFFFFFFFFu, 0xFFFFFFFFu}, {1, 8, 0x01020304u, 0x01020304u},
  };
  PixelData grid(10, 10);
  for (const Case& c : cases)
    grid.setPixel(c.col, c.row, c.cell);
  const QImage image = decoded(grid);
  ASSERT_EQ(image.size(), QSize(10, 10));
  for (const Case& c : cases) {
    EXPECT_EQ(image.pixel(c.col, c.row), c.expected) << c.col << "," << c.row;
  }
  EXPECT_EQ(image.pixel(4, 5), 0u);
}

TEST(ExportPng, NonSquareGridKeepsOrientation) {
  PixelData grid(3, 1);
  grid.setPixel(0, 0, 0xFFFF0000u);
  grid.setPixel(2, 0, 0xFF0000FFu);
  const QImage image = decoded(grid);
  ASSERT_EQ(image.size(), QSize(3, 1));
  EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(1, 0), 0u);
  EXPECT_EQ(image.pixel(2, 0), 0xFF0000FFu);
}

TEST(ExportPng, TheExportWritesTheSameFileAndPassesOnAWriterFailure) {
  PixelData grid(300, 200);
  for (int i = 0; i < 300 * 200; ++i)
    grid.pixels()[std::size_t(i)] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
  const auto prepared = PngExport::prepare(grid);
  ASSERT_TRUE(std::holds_alternative<PngExport>(prepared));
  QByteArray bytes;
  std::get<PngExport>(prepared).write(
      [&bytes](std::string_view chunk) { bytes.append(chunk.data(), qsizetype(chunk.size())); });
  EXPECT_EQ(std::optional<QByteArray>(bytes), exportToPng(grid));
  EXPECT_THROW(std::get<PngExport>(prepared).write(
                   [](std::string_view) { throw std::runtime_error("No space left on device"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace mosalint
