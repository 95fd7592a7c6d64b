#include "interchange/png_stream_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/ordered_work.h"

namespace mosalint {

namespace {

// A band holds enough raw picture for two bands a thread, within these bounds: every band ends a
// deflate block, with its own code tables, so a band much smaller than a block would cost bytes,
// and one much larger would leave threads idle at the end. Each band's compressor starts with
// the window the band before would have left it.
constexpr std::size_t kLeastBandBytes = std::size_t{256} << 10;
constexpr std::size_t kMostBandBytes = std::size_t{1} << 20;
constexpr std::size_t kWindowBytes = std::size_t{32} << 10;  // deflate's
constexpr int kMaxThreads = 8;
constexpr int kFilterCount = 5;
// zlib's default level.
constexpr int kLevel = 6;
// Noise leaves the compressor nothing to match, only time spent looking: when the first bytes of
// a band shrink by less than a hundredth, the rest of the band is only entropy-coded, which
// keeps what noise can give (its filtered bytes are seldom uniform) at a third of the time.
constexpr std::size_t kSampleBytes = std::size_t{64} << 10;
constexpr std::size_t kSampleGainDivisor = 100;

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// How far a filtered byte is from zero, read as signed.
inline std::uint32_t weight(std::uint8_t value) {
  return static_cast<std::uint32_t>(std::abs(static_cast<int>(static_cast<std::int8_t>(value))));
}

// Each filter writes its bytes of one row to out and answers their total weight. The first
// `step` bytes (one pixel, at least one byte) have no left neighbour; the loops after them have
// no branch, so that the compiler can vectorise them.
std::uint64_t filterNone(const std::uint8_t* row, const std::uint8_t*, std::size_t size,
                         std::size_t, std::uint8_t* out) {
  std::uint64_t cost = 0;
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = row[i];
    cost += weight(row[i]);
  }
  return cost;
}

std::uint64_t filterSub(const std::uint8_t* row, const std::uint8_t*, std::size_t size,
                        std::size_t step, std::uint8_t* out) {
  std::uint64_t cost = 0;
  for (std::size_t i = 0; i < step; ++i) {
    out[i] = row[i];
    cost += weight(out[i]);
  }
  for (std::size_t i = step; i < size; ++i) {
    out[i] = static_cast<std::uint8_t>(row[i] - row[i - step]);
    cost += weight(out[i]);
  }
  return cost;
}

std::uint64_t filterUp(const std::uint8_t* row, const std::uint8_t* above, std::size_t size,
                       std::size_t, std::uint8_t* out) {
  std::uint64_t cost = 0;
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
    cost += weight(out[i]);
  }
  return cost;
}

std::uint64_t filterAverage(const std::uint8_t* row, const std::uint8_t* above, std::size_t size,
                            std::size_t step, std::uint8_t* out) {
  std::uint64_t cost = 0;
  for (std::size_t i = 0; i < step; ++i) {
    out[i] = static_cast<std::uint8_t>(row[i] - (above[i] >> 1));
    cost += weight(out[i]);
  }
  for (std::size_t i = step; i < size; ++i) {
    out[i] = static_cast<std::uint8_t>(row[i] - ((row[i - step] + above[i]) >> 1));
    cost += weight(out[i]);
  }
  return cost;
}

inline int paeth(int left, int up, int upLeft) {
  const int toLeft = std::abs(up - upLeft);
  const int toUp = std::abs(left - upLeft);
  const int toUpLeft = std::abs(left + up - 2 * upLeft);
  const int nearer = toUp < toLeft ? up : left;
  return toUpLeft < std::min(toLeft, toUp) ? upLeft : nearer;
}

std::uint64_t filterPaeth(const std::uint8_t* row, const std::uint8_t* above, std::size_t size,
                          std::size_t step, std::uint8_t* out) {
  std::uint64_t cost = 0;
  for (std::size_t i = 0; i < step; ++i) {
    out[i] = static_cast<std::uint8_t>(row[i] - above[i]);  // left and up-left are 0
    cost += weight(out[i]);
  }
  for (std::size_t i = step; i < size; ++i) {
    out[i] = static_cast<std::uint8_t>(row[i] - paeth(row[i - step], above[i], above[i - step]));
    cost += weight(out[i]);
  }
  return cost;
}

