/*
 * Exports pixel grids to PNG and compares the decoded picture with the cells it came from. The
 * first tests set a few cells by hand and decode with Qt. The layout test builds larger grids from
 * colour lists or seeded noise, runs them through exportToPng, and hands the bytes to both libpng
 * and Qt. From libpng it also takes the colour type, bit depth and table sizes. The last test
 * drives PngExport directly, in its order of prepare and then write.
 */
#include "interchange/export_png.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "interchange/animation_export.h"
#include "support/png_read_back.h"

namespace mosalint {
namespace {

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed export
// the caller gets a null image, whose size then fails the caller's own ASSERT_EQ. The conversion
// to ARGB32 keeps alpha unpremultiplied, so pixel() can be compared with a cell value directly.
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
    // Comparing the whole value with 0 checks the colour bytes as well as the alpha.
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
  }
}

TEST(ExportPng, OnePixelPerCellWithTheCellsColour) {
  // cell is what the grid stores and expected what the decoded picture shows. They differ for
  // 0x00FFFFFF, whose colour is dropped because its alpha is 0.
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
  // The right-hand neighbour of the cell set at (3, 5) must stay empty, so a cell covers one pixel
  // and no more.
  EXPECT_EQ(image.pixel(4, 5), 0u);
}

// Swapped width and height would give a 1 x 3 picture, and a mirrored row would exchange the red
// and the blue end.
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

// n colours: opaque ones from 0xFF000000 + first on, except that every colour whose position
// is in translucent gets alpha 0x80 instead.
std::vector<std::uint32_t> colorsFrom(std::uint32_t first, int n,
                                      std::vector<int> translucent = {}) {
  std::vector<std::uint32_t> colors;
  // The step is odd, so colours stay distinct modulo 2^24. A sum that passes 24 bits carries into
  // the alpha byte, where the OR with 0xFF000000 absorbs it: first 0x000200 at i = 256 gives
  // 0x01030700, stored as 0xFF030700.
  for (int i = 0; i < n; ++i)
    colors.push_back(0xFF000000u | (first + std::uint32_t(i) * 0x010305u));
  // Positions index the list unchecked, so each must be below n.
  for (const int i : translucent)
    colors[std::size_t(i)] = (colors[std::size_t(i)] & 0x00FFFFFFu) | 0x80000000u;
  return colors;
}

// A width x height grid whose cells take the colours in a scattered order, each at least once.
PixelData gridOf(int width, int height, const std::vector<std::uint32_t>& colors) {
  PixelData grid(width, height);
  std::vector<std::uint32_t>& cells = grid.pixels();
  // The first colors.size() cells take the list in order, which is what puts each colour in the
  // grid, so width * height must be at least the number of colours. Later cells use the scattered
  // index: with 3 colours in a width of 7, cell 10 takes (70 + 1) % 3 = 2.
  for (std::size_t i = 0; i < cells.size(); ++i)
    cells[i] = colors[(i < colors.size() ? i : i * 7 + i / std::size_t(width)) % colors.size()];
  grid.markChanged();
  return grid;
}

// alphaMask is ORed into each random value: 0xFF000000 makes every cell opaque, 0 leaves the alpha
// random too. The fixed seed gives the same grid on each run.
PixelData randomGrid(int width, int height, unsigned seed, std::uint32_t alphaMask) {
  PixelData grid(width, height);
  std::mt19937 random(seed);
  for (std::uint32_t& cell : grid.pixels())
    cell = random() | alphaMask;
  grid.markChanged();
  return grid;
}

// Opaque noise in the rows above noiseRows, one colour below: bands that start as noise and
// turn flat.
PixelData noiseOverFlat(int width, int height, int noiseRows) {
  PixelData grid = randomGrid(width, height, 3, 0xFF000000u);
  // Cells lie row by row, so the flat part starts at noiseRows * width. For 1024 x 768 with 100
  // noise rows that is cell 102400, leaving 668 flat rows.
  std::fill(grid.pixels().begin() + std::ptrdiff_t(noiseRows) * width, grid.pixels().end(),
            0xFF2468ACu);
  grid.markChanged();
  return grid;
}

// Expects exportedColor of the cell, not the raw cell, since a cell of alpha 0 loses its colour in
// the file. The sizes are asserted before the pixels, because the loop indexes read.pixels by the
// grid's cell count. A failed ASSERT leaves this helper but not the test that called it.
void expectReadBack(const testing::PngReadBack& read, const PixelData& grid,
                    const std::string& reader) {
  SCOPED_TRACE(reader);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.width, grid.width());
  ASSERT_EQ(read.height, grid.height());
  for (std::size_t i = 0; i < grid.pixels().size(); ++i) {
    ASSERT_EQ(read.pixels[i], exportedColor(grid.pixels()[i]))
        << "cell " << i % std::size_t(grid.width()) << "," << i / std::size_t(grid.width());
  }
}

