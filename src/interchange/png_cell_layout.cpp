#include "interchange/png_cell_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "interchange/animation_export.h"

namespace mosalint {

namespace {

// No exported colour has alpha 0 and other bits set, so no cell matches it.
constexpr std::uint32_t kNoColor = 0x00FFFFFFu;
// Cells are compared in blocks of this many, a loop the compiler can vectorise.
constexpr std::ptrdiff_t kBlock = 16;

bool opaque(std::uint32_t color) {
  return (color >> 24) == 0xFF;
}

// The first cell from `from` on that is not `value`, or end.
const std::uint32_t* endOfRun(const std::uint32_t* from, const std::uint32_t* end,
                              std::uint32_t value) {
  if (from != end && *from != value) return from;
  while (end - from >= kBlock) {
    std::uint32_t differing = 0;
    for (std::ptrdiff_t i = 0; i < kBlock; ++i)
      differing |= from[i] ^ value;
    if (differing != 0) break;
    from += kBlock;
  }
  while (from != end && *from == value)
    ++from;
  return from;
}

bool allOpaque(const std::uint32_t* from, const std::uint32_t* end) {
  std::uint32_t common = 0xFFFFFFFFu;
  for (; end - from >= kBlock; from += kBlock) {
    for (std::ptrdiff_t i = 0; i < kBlock; ++i)
      common &= from[i];
    if (!opaque(common)) return false;
  }
  for (; from != end; ++from)
    common &= *from;
  return opaque(common);
}

// Sets count pixels of depth bits from pixel x on to index, in a row that was zeroed.
void fillPixels(std::uint8_t* row, int depth, int x, int count, std::uint8_t index) {
  const int perByte = 8 / depth;
  const auto setOne = [&](int at) {
    row[at / perByte] |= static_cast<std::uint8_t>(index << (8 - depth * (at % perByte + 1)));
  };
  for (; count > 0 && x % perByte != 0; ++x, --count)
    setOne(x);
  if (const int bytes = count / perByte; bytes > 0) {
    // The index repeated in every pixel of a byte.
    const auto pattern = static_cast<std::uint8_t>(index * (0xFF / ((1 << depth) - 1)));
    std::memset(row + x / perByte, pattern, static_cast<std::size_t>(bytes));
    x += bytes * perByte;
    count -= bytes * perByte;
  }
  for (; count > 0; ++x, --count)
    setOne(x);
}

}  // namespace

PngCellLayout::PngCellLayout(const std::vector<std::uint32_t>& cells)
    : PngCellLayout(std::vector<std::span<const std::uint32_t>>{cells}) {}

PngCellLayout::PngCellLayout(const std::vector<std::span<const std::uint32_t>>& grids) {
  ColorIndex seen(ColorIndex::kMaxColors);
  bool opaqueSoFar = true;
  std::uint32_t previous = kNoColor;
  for (std::size_t grid = 0; grid < grids.size(); ++grid) {
    const std::uint32_t* cell = grids[grid].data();
    const std::uint32_t* const end = cell + grids[grid].size();
    // Cells mostly repeat the one before them, so only a change is looked up.
    while (cell != end) {
      const std::uint32_t color = exportedColor(*cell);
      cell = endOfRun(cell + 1, end, *cell);
      if (color == previous) continue;
      previous = color;
      opaqueSoFar = opaqueSoFar && opaque(color);
      if (seen.insert(color) < 0) {
        bool opaqueCells = opaqueSoFar && allOpaque(cell, end);
        for (std::size_t rest = grid + 1; opaqueCells && rest < grids.size(); ++rest)
          opaqueCells = allOpaque(grids[rest].data(), grids[rest].data() + grids[rest].size());
        m_format.colorType =
            opaqueCells ? PngPixelFormat::ColorType::Rgb : PngPixelFormat::ColorType::Rgba;
        return;
      }
    }
  }
  choosePalette(seen.colors());
}

void PngCellLayout::choosePalette(const std::vector<std::uint32_t>& colors) {
  m_format.colorType = PngPixelFormat::ColorType::Palette;
  // The colours that are not opaque first: the transparency chunk ends at the last of them.
  m_format.palette = colors;
  std::stable_partition(m_format.palette.begin(), m_format.palette.end(),
                        [](std::uint32_t color) { return !opaque(color); });
  for (const std::uint32_t color : m_format.palette)
    m_indices.insert(color);
  const std::size_t count = m_format.palette.size();
  m_format.bitDepth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
}

void PngCellLayout::packRow(const std::uint32_t* cells, int width, std::uint8_t* out) const {
  switch (m_format.colorType) {
    case PngPixelFormat::ColorType::Rgb:
      for (int x = 0; x < width; ++x, out += 3) {
        out[0] = static_cast<std::uint8_t>(cells[x] >> 16);
        out[1] = static_cast<std::uint8_t>(cells[x] >> 8);
        out[2] = static_cast<std::uint8_t>(cells[x]);
      }
      return;
    case PngPixelFormat::ColorType::Rgba:
      for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t color = exportedColor(cells[x]);
        out[0] = static_cast<std::uint8_t>(color >> 16);
        out[1] = static_cast<std::uint8_t>(color >> 8);
        out[2] = static_cast<std::uint8_t>(color);
        out[3] = static_cast<std::uint8_t>(color >> 24);
      }
      return;
    case PngPixelFormat::ColorType::Palette:
      break;
  }
  // A run of equal cells is looked up once and written at once.
  const int depth = m_format.bitDepth;
  if (depth < 8) std::memset(out, 0, m_format.rowBytes(width));
  const std::uint32_t* const end = cells + width;
  for (const std::uint32_t* cell = cells; cell != end;) {
    const std::uint32_t* const runEnd = endOfRun(cell + 1, end, *cell);
    const std::uint8_t index = m_indices.find(exportedColor(*cell));
    const int x = static_cast<int>(cell - cells);
    const int count = static_cast<int>(runEnd - cell);
    if (depth == 8) {
      std::memset(out + x, index, static_cast<std::size_t>(count));
    } else {
      fillPixels(out, depth, x, count, index);
    }
    cell = runEnd;
  }
}

}  // namespace mosalint