using Filter = std::uint64_t (*)(const std::uint8_t*, const std::uint8_t*, std::size_t, std::size_t,
                                 std::uint8_t*);
constexpr std::array<Filter, kFilterCount> kFilters = {filterNone, filterSub, filterUp,
                                                       filterAverage, filterPaeth};

// Filters one row with each of the five PNG filters and keeps the one whose bytes, read as
// signed, add up to the least (the first of equals): the usual heuristic, which suits flat
// pixel art and noise alike. A filter that leaves nothing but zeros cannot be beaten, so the
// rest are skipped.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t size,
               std::size_t step, std::array<std::vector<std::uint8_t>, kFilterCount>& scratch,
               std::uint8_t* out) {
  std::size_t best = 0;
  std::uint64_t bestCost = ~std::uint64_t{0};
  for (std::size_t type = 0; type < kFilterCount; ++type) {
    const std::uint64_t cost = kFilters[type](row, above, size, step, scratch[type].data());
    if (cost < bestCost) {
      best = type;
      bestCost = cost;
      if (cost == 0) break;
    }
  }
  out[0] = static_cast<std::uint8_t>(best);
  std::memcpy(out + 1, scratch[best].data(), size);
}

// One band of rows, filtered and compressed as a piece of the picture's one zlib stream.
struct CompressedBand {
  std::string deflated;
  uLong adler = 1;  // of the filtered bytes
  std::size_t filteredSize = 0;
};

struct BandShape {
  std::size_t rowBytes;
  std::size_t step;  // bytes from a byte to the same byte of the pixel to its left
  // Rows of palette indices stay unfiltered: differences of indices mean nothing, and the runs
  // of pixel art compress better as they are.
  bool filtered;
};

