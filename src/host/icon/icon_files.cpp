/*
 * Encodes 0xAARRGGBB pixels as a PNG or as a one-image ICO, wholly in memory. The PNG path lays
 * the pixels out as rows with a filter byte, compresses them with a small deflate encoder, wraps
 * that as a zlib stream and puts it into checksummed chunks. The ICO path stores the pixels
 * uncompressed, followed by a one-bit mask. Both check the pixel count first, because the loops
 * after it index the pixels without checks. PNG numbers are written big-endian and ICO numbers
 * little-endian, hence the two sets of put helpers.
 */
#include "host/icon/icon_files.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace mosalint::icon {
namespace {

void putLittle16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void putLittle32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  putLittle16(out, value & 0xFFFF);
  putLittle16(out, value >> 16);
}

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back((value >> shift) & 0xFF);
}

// The table holds the effect of eight single-bit steps for each byte value, so the loop below
// takes a whole byte at a time. It is built on the first call and kept.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i)
    c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    // Reducing after every byte keeps both sums below 65521, so each fits its 16-bit half of the
    // result. The single byte 5 gives a = 6 and b = 6, hence 0x00060006.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Deflate's bits go out least significant first; Huffman codes most significant first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

  // Collects bits from the bottom of m_buffer upwards and passes a byte on as soon as it is full,
  // so at most seven bits are pending between calls. A count of 0 writes nothing, which codes
  // without extra bits rely on.
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      m_buffer |= ((value >> i) & 1u) << m_used;
      if (++m_used == 8) flush();
    }
  }

  void huffman(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i)
      bits((code >> i) & 1u, 1);
  }

  // Pads the last byte with zero bits. Needed once after the last symbol, or up to seven bits
  // would be lost.
  void finish() {
    if (m_used > 0) flush();
  }

 private:
  void flush() {
    m_out.push_back(static_cast<std::uint8_t>(m_buffer));
    m_buffer = 0;
    m_used = 0;
  }

  std::vector<std::uint8_t>& m_out;
  std::uint32_t m_buffer = 0;
  int m_used = 0;
};

// The fixed literal/length code of deflate (RFC 1951, 3.2.6).
void writeLiteralOrLength(BitWriter& writer, int symbol) {
  // Symbols below 256 are literal bytes, 256 ends the block and those above stand for match
  // lengths. Byte 65 goes out as 0x71 in 8 bits, symbol 269 as 13 in 7 bits.
  if (symbol < 144) {
    writer.huffman(0x30 + symbol, 8);
  } else if (symbol < 256) {
    writer.huffman(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    writer.huffman(symbol - 256, 7);
  } else {
    writer.huffman(0xC0 + symbol - 280, 8);
  }
}

// For each code, the smallest length or distance it stands for and how many extra bits hold the
// offset from there. Base and extra tables are read with the same index, so they must stay in
// step.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768; anything smaller would run the searches
// below index 0. Length 20 at distance 129 becomes length code 12 (symbol 269) with offset 1 in
// two bits, then distance code 14 with offset 0 in six bits.
void writeMatch(BitWriter& writer, int length, int distance) {
  int code = 28;
  while (kLengthBase[code] > length)
    --code;
  writeLiteralOrLength(writer, 257 + code);
  writer.bits(length - kLengthBase[code], kLengthExtra[code]);
  int distanceCode = 29;
  while (kDistanceBase[distanceCode] > distance)
    --distanceCode;
  writer.huffman(distanceCode, 5);
  writer.bits(distance - kDistanceBase[distanceCode], kDistanceExtra[distanceCode]);
}

// One fixed-code deflate block. Scaled pixel art repeats whole pixels (4 bytes back) and whole
// rows (one row back), so looking for matches at just those two distances compresses it well.
std::vector<std::uint8_t> deflate(const std::vector<std::uint8_t>& data, int rowBytes) {
  std::vector<std::uint8_t> out;
  BitWriter writer(out);
  writer.bits(1, 1);  // last block
  writer.bits(1, 2);  // fixed Huffman codes
  const std::size_t size = data.size();
  std::size_t at = 0;
  while (at < size) {
    std::size_t bestLength = 0;
    int bestDistance = 0;
    for (const int distance : {rowBytes, 4}) {
      // A match cannot reach back before the data's start, nor further than deflate's 32 KiB
      // window. From a width of 8192 a row takes 32769 bytes, so only the distance of 4 is tried.
      if (at < static_cast<std::size_t>(distance) || distance > 32768) continue;
      std::size_t length = 0;
      // The match may run past its own start: at distance 4, a long run of one colour is copied
      // from bytes that the same match produces.
      while (length < 258 && at + length < size &&
             data[at + length] == data[at + length - distance])
        ++length;
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    // Three bytes is the shortest match deflate can express; shorter ones go out as literals.
    if (bestLength >= 3) {
      writeMatch(writer, static_cast<int>(bestLength), bestDistance);
      at += bestLength;
    } else {
      writeLiteralOrLength(writer, data[at]);
      ++at;
    }
  }
  writeLiteralOrLength(writer, 256);  // end of block
  writer.finish();
  return out;
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, while the checksum covers the type and the data but not the
  // length.
  putBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putBig32(out, crc32(out.data() + start, out.size() - start));
}

void checkSize(const std::vector<std::uint32_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
    throw std::invalid_argument("icon image: the pixel count does not match its size");
}

}  // namespace

std::vector<std::uint8_t> encodePng(const std::vector<std::uint32_t>& pixels, int width,
                                    int height) {
  checkSize(pixels, width, height);
  // The extra byte is the filter type that starts each row. It also makes this the exact distance
  // between a pixel and the one above it, as deflate needs: 129 for a width of 32.
  const int rowBytes = 1 + 4 * width;
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(rowBytes) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = pixels[y * width + x];
      raw.push_back((argb >> 16) & 0xFF);
      raw.push_back((argb >> 8) & 0xFF);
      raw.push_back(argb & 0xFF);
      raw.push_back(argb >> 24);
    }
  }

  std::vector<std::uint8_t> header;
  putBig32(header, width);
  putBig32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

  std::vector<std::uint8_t> zlib = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  const std::vector<std::uint8_t> compressed = deflate(raw, rowBytes);
  zlib.insert(zlib.end(), compressed.begin(), compressed.end());
  // The checksum is taken over the bytes before compression.
  putBig32(zlib, adler32(raw));

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlib);
  putChunk(png, "IEND", {});
  return png;
}

