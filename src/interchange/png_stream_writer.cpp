#include "interchange/png_stream_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace mosalint {

namespace {

constexpr int kBytesPerPixel = 4;
// About this much raw picture goes into one band: small enough that a few bands per thread stay
// in memory, large enough that restarting the compressor at each band costs next to nothing.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;
constexpr int kMaxThreads = 8;

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void writeChunk(const ChunkWriter& out, const char (&type)[5], std::string_view data) {
  std::string head;
  appendBigEndian(head, static_cast<std::uint32_t>(data.size()));
  head.append(type, 4);
  uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(type), 4);
  // zlib reads a null buffer as a request for the initial value, so an empty chunk skips it.
  if (!data.empty()) crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
  std::string tail;
  appendBigEndian(tail, static_cast<std::uint32_t>(crc));
  out(head);
  out(data);
  out(tail);
}

std::uint8_t paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  if (toUp <= toUpLeft) return static_cast<std::uint8_t>(up);
  return static_cast<std::uint8_t>(upLeft);
}

// Filters one row with each of the five PNG filters and keeps the one whose bytes, read as
// signed, add up to the least: the usual heuristic, which suits flat pixel art and noise alike.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t size,
               std::array<std::vector<std::uint8_t>, 5>& scratch, std::uint8_t* out) {
  std::array<std::uint64_t, 5> cost{};
  std::uint8_t* none = scratch[0].data();
  std::uint8_t* sub = scratch[1].data();
  std::uint8_t* up = scratch[2].data();
  std::uint8_t* average = scratch[3].data();
  std::uint8_t* predicted = scratch[4].data();
  const auto weight = [](std::uint8_t value) {
    return static_cast<std::uint64_t>(value < 128 ? value : 256 - value);
  };
  for (std::size_t i = 0; i < size; ++i) {
    const int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
    const int upLeft = i >= kBytesPerPixel ? above[i - kBytesPerPixel] : 0;
    const std::uint8_t value = row[i];
    none[i] = value;
    sub[i] = static_cast<std::uint8_t>(value - left);
    up[i] = static_cast<std::uint8_t>(value - above[i]);
    average[i] = static_cast<std::uint8_t>(value - ((left + above[i]) >> 1));
    predicted[i] = static_cast<std::uint8_t>(value - paeth(left, above[i], upLeft));
    cost[0] += weight(none[i]);
    cost[1] += weight(sub[i]);
    cost[2] += weight(up[i]);
    cost[3] += weight(average[i]);
    cost[4] += weight(predicted[i]);
  }
  const auto best =
      static_cast<std::size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
  out[0] = static_cast<std::uint8_t>(best);
  std::copy_n(scratch[best].data(), size, out + 1);
}

// One band of rows, filtered and compressed as a piece of the picture's one zlib stream.
struct CompressedBand {
  std::string deflated;
  uLong adler = 1;  // of the filtered bytes
  std::size_t filteredSize = 0;
};

CompressedBand compressBand(int width, int firstRow, int rowCount, bool last,
                            const RgbaRowSource& rows) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  // The row above the band comes along: the filters look at it.
  std::vector<std::uint8_t> raw((static_cast<std::size_t>(rowCount) + 1) * rowBytes, 0);
  if (firstRow > 0) {
    rows(firstRow - 1, rowCount + 1, raw.data());
  } else {
    rows(firstRow, rowCount, raw.data() + rowBytes);
  }
  std::vector<std::uint8_t> filtered(static_cast<std::size_t>(rowCount) * (rowBytes + 1));
  std::array<std::vector<std::uint8_t>, 5> scratch;
  for (auto& buffer : scratch)
    buffer.resize(rowBytes);
  for (int row = 0; row < rowCount; ++row) {
    const std::uint8_t* above = raw.data() + static_cast<std::size_t>(row) * rowBytes;
    filterRow(above + rowBytes, above, rowBytes, scratch,
              filtered.data() + static_cast<std::size_t>(row) * (rowBytes + 1));
  }

  CompressedBand band;
  band.filteredSize = filtered.size();
  band.adler = adler32_z(1, filtered.data(), filtered.size());
  z_stream stream{};
  // Raw deflate: the picture's zlib header and checksum are written around all the bands.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("PNG compression could not start");
  }
  band.deflated.resize(deflateBound(&stream, filtered.size()) + 64);
  stream.next_in = filtered.data();
  stream.avail_in = static_cast<uInt>(filtered.size());
  stream.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
  stream.avail_out = static_cast<uInt>(band.deflated.size());
  // A band other than the last ends on a byte boundary, so the next one can follow directly.
  const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
  const bool done =
      stream.avail_in == 0 && stream.avail_out > 0 && status == (last ? Z_STREAM_END : Z_OK);
  band.deflated.resize(band.deflated.size() - stream.avail_out);
  deflateEnd(&stream);
  if (!done) throw std::runtime_error("PNG compression failed");
  return band;
}

}  // namespace

void writeRgbaPng(int width, int height, const RgbaRowSource& rows, const ChunkWriter& out) {
  if (width < 1 || height < 1) throw std::invalid_argument("PNG size must be at least 1x1");
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  const int bandRows =
      static_cast<int>(std::clamp<std::size_t>(kBandBytes / rowBytes, 1, std::size_t(height)));
  const int bandCount = (height + bandRows - 1) / bandRows;

  out(std::string_view("\x89PNG\r\n\x1a\n", 8));
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header.append("\x08\x06\x00\x00\x00", 5);  // 8 bits a channel, RGBA, deflate, no interlace
  writeChunk(out, "IHDR", header);

  uLong adler = 1;
  const auto writeBand = [&](int index, CompressedBand band) {
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredSize));
    if (index == 0) band.deflated.insert(0, "\x78\x9c", 2);  // zlib: 32 KiB window, default level
    if (index == bandCount - 1) appendBigEndian(band.deflated, static_cast<std::uint32_t>(adler));
    writeChunk(out, "IDAT", band.deflated);
  };
  const auto bandAt = [&](int index) {
    const int first = index * bandRows;
    return compressBand(width, first, std::min(bandRows, height - first), index == bandCount - 1,
                        rows);
  };

  if (bandCount == 1) {
    writeBand(0, bandAt(0));
  } else {
    // Bands are compressed ahead on worker threads, at most a few per thread, and written in
    // order; the pending futures wait for their threads if writing fails.
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
    const std::size_t ahead = static_cast<std::size_t>(threads) * 2;
    std::deque<std::future<CompressedBand>> pending;
    int next = 0;
    const auto launch = [&] {
      pending.push_back(std::async(std::launch::async, bandAt, next));
      ++next;
    };
    while (next < bandCount && pending.size() < ahead)
      launch();
    for (int index = 0; index < bandCount; ++index) {
      CompressedBand band = pending.front().get();
      pending.pop_front();
      if (next < bandCount) launch();
      writeBand(index, std::move(band));
    }
  }
  writeChunk(out, "IEND", {});
}

}  // namespace mosalint
