#include "interchange/picture_header.h"

#include <algorithm>

namespace mosalint {

namespace {

// Reads fixed-size fields of bytes; a field past the end reads as 0 and marks the reader short.
class ByteReader {
 public:
  explicit ByteReader(QByteArrayView bytes) : m_bytes(bytes) {}

  qsizetype size() const { return m_bytes.size(); }
  bool has(qsizetype offset, qsizetype count) const {
    return offset >= 0 && count >= 0 && offset <= m_bytes.size() - count;
  }
  quint32 byte(qsizetype offset) const {
    return has(offset, 1) ? static_cast<quint8>(m_bytes[offset]) : 0;
  }
  quint32 littleEndian(qsizetype offset, int count) const {
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i)
      value = (value << 8) | byte(offset + i);
    return value;
  }
  quint32 bigEndian(qsizetype offset, int count) const {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
      value = (value << 8) | byte(offset + i);
    return value;
  }
  bool startsWith(qsizetype offset, QByteArrayView text) const {
    return has(offset, text.size()) && m_bytes.sliced(offset, text.size()) == text;
  }

 private:
  QByteArrayView m_bytes;
};

void readPngSize(const ByteReader& in, PictureHeader& header) {
  // The first chunk is IHDR: width and height, 4 bytes each, big-endian.
  if (!in.startsWith(12, "IHDR") || !in.has(16, 8)) return;
  header.width = in.bigEndian(16, 4);
  header.height = in.bigEndian(20, 4);
}

bool isJpegFrameMarker(quint32 marker) {
  // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG's segments from its start-of-image marker: true when the end-of-image marker
// comes before the data ends. Given a header, stops at the first frame header instead and takes
// its size.
bool walkJpeg(const ByteReader& in, PictureHeader* header) {
  qsizetype at = 2;
  for (;;) {
    // A marker: 0xFF (any number of them) and a code. Stray bytes before it are skipped, as
    // the decoder does.
    while (in.has(at, 1) && in.byte(at) != 0xFF)
      ++at;
    while (in.byte(at) == 0xFF)
      ++at;
    if (!in.has(at, 1)) return false;
    const quint32 marker = in.byte(at++);
    if (marker == 0xD9) return true;                                     // end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (!in.has(at, 2)) return false;
    const quint32 length = in.bigEndian(at, 2);
    if (header && isJpegFrameMarker(marker) && header->width == 0 && in.has(at + 2, 5)) {
      header->height = in.bigEndian(at + 3, 2);
      header->width = in.bigEndian(at + 5, 2);
      return true;
    }
    if (length < 2) return false;
    at += length;
    if (marker == 0xDA) {
      // Entropy-coded data: runs until a marker other than a stuffed 0xFF00 or a restart.
      for (;;) {
        if (!in.has(at, 2)) return false;
        if (in.byte(at) == 0xFF) {
          const quint32 next = in.byte(at + 1);
          if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) break;
          at += next == 0xFF ? 1 : 2;
        } else {
          ++at;
        }
      }
    }
  }
}

struct GifFrame {
  qint64 right = 0;
  qint64 bottom = 0;
  bool complete = false;
};

// Skips a run of GIF data sub-blocks (a length byte, that many bytes, up to a length of 0);
// returns the offset after it, or -1 when the data ends first.
qsizetype skipGifSubBlocks(const ByteReader& in, qsizetype at) {
  for (;;) {
    if (!in.has(at, 1)) return -1;
    const quint32 length = in.byte(at++);
    if (length == 0) return at;
    at += length;
  }
}

// Walks a GIF's blocks to the end of its first image.
GifFrame walkGif(const ByteReader& in) {
  GifFrame frame;
  const quint32 flags = in.byte(10);
  qsizetype at = 13 + ((flags & 0x80) ? 3 * (qsizetype{2} << (flags & 7)) : 0);
  for (;;) {
    if (!in.has(at, 1)) return frame;
    const quint32 block = in.byte(at++);
    if (block == 0x21) {  // extension: a label and sub-blocks
      at = skipGifSubBlocks(in, at + 1);
      if (at < 0) return frame;
    } else if (block == 0x2C) {  // image descriptor
      if (!in.has(at, 9)) return frame;
      frame.right = in.littleEndian(at, 2) + qint64{in.littleEndian(at + 4, 2)};
      frame.bottom = in.littleEndian(at + 2, 2) + qint64{in.littleEndian(at + 6, 2)};
      const quint32 imageFlags = in.byte(at + 8);
      at += 9 + ((imageFlags & 0x80) ? 3 * (qsizetype{2} << (imageFlags & 7)) : 0);
      frame.complete = in.has(at, 1) && skipGifSubBlocks(in, at + 1) >= 0;  // after code size
      return frame;
    } else {
      // The trailer or a broken block: nothing is cut short, the decoder says what is wrong.
      frame.complete = true;
      return frame;
    }
  }
}

struct BmpLayout {
  qint64 width = 0;
  qint64 height = 0;
  quint32 bitCount = 0;
  quint32 compression = 0;
  bool valid = false;
  bool headerCut = false;  // the data ends inside the headers
};

BmpLayout readBmpLayout(const ByteReader& in) {
  BmpLayout layout;
  const quint32 infoSize = in.littleEndian(14, 4);
  layout.headerCut = !in.has(14, std::max<qsizetype>(infoSize, 4));
  if (infoSize == 12) {  // OS/2 core header: 16-bit sizes
    if (!in.has(14, 12)) return layout;
    layout.width = in.littleEndian(18, 2);
    layout.height = in.littleEndian(20, 2);
    layout.bitCount = in.littleEndian(24, 2);
  } else if (infoSize >= 40) {
    if (!in.has(14, 40)) return layout;
    layout.width = static_cast<qint32>(in.littleEndian(18, 4));
    // A negative height stores the rows top-down.
    layout.height = std::abs(qint64{static_cast<qint32>(in.littleEndian(22, 4))});
    layout.bitCount = in.littleEndian(28, 2);
    layout.compression = in.littleEndian(30, 4);
  } else {
    return layout;
  }
  layout.valid = layout.width > 0;
  return layout;
}

// Whether run-length coded BMP data from offset reaches its end-of-bitmap code.
bool bmpRunsComplete(const ByteReader& in, qsizetype at, bool fourBit) {
  for (;;) {
    if (!in.has(at, 2)) return false;
    const quint32 count = in.byte(at);
    const quint32 code = in.byte(at + 1);
    at += 2;
    if (count != 0 || code == 0) continue;  // a run, or the end of a line
    if (code == 1) return true;             // end of bitmap
    if (code == 2) {                        // a move: two more bytes
      at += 2;
      continue;
    }
    // Literal pixels, padded to an even number of bytes.
    const qsizetype bytes = fourBit ? (code + 1) / 2 : code;
    at += bytes + (bytes & 1);
  }
}

}  // namespace