std::vector<std::uint8_t> encodeIco(const std::vector<std::uint32_t>& pixels, int size) {
  checkSize(pixels, size, size);
  if (size > 256) throw std::invalid_argument("icon image: an icon is at most 256 pixels wide");
  // Mask rows hold one bit per pixel, padded to a multiple of four bytes: 48 pixels need 6 bytes
  // and take 8. For size 32 the image takes 40 + 4096 + 128 = 4264 bytes.
  const std::uint32_t maskRowBytes = ((size + 31) / 32) * 4;
  const std::uint32_t imageBytes = 40 + 4u * size * size + maskRowBytes * size;

  std::vector<std::uint8_t> ico;
  putLittle16(ico, 0);  // reserved
  putLittle16(ico, 1);  // type: icon
  putLittle16(ico, 1);  // one image
  // The directory has one byte for each side, so 256 is written as 0.
  ico.push_back(size == 256 ? 0 : size);
  ico.push_back(size == 256 ? 0 : size);
  ico.push_back(0);      // no palette
  ico.push_back(0);      // reserved
  putLittle16(ico, 1);   // planes
  putLittle16(ico, 32);  // bits per pixel
  putLittle32(ico, imageBytes);
  putLittle32(ico, 6 + 16);  // the image follows this one-entry directory

  // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
  putLittle32(ico, 40);
  putLittle32(ico, size);
  putLittle32(ico, 2 * size);
  putLittle16(ico, 1);
  putLittle16(ico, 32);
  for (int field = 0; field < 6; ++field)
    putLittle32(ico, 0);  // BI_RGB; sizes and colours unset

  // Rows go bottom-up: colour as BGRA, then the mask with a set bit where the pixel is clear.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x)
      putLittle32(ico, pixels[y * size + x]);
  }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < size; ++x) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Only an alpha of
      // exactly 0 counts as clear.
      if ((pixels[y * size + x] >> 24) == 0) row[x / 8] |= 0x80 >> (x % 8);
    }
    ico.insert(ico.end(), row.begin(), row.end());
  }
  return ico;
}

}  // namespace mosalint::icon