CompressedBand compressBand(const BandShape& shape, int firstRow, int rowCount, bool last,
                            const PngRowSource& rows) {
  const std::size_t rowBytes = shape.rowBytes;
  const std::size_t filteredRowBytes = rowBytes + 1;
  // The rows before the band that fill the compressor's window are filtered again, as the band
  // before filtered them, so that the band's matches may reach back into them as a single
  // compressor's would.
  const int primeRows = std::min(
      firstRow, static_cast<int>((kWindowBytes + filteredRowBytes - 1) / filteredRowBytes));
  const int start = firstRow - primeRows;
  const int filteredRows = primeRows + rowCount;
  // The row above the first comes along: the filters look at it.
  std::vector<std::uint8_t> raw((static_cast<std::size_t>(filteredRows) + 1) * rowBytes, 0);
  if (start > 0) {
    rows(start - 1, filteredRows + 1, raw.data());
  } else {
    rows(start, filteredRows, raw.data() + rowBytes);
  }
  std::vector<std::uint8_t> filtered(static_cast<std::size_t>(filteredRows) * filteredRowBytes);
  std::array<std::vector<std::uint8_t>, kFilterCount> scratch;
  for (auto& buffer : scratch)
    buffer.resize(rowBytes);
  for (int row = 0; row < filteredRows; ++row) {
    const std::uint8_t* above = raw.data() + static_cast<std::size_t>(row) * rowBytes;
    std::uint8_t* out = filtered.data() + static_cast<std::size_t>(row) * filteredRowBytes;
    if (shape.filtered) {
      filterRow(above + rowBytes, above, rowBytes, shape.step, scratch, out);
    } else {
      out[0] = 0;
      std::memcpy(out + 1, above + rowBytes, rowBytes);
    }
  }
  const std::size_t primeBytes = static_cast<std::size_t>(primeRows) * filteredRowBytes;
  const Bytef* own = filtered.data() + primeBytes;
  const std::size_t ownBytes = filtered.size() - primeBytes;

  CompressedBand band;
  band.filteredSize = ownBytes;
  band.adler = adler32_z(1, own, ownBytes);
  z_stream stream{};
  // Raw deflate: the picture's zlib header and checksum are written around all the bands.
  // Memory level 9 doubles the symbol buffer, so blocks are twice as long as by default and
  // noise, which goes out as stored blocks, pays for half as many block headers.
  if (deflateInit2(&stream, kLevel, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("PNG compression could not start");
  }
  const std::size_t window = std::min(primeBytes, kWindowBytes);
  if (window > 0 &&
      deflateSetDictionary(&stream, own - window, static_cast<uInt>(window)) != Z_OK) {
    deflateEnd(&stream);
    throw std::runtime_error("PNG compression could not start");
  }
  // Room for the worst case either way of compressing, and the block that ends the sample.
  band.deflated.resize(deflateBound(&stream, ownBytes) + ownBytes / 256 + 256);
  stream.next_in = const_cast<Bytef*>(own);
  stream.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
  stream.avail_out = static_cast<uInt>(band.deflated.size());
  bool started = true;
  if (ownBytes >= 2 * kSampleBytes) {
    stream.avail_in = static_cast<uInt>(kSampleBytes);
    started = deflate(&stream, Z_BLOCK) == Z_OK && stream.avail_in == 0;
    // Counted from the pointers: the dictionary counts in the stream's totals.
    const auto sampleOut = static_cast<std::size_t>(
        stream.next_out - reinterpret_cast<const Bytef*>(band.deflated.data()));
    if (started && sampleOut * kSampleGainDivisor >= kSampleBytes * (kSampleGainDivisor - 1))
      started = deflateParams(&stream, kLevel, Z_HUFFMAN_ONLY) == Z_OK;
  }
  stream.avail_in = static_cast<uInt>(ownBytes - static_cast<std::size_t>(stream.next_in - own));
  // A band other than the last ends on a byte boundary, so the next one can follow directly.
  const int status = started ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
  const bool done =
      stream.avail_in == 0 && stream.avail_out > 0 && status == (last ? Z_STREAM_END : Z_OK);
  band.deflated.resize(band.deflated.size() - stream.avail_out);
  deflateEnd(&stream);
  if (!done) throw std::runtime_error("PNG compression failed");
  return band;
}

// The palette and its transparency, as the PLTE and tRNS chunks hold them.
void writePalette(const PngPixelFormat& format, const ChunkWriter& out) {
  std::string colors;
  std::string alphas;
  for (const std::uint32_t color : format.palette) {
    colors.push_back(static_cast<char>(color >> 16));
    colors.push_back(static_cast<char>(color >> 8));
    colors.push_back(static_cast<char>(color));
    alphas.push_back(static_cast<char>(color >> 24));
  }
  writePngChunk(out, "PLTE", colors);
  while (!alphas.empty() && static_cast<std::uint8_t>(alphas.back()) == 0xFF)
    alphas.pop_back();
  if (!alphas.empty()) writePngChunk(out, "tRNS", alphas);
}

void checkFormat(const PngPixelFormat& format) {
  using ColorType = PngPixelFormat::ColorType;
  const bool depthFits = format.colorType == ColorType::Palette
                             ? format.bitDepth == 1 || format.bitDepth == 2 ||
                                   format.bitDepth == 4 || format.bitDepth == 8
                             : format.bitDepth == 8;
  if (!depthFits) throw std::invalid_argument("PNG bit depth does not fit the colour type");
  if (format.colorType == ColorType::Palette &&
      (format.palette.empty() || format.palette.size() > (std::size_t{1} << format.bitDepth))) {
    throw std::invalid_argument("PNG palette does not fit the bit depth");
  }
}

}  // namespace

int PngPixelFormat::bitsPerPixel() const {
  switch (colorType) {
    case ColorType::Rgb:
      return 3 * bitDepth;
    case ColorType::Rgba:
      return 4 * bitDepth;
    case ColorType::Palette:
      break;
  }
  return bitDepth;
}