std::optional<PictureHeader> PictureHeader::read(QByteArrayView bytes) {
  const ByteReader in(bytes);
  PictureHeader header;
  if (in.startsWith(0, "\x89PNG\r\n\x1A\n")) {
    header.format = Format::Png;
    readPngSize(in, header);
  } else if (in.startsWith(0, "\xFF\xD8\xFF")) {
    header.format = Format::Jpeg;
    walkJpeg(in, &header);
  } else if (in.startsWith(0, "GIF87a") || in.startsWith(0, "GIF89a")) {
    header.format = Format::Gif;
    // The decoder's canvas is the logical screen; a first frame reaching beyond it counts too.
    const GifFrame frame = walkGif(in);
    if (in.has(6, 4)) {
      header.width = std::max<qint64>(in.littleEndian(6, 2), frame.right);
      header.height = std::max<qint64>(in.littleEndian(8, 2), frame.bottom);
    }
  } else if (in.startsWith(0, "BM")) {
    header.format = Format::Bmp;
    const BmpLayout layout = readBmpLayout(in);
    if (layout.valid) {
      header.width = layout.width;
      header.height = layout.height;
    }
  } else if (in.startsWith(0, "RIFF") && in.startsWith(8, "WEBP")) {
    header.format = Format::Webp;
    if (in.startsWith(12, "VP8 ") && in.has(26, 4)) {  // lossy: 14-bit sizes in the key frame
      header.width = in.littleEndian(26, 2) & 0x3FFF;
      header.height = in.littleEndian(28, 2) & 0x3FFF;
    } else if (in.startsWith(12, "VP8L") && in.has(21, 4)) {  // lossless: 14 bits each, minus 1
      const quint32 bits = in.littleEndian(21, 4);
      header.width = (bits & 0x3FFF) + 1;
      header.height = ((bits >> 14) & 0x3FFF) + 1;
    } else if (in.startsWith(12, "VP8X") && in.has(24, 6)) {  // extended: 24-bit canvas, minus 1
      header.width = qint64{in.littleEndian(24, 3)} + 1;
      header.height = qint64{in.littleEndian(27, 3)} + 1;
    }
  } else {
    return std::nullopt;
  }
  return header;
}

