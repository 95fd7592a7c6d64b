#include "interchange/export_apng.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string>

#include "core/image/frame_picture.h"
#include "interchange/png_cell_layout.h"
#include "interchange/png_stream_writer.h"

namespace mosalint {

namespace {

constexpr int kMaxDelayTerm = 0xFFFF;
// What the bands of rows in flight take at most: up to 16 bands (two a thread) of about 1 MiB of
// rows each, held raw, filtered and compressed, with the rows before them that prime the
// compressor.
constexpr std::int64_t kBandMemory = std::int64_t{64} << 20;

// How a frame's area is treated: left as it is after the frame was shown, and replaced (not
// blended) by the frame's pixels.
constexpr std::uint8_t kDisposeNone = 0;
constexpr std::uint8_t kBlendSource = 0;

// A rectangle of cells: columns left to right - 1, rows top to bottom - 1.
struct Area {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
};

struct PlannedFrame {
  int source = 0;      // the frame whose picture it shows
  int durationMs = 0;  // with the alike frames after it
  Area area;           // the cells it writes, never empty
};

// The cells at which two pictures of one size show different exported colours.
Area changedArea(const PixelData& before, const PixelData& after) {
  const int width = before.width();
  const std::uint32_t* was = before.pixels().data();
  const std::uint32_t* is = after.pixels().data();
  Area area{width, before.height(), 0, 0};
  for (int row = 0; row < before.height(); ++row) {
    const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    int first = 0;
    while (first < width && exportedColor(was[start + first]) == exportedColor(is[start + first]))
      ++first;
    if (first == width) continue;
    int last = width - 1;
    while (exportedColor(was[start + last]) == exportedColor(is[start + last]))
      --last;
    area.left = std::min(area.left, first);
    area.right = std::max(area.right, last + 1);
    area.top = std::min(area.top, row);
    area.bottom = row + 1;
  }
  return area;
}

// The frames the file holds: a frame alike to the one before adds its duration to it (while the
// sum still fits a delay), and each later frame covers what changed since the one before.
std::vector<PlannedFrame> planFrames(
    const AnimationData& document, const std::vector<std::shared_ptr<const PixelData>>& pictures) {
  std::vector<PlannedFrame> frames;
  const Area whole{0, 0, document.width(), document.height()};
  for (int index = 0; index < static_cast<int>(pictures.size()); ++index) {
    const int durationMs = document.frameDurationMs(index);
    if (frames.empty()) {
      frames.push_back({index, durationMs, whole});
      continue;
    }
    const Area changed =
        changedArea(*pictures[std::size_t(frames.back().source)], *pictures[std::size_t(index)]);
    if (changed.empty() &&
        ApngExport::delayOf(std::int64_t{frames.back().durationMs} + durationMs)) {
      frames.back().durationMs += durationMs;
      continue;
    }
    // A frame alike to the one before whose time no longer fits it rewrites one cell as it was.
    frames.push_back({index, durationMs, changed.empty() ? Area{0, 0, 1, 1} : changed});
  }
  return frames;
}

void appendBigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

std::optional<ApngExport::Delay> ApngExport::delayOf(std::int64_t durationMs) {
  if (durationMs < 0) return std::nullopt;
  const std::int64_t common = std::max<std::int64_t>(std::gcd(durationMs, std::int64_t{1000}), 1);
  const std::int64_t numerator = durationMs / common;
  const std::int64_t denominator = 1000 / common;
  if (numerator > kMaxDelayTerm) return std::nullopt;
  return Delay{static_cast<int>(numerator), static_cast<int>(denominator)};
}

std::int64_t ApngExport::memoryEstimate(const AnimationData& document) {
  const std::int64_t cellBytes =
      std::int64_t{document.width()} * document.height() * 4 * document.frameCount();
  return cellBytes + kBandMemory;
}

ApngExport::ApngExport(const AnimationData& document, const AnimationExportOptions& options)
    : m_document(&document), m_pictures(framePictures(document)), m_options(options) {}

std::variant<ApngExport, QString> ApngExport::prepare(const AnimationData& document,
                                                      const AnimationExportOptions& options) {
  const std::int64_t width = std::int64_t{document.width()} * options.scale;
  const std::int64_t height = std::int64_t{document.height()} * options.scale;
  if (auto refusal = exportSizeRefusal(width, height)) return *refusal;
  const std::int64_t needed = memoryEstimate(document);
  if (needed > kMaxExportMemory) {
    return QStringLiteral(
               "Too large for APNG: writing %1 frames of %2\u00D7%3 cells needs about %4 GB of "
               "memory, more than the %5 GB an export may use.")
        .arg(document.frameCount())
        .arg(document.width())
        .arg(document.height())
        .arg(QString::number(static_cast<double>(needed) / 1e9, 'f', 1),
             QString::number(kMaxExportMemory / 1'000'000'000));
  }
  return ApngExport(document, options);
}

void ApngExport::write(const ChunkWriter& out) const {
  const AnimationData& document = *m_document;
  const int scale = m_options.scale;
  const int cellsWide = document.width();

  std::vector<std::span<const std::uint32_t>> grids;
  grids.reserve(m_pictures.size());
  for (const auto& picture : m_pictures)
    grids.emplace_back(picture->pixels());
  const PngCellLayout layout(grids);
  const PngPixelFormat& format = layout.format();
  const std::vector<PlannedFrame> frames = planFrames(document, m_pictures);

  writePngHead(cellsWide * scale, document.height() * scale, format, out);
  std::string control;
  appendBigEndian(control, static_cast<std::uint32_t>(frames.size()), 4);
  appendBigEndian(control, static_cast<std::uint32_t>(m_options.plays.value_or(0)), 4);
  writePngChunk(out, "acTL", control);

  std::uint32_t sequence = 0;
  for (std::size_t index = 0; index < frames.size(); ++index) {
    const PlannedFrame& frame = frames[index];
    const Area& area = frame.area;
    const int width = (area.right - area.left) * scale;
    const int height = (area.bottom - area.top) * scale;
    const Delay delay = delayOf(frame.durationMs).value_or(Delay{kMaxDelayTerm, 1000});
    control.clear();
    appendBigEndian(control, sequence++, 4);
    appendBigEndian(control, static_cast<std::uint32_t>(width), 4);
    appendBigEndian(control, static_cast<std::uint32_t>(height), 4);
    appendBigEndian(control, static_cast<std::uint32_t>(area.left * scale), 4);
    appendBigEndian(control, static_cast<std::uint32_t>(area.top * scale), 4);
    appendBigEndian(control, static_cast<std::uint32_t>(delay.numerator), 2);
    appendBigEndian(control, static_cast<std::uint32_t>(delay.denominator), 2);
    control.push_back(static_cast<char>(kDisposeNone));
    control.push_back(static_cast<char>(kBlendSource));
    writePngChunk(out, "fcTL", control);

    const std::uint32_t* cells = m_pictures[std::size_t(frame.source)]->pixels().data();
    const int areaWide = area.right - area.left;
    const std::size_t rowBytes = format.rowBytes(width);
    const auto rows = [&](int firstRow, int rowCount, std::uint8_t* into) {
      // A row of cells is enlarged and packed once, then copied for the rows it repeats in.
      std::vector<std::uint32_t> enlarged(static_cast<std::size_t>(width));
      int packedRow = -1;
      std::uint8_t* packed = nullptr;
      for (int row = firstRow; row < firstRow + rowCount; ++row, into += rowBytes) {
        const int cellRow = area.top + row / scale;
        if (cellRow == packedRow) {
          std::copy_n(packed, rowBytes, into);
          continue;
        }
        const std::uint32_t* source =
            cells + static_cast<std::size_t>(cellRow) * static_cast<std::size_t>(cellsWide) +
            area.left;
        if (scale == 1) {
          layout.packRow(source, width, into);
        } else {
          auto pixel = enlarged.begin();
          for (int x = 0; x < areaWide; ++x)
            pixel = std::fill_n(pixel, scale, source[x]);
          layout.packRow(enlarged.data(), width, into);
        }
        packedRow = cellRow;
        packed = into;
      }
    };
    if (index == 0) {
      writePngImageData(width, height, format, rows,
                        [&out](std::string_view piece) { writePngChunk(out, "IDAT", piece); });
    } else {
      writePngImageData(width, height, format, rows, [&](std::string_view piece) {
        std::string number;
        appendBigEndian(number, sequence++, 4);
        writePngChunk(out, "fdAT", piece, number);
      });
    }
  }
  writePngChunk(out, "IEND", {});
}

}  // namespace mosalint