TEST(ExportPng, TakesTheSmallestLayoutThatHoldsTheColorsAndReadsBackExactly) {
  // paletteSize and transparencySize are the entry counts expected in the file, both 0 for the
  // layouts without a palette. Depths 1, 2, 4 and 8 hold up to 2, 4, 16 and 256 colours, so the
  // cases sit at or just past those limits. From 257 colours on, the type is RGB if all are opaque
  // and RGB_ALPHA otherwise.
  struct Case {
    std::string name;
    PixelData grid;
    int colorType;
    int bitDepth;
    int paletteSize;
    int transparencySize;
  };
  // Three of these four values have alpha 0 and count as one colour, so the expected palette has 2
  // entries and fits depth 1.
  std::vector<std::uint32_t> hiddenColors = {0x00FFFFFFu, 0x00123456u, 0, 0xFF112233u};
  std::vector<std::uint32_t> withHidden = colorsFrom(0x400000, 256);
  // Replaces one of the 256 colours instead of adding one, so the count stays 256 and a palette
  // still suffices.
  withHidden[100] = 0x00ABCDEFu;
  Case cases[] = {
      {"blank", PixelData(16, 16), PNG_COLOR_TYPE_PALETTE, 1, 1, 1},
      {"two colours in a row of 13", gridOf(13, 3, colorsFrom(0x102030, 2)), PNG_COLOR_TYPE_PALETTE,
       1, 2, 0},
      // Every cell of alpha 0 is the one colour 0.
      {"alpha 0 with colours", gridOf(5, 3, hiddenColors), PNG_COLOR_TYPE_PALETTE, 1, 2, 1},
      {"three colours", gridOf(7, 5, colorsFrom(0x010101, 3)), PNG_COLOR_TYPE_PALETTE, 2, 3, 0},
      {"four colours, one half-transparent", gridOf(9, 2, colorsFrom(0x0A0B0C, 4, {3})),
       PNG_COLOR_TYPE_PALETTE, 2, 4, 1},
      // The colours that are not opaque come first, so tRNS holds only them.
      {"sixteen colours, three half-transparent",
       gridOf(5, 7, colorsFrom(0x203040, 16, {2, 9, 15})), PNG_COLOR_TYPE_PALETTE, 4, 16, 3},
      {"seventeen colours", gridOf(17, 3, colorsFrom(0x300000, 17)), PNG_COLOR_TYPE_PALETTE, 8, 17,
       0},
      {"256 colours", gridOf(31, 29, colorsFrom(0x000100, 256, {0, 255})), PNG_COLOR_TYPE_PALETTE,
       8, 256, 2},
      {"257 opaque colours", gridOf(40, 30, colorsFrom(0x000200, 257)), PNG_COLOR_TYPE_RGB, 8, 0,
       0},
      {"257 colours, one half-transparent", gridOf(40, 30, colorsFrom(0x000300, 257, {200})),
       PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, 0},
      {"256 opaque colours and alpha 0",
       gridOf(40, 30,
              [&] {
                // Here the alpha 0 colour comes on top of 256 opaque ones. That makes 257, one too
                // many for a palette, and the one transparent colour forces RGB_ALPHA.
                auto colors = colorsFrom(0x000400, 256);
                colors.push_back(0x00FEDCBAu);
                return colors;
              }()),
       PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, 0},
      {"alpha 0 among 256", gridOf(20, 20, withHidden), PNG_COLOR_TYPE_PALETTE, 8, 256, 1},
      // Large enough for several bands compressed on several threads.
      {"noise, opaque", randomGrid(700, 500, 1, 0xFF000000u), PNG_COLOR_TYPE_RGB, 8, 0, 0},
      {"noise with alpha", randomGrid(600, 600, 2, 0), PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, 0},
      {"noise turning flat within bands", noiseOverFlat(1024, 768, 100), PNG_COLOR_TYPE_RGB, 8, 0,
       0},
      {"two colours over many bands", gridOf(2100, 1300, colorsFrom(0x556677, 2)),
       PNG_COLOR_TYPE_PALETTE, 1, 2, 0},
      {"200 colours over many bands", gridOf(1500, 900, colorsFrom(0x010000, 200, {5})),
       PNG_COLOR_TYPE_PALETTE, 8, 200, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QByteArray> png = exportToPng(c.grid);
    ASSERT_TRUE(png.has_value());
    const testing::PngReadBack read = testing::readWithLibpng(*png);
    expectReadBack(read, c.grid, "libpng");
    EXPECT_EQ(read.colorType, c.colorType);
    EXPECT_EQ(read.bitDepth, c.bitDepth);
    EXPECT_EQ(read.paletteSize, c.paletteSize);
    EXPECT_EQ(read.transparencySize, c.transparencySize);
    // Qt serves as a second, separate reader for the pixels; the layout fields are checked through
    // libpng alone.
    expectReadBack(testing::readWithQt(*png), c.grid, "Qt");
  }
}

TEST(ExportPng, TheExportWritesTheSameFileAndPassesOnAWriterFailure) {
  PixelData grid(300, 200);
  // The product wraps modulo 2^32 and its upper 24 bits become the colour, which spreads
  // neighbouring cells over many colours without a random generator. Cell 1 becomes 0xFF9E3779.
  for (int i = 0; i < 300 * 200; ++i)
    grid.pixels()[std::size_t(i)] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
  const auto prepared = PngExport::prepare(grid);
  ASSERT_TRUE(std::holds_alternative<PngExport>(prepared));
  QByteArray bytes;
  // Chunks are appended in the order they arrive, so equality with exportToPng also checks that
  // they come in file order.
  std::get<PngExport>(prepared).write(
      [&bytes](std::string_view chunk) { bytes.append(chunk.data(), qsizetype(chunk.size())); });
  EXPECT_EQ(std::optional<QByteArray>(bytes), exportToPng(grid));
  // Writes the same prepared export a second time. The writer's own exception must reach the
  // caller, not be swallowed or turned into another type.
  EXPECT_THROW(std::get<PngExport>(prepared).write(
                   [](std::string_view) { throw std::runtime_error("No space left on device"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace mosalint