const char* PictureHeader::qtFormat() const {
  switch (format) {
    case Format::Png:
      return "png";
    case Format::Jpeg:
      return "jpeg";
    case Format::Gif:
      return "gif";
    case Format::Bmp:
      return "bmp";
    case Format::Webp:
      return "webp";
  }
  return "";
}

std::optional<std::vector<int>> PictureHeader::gifDelays(QByteArrayView bytes) {
  const ByteReader in(bytes);
  std::vector<int> delays;
  if (!in.startsWith(0, "GIF87a") && !in.startsWith(0, "GIF89a")) return delays;
  const quint32 flags = in.byte(10);
  qsizetype at = 13 + ((flags & 0x80) ? 3 * (qsizetype{2} << (flags & 7)) : 0);
  int delay = 0;
  for (;;) {
    if (!in.has(at, 1)) return delays;  // no trailer, but every frame whole
    const quint32 block = in.byte(at++);
    if (block == 0x21) {  // extension: a label and sub-blocks
      const quint32 label = in.byte(at);
      // A graphic control extension: 4 bytes of packed fields, delay (2) and transparent index.
      if (label == 0xF9 && in.byte(at + 1) >= 3)
        delay = static_cast<int>(in.littleEndian(at + 3, 2));
      at = skipGifSubBlocks(in, at + 1);
      if (at < 0) return std::nullopt;
    } else if (block == 0x2C) {  // image descriptor, its table, the code size and the data
      if (!in.has(at, 9)) return std::nullopt;
      const quint32 imageFlags = in.byte(at + 8);
      at += 9 + ((imageFlags & 0x80) ? 3 * (qsizetype{2} << (imageFlags & 7)) : 0);
      at = skipGifSubBlocks(in, at + 1);
      if (at < 0) return std::nullopt;
      delays.push_back(delay);
      delay = 0;
    } else {
      return delays;  // the trailer, or a broken block
    }
  }
}

bool PictureHeader::endsEarly(QByteArrayView bytes) const {
  const ByteReader in(bytes);
  switch (format) {
    case Format::Jpeg:
      return !walkJpeg(in, nullptr);
    case Format::Gif:
      return !walkGif(in).complete;
    case Format::Bmp: {
      const BmpLayout layout = readBmpLayout(in);
      if (!layout.valid) return layout.headerCut;
      const qsizetype pixelsAt = in.littleEndian(10, 4);
      if (layout.compression == 1 || layout.compression == 2) {
        return !bmpRunsComplete(in, pixelsAt, layout.compression == 2);
      }
      if (layout.compression != 0 && layout.compression != 3 && layout.compression != 6) {
        return false;  // a coding the decoder does not read; it says so
      }
      const qint64 rowBytes = (layout.width * layout.bitCount + 31) / 32 * 4;
      return !in.has(pixelsAt, rowBytes * layout.height);
    }
    case Format::Png:
    case Format::Webp:
      break;
  }
  return false;
}

}  // namespace mosalint
