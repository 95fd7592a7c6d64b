// Makes a frame from arbitrary bytes, exports it as PNG and reads the file back through libpng
// and through Qt: both must give exactly the frame's cells as exported (straight alpha, alpha 0
// as 0), and the file must take the smallest layout (a palette at the least bit depth for at most
// 256 colours, else RGB when every cell is opaque, else RGBA). A mismatch, an exception, a crash
// or a sanitizer report is a finding.
//
// The input: two bytes of width and two of height (each 1 to 2048), one byte of mode, then the
// mode's data, repeated as often as the frame needs. The mode's bit 7 allows 2^17 cells, enough
// for several bands on several threads, else the frame stops at 2^12; its low two bits say what
// follows:
//   0 or 3: the cells themselves, four bytes each (0xAARRGGBB, little-endian);
//   1: noise from the next four bytes as a seed, every cell opaque when bit 2 is set;
//   2: a palette of ((mode >> 2) & 31) + 1 colours, four bytes each, then one byte a cell
//      choosing among them.

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unordered_set>
#include <vector>

#include "interchange/animation_export.h"
#include "interchange/export_png.h"
#include "support/png_read_back.h"

namespace {

constexpr int kMaxCells = 1 << 17;
constexpr int kMaxSmallCells = 1 << 12;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

std::uint32_t word(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes, 4);
  return value;
}

// Fills the grid as the input describes; false when it is too short to describe a frame.
bool cellsOf(const std::uint8_t* data, std::size_t size, mosalint::PixelData& grid) {
  std::vector<std::uint32_t>& cells = grid.pixels();
  const unsigned mode = data[4];
  data += 5;
  size -= 5;
  switch (mode & 3) {
    case 1: {
      if (size < 4) return false;
      std::mt19937 random(word(data));
      const std::uint32_t opaque = (mode & 4) != 0 ? 0xFF000000u : 0;
      for (std::uint32_t& cell : cells)
        cell = random() | opaque;
      return true;
    }
    case 2: {
      const std::size_t count = ((mode >> 2) & 31) + 1;
      if (size < count * 4 + 1) return false;
      const std::uint8_t* choices = data + count * 4;
      const std::size_t choiceCount = size - count * 4;
      for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = word(data + choices[i % choiceCount] % count * 4);
      return true;
    }
    default:
      if (size < 4) return false;
      for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = word(data + i % (size / 4) * 4);
      return true;
  }
}

void expectCells(const mosalint::testing::PngReadBack& read, const mosalint::PixelData& grid,
                 const char* reader) {
  if (!read.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", reader, read.error.c_str());
    fail("a written PNG does not read back");
  }
  if (read.width != grid.width() || read.height != grid.height()) fail("the size changed");
  for (std::size_t i = 0; i < grid.pixels().size(); ++i) {
    if (read.pixels[i] != mosalint::exportedColor(grid.pixels()[i])) {
      std::fprintf(stderr, "%s: cell %zu is %08x, expected %08x\n", reader, i, read.pixels[i],
                   mosalint::exportedColor(grid.pixels()[i]));
      fail("a cell changed");
    }
  }
}

void expectSmallestLayout(const mosalint::testing::PngReadBack& read,
                          const mosalint::PixelData& grid) {
  std::unordered_set<std::uint32_t> colors;
  bool opaque = true;
  for (const std::uint32_t cell : grid.pixels()) {
    const std::uint32_t color = mosalint::exportedColor(cell);
    if (colors.size() <= 256) colors.insert(color);
    opaque = opaque && (color >> 24) == 0xFF;
  }
  int type = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
  int depth = 8;
  if (colors.size() <= 256) {
    type = PNG_COLOR_TYPE_PALETTE;
    const std::size_t n = colors.size();
    depth = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
    if (read.paletteSize != static_cast<int>(n)) fail("the palette holds other colours");
  }
  if (read.colorType != type || read.bitDepth != depth) {
    std::fprintf(stderr, "%zu%s colours%s: colour type %d, depth %d\n", colors.size(),
                 colors.size() > 256 ? " or more" : "", opaque ? ", opaque" : "", read.colorType,
                 read.bitDepth);
    fail("not the smallest layout");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const int width = 1 + (data[0] | (data[1] & 7) << 8);
  const int cells = (data[4] & 0x80) != 0 ? kMaxCells : kMaxSmallCells;
  const int height = std::max(1, std::min(1 + (data[2] | (data[3] & 7) << 8), cells / width));
  mosalint::PixelData grid(width, height);
  if (!cellsOf(data, size, grid)) return 0;
  grid.markChanged();

  const std::optional<QByteArray> png = mosalint::exportToPng(grid);
  if (!png) fail("the export wrote nothing");
  const mosalint::testing::PngReadBack libpng = mosalint::testing::readWithLibpng(*png);
  expectCells(libpng, grid, "libpng");
  expectSmallestLayout(libpng, grid);
  expectCells(mosalint::testing::readWithQt(*png), grid, "Qt");
  return 0;
}