std::size_t PngPixelFormat::rowBytes(int width) const {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel()) + 7) / 8;
}

void writePngChunk(const ChunkWriter& out, const char (&type)[5], std::string_view data,
                   std::string_view prefix) {
  std::string head;
  appendBigEndian(head, static_cast<std::uint32_t>(prefix.size() + data.size()));
  head.append(type, 4);
  head.append(prefix);
  uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(head.data() + 4), head.size() - 4);
  // zlib reads a null buffer as a request for the initial value, so an empty chunk skips it.
  if (!data.empty()) crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
  std::string tail;
  appendBigEndian(tail, static_cast<std::uint32_t>(crc));
  out(head);
  out(data);
  out(tail);
}

void writePngHead(int width, int height, const PngPixelFormat& format, const ChunkWriter& out) {
  if (width < 1 || height < 1) throw std::invalid_argument("PNG size must be at least 1x1");
  checkFormat(format);
  out(std::string_view("\x89PNG\r\n\x1a\n", 8));
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header.push_back(static_cast<char>(format.bitDepth));
  header.push_back(static_cast<char>(format.colorType));
  header.append("\x00\x00\x00", 3);  // deflate, adaptive filtering, no interlace
  writePngChunk(out, "IHDR", header);
  if (format.colorType == PngPixelFormat::ColorType::Palette) writePalette(format, out);
}

void writePngImageData(int width, int height, const PngPixelFormat& format,
                       const PngRowSource& rows, const ChunkWriter& pieces) {
  if (width < 1 || height < 1) throw std::invalid_argument("PNG size must be at least 1x1");
  checkFormat(format);
  const BandShape shape{format.rowBytes(width),
                        static_cast<std::size_t>(std::max(1, format.bitsPerPixel() / 8)),
                        format.colorType != PngPixelFormat::ColorType::Palette};
  const int threads = workerThreads(kMaxThreads);
  const std::size_t bandBytes =
      std::clamp(shape.rowBytes * static_cast<std::size_t>(height) / (std::size_t(threads) * 2),
                 kLeastBandBytes, kMostBandBytes);
  const int bandRows =
      static_cast<int>(std::clamp<std::size_t>(bandBytes / shape.rowBytes, 1, std::size_t(height)));
  const int bandCount = (height + bandRows - 1) / bandRows;

  uLong adler = 1;
  const auto writeBand = [&](int index, CompressedBand band) {
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredSize));
    if (index == 0) band.deflated.insert(0, "\x78\x9c", 2);  // zlib: 32 KiB window, level 6
    if (index == bandCount - 1) appendBigEndian(band.deflated, static_cast<std::uint32_t>(adler));
    pieces(band.deflated);
  };
  const auto bandAt = [&](int index) {
    const int first = index * bandRows;
    return compressBand(shape, first, std::min(bandRows, height - first), index == bandCount - 1,
                        rows);
  };

  // Bands are compressed ahead on worker threads, at most a few per thread, and written in
  // order.
  produceAheadInOrder(
      static_cast<std::size_t>(bandCount), static_cast<std::size_t>(threads) * 2,
      [&](std::size_t index) { return bandAt(static_cast<int>(index)); },
      [&](std::size_t index, CompressedBand band) {
        writeBand(static_cast<int>(index), std::move(band));
      });
}

void writePng(int width, int height, const PngPixelFormat& format, const PngRowSource& rows,
              const ChunkWriter& out) {
  writePngHead(width, height, format, out);
  writePngImageData(width, height, format, rows,
                    [&out](std::string_view piece) { writePngChunk(out, "IDAT", piece); });
  writePngChunk(out, "IEND", {});
}

void writeRgbaPng(int width, int height, const RgbaRowSource& rows, const ChunkWriter& out) {
  writePng(width, height, PngPixelFormat{}, rows, out);
}

}  // namespace mosalint
