/*
 * Turns the bytes of an animated PNG into the pictures a viewer would show, so tests can compare
 * canvases, delays and controls directly. readApng works in two passes: the first walks the chunks
 * and gathers each frame's control and compressed data, the second rebuilds every frame as a still
 * PNG, decodes it and composes it onto one running canvas. The order of frames matters in the
 * second pass, since each one is drawn over what the disposal of the one before left. Any broken
 * rule ends the read with a message in error, so a test should look at that first.
 */
#pragma once

// Reads an animated PNG back with a reader of the tests' own: the chunks are taken apart and
// their checksums and sequence numbers checked here, each frame's data is handed to libpng as a
// PNG of its own (so inflating and unfiltering share no code with the writer under test), and
// the frames are laid onto the canvas as their control chunks say.
#include <zlib.h>

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

#include "support/png_read_back.h"

namespace mosalint::testing {

// The fields of one fcTL chunk but for its sequence number. The rectangle is in canvas pixels, and
// the delay is a fraction of a second.
struct ApngFrameControl {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  int delayNumerator = 0;
  int delayDenominator = 0;
  int dispose = 0;
  int blend = 0;
};

// After a successful read, controls, canvases and delaysMs run in parallel, one entry per frame.
// After a failure canvases is empty, but the other fields keep whatever was read up to then.
struct ApngReadBack {
  std::string error;  // empty when the file was read
  int width = 0;
  int height = 0;
  int colorType = -1;
  int bitDepth = 0;
  int plays = -1;  // acTL's num_plays: 0 forever
  std::vector<ApngFrameControl> controls;
  std::vector<std::vector<std::uint32_t>> canvases;  // the canvas after each frame, 0xAARRGGBB
  std::vector<int> delaysMs;                         // -1 where the delay is no whole ms
};

namespace detail {

// Takes at most 4 bytes. The cast to an unsigned byte keeps a char above 0x7F from being
// sign-extended over the higher bytes; 0x01 0x2C gives 1 * 256 + 44 = 300.
inline std::uint32_t bigEndian(const char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i)
    value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

inline void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
  const auto size = static_cast<std::uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8)
    png.append(static_cast<char>(size >> shift));
  // The checksum covers the type and the data but not the length, so these two are joined before
  // it is computed.
  QByteArray typed(type, 4);
  typed += data;
  png += typed;
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size())));
  for (int shift = 24; shift >= 0; shift -= 8)
    png.append(static_cast<char>(crc >> shift));
}

}  // namespace detail

/// Every frame of an animated PNG as the canvas shows it after the frame, with its delay.
inline ApngReadBack readApng(const QByteArray& bytes) {
  ApngReadBack result;
  const auto fail = [&result](std::string message) {
    result.error = std::move(message);
    result.canvases.clear();
    return result;
  };
  if (!bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) return fail("no PNG signature");
  QByteArray header, palette, transparency;
  int declaredFrames = -1;
  // One counter serves fcTL and fdAT together, so a gap, a repeat or a swap between the two kinds
  // is caught.
  std::uint32_t nextSequence = 0;
  bool ended = false;
  struct Frame {
    ApngFrameControl control;
    QByteArray data;
  };
  std::vector<Frame> frames;
  bool seenImageData = false;
  for (qsizetype at = 8; at < bytes.size();) {
    if (ended) return fail("bytes after IEND");
    // A chunk takes at least 12 bytes: length, type and checksum, 4 each. Later reads of those
    // fields rely on this check.
    if (bytes.size() - at < 12) return fail("a chunk is cut short");
    const std::uint32_t length = detail::bigEndian(bytes.constData() + at, 4);
    if (bytes.size() - at - 12 < static_cast<qsizetype>(length))
      return fail("a chunk is cut short");
    const std::string type(bytes.constData() + at + 4, 4);
    const QByteArray data = bytes.mid(at + 8, length);
    const std::uint32_t crc = detail::bigEndian(bytes.constData() + at + 8 + length, 4);
    if (crc != crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + at + 4), length + 4))
      return fail("bad checksum in " + type);
    at += 12 + length;
    const char* d = data.constData();
    if (type == "IHDR") {
      if (length != 13 || d[10] != 0 || d[11] != 0 || d[12] != 0) return fail("bad IHDR");
      header = data;
      result.width = static_cast<int>(detail::bigEndian(d, 4));
      result.height = static_cast<int>(detail::bigEndian(d + 4, 4));
      result.bitDepth = static_cast<std::uint8_t>(d[8]);
      result.colorType = static_cast<std::uint8_t>(d[9]);
    } else if (type == "PLTE") {
      palette = data;
    } else if (type == "tRNS") {
      transparency = data;
    } else if (type == "acTL") {
      if (length != 8 || seenImageData) return fail("bad acTL");
      declaredFrames = static_cast<int>(detail::bigEndian(d, 4));
      result.plays = static_cast<int>(detail::bigEndian(d + 4, 4));
    } else if (type == "fcTL") {
      if (length != 26 || detail::bigEndian(d, 4) != nextSequence++) return fail("bad fcTL");
      ApngFrameControl c;
      c.width = static_cast<int>(detail::bigEndian(d + 4, 4));
      c.height = static_cast<int>(detail::bigEndian(d + 8, 4));
      c.x = static_cast<int>(detail::bigEndian(d + 12, 4));
      c.y = static_cast<int>(detail::bigEndian(d + 16, 4));
      c.delayNumerator = static_cast<int>(detail::bigEndian(d + 20, 2));
      c.delayDenominator = static_cast<int>(detail::bigEndian(d + 22, 2));
      c.dispose = static_cast<std::uint8_t>(d[24]);
      c.blend = static_cast<std::uint8_t>(d[25]);
      // The canvas size is still 0 x 0 until IHDR has been read, so a control chunk ahead of it
      // fails here too.
      if (c.width < 1 || c.height < 1 || c.x + c.width > result.width ||
          c.y + c.height > result.height)
        return fail("a frame outside the canvas");
      if (frames.empty() &&
          (c.x != 0 || c.y != 0 || c.width != result.width || c.height != result.height))
        return fail("the first frame is not the whole canvas");
      frames.push_back({c, {}});
    } else if (type == "IDAT") {
      // The first frame's control comes before the default image when it is a frame.
      if (frames.size() != 1 || nextSequence != 1) return fail("IDAT not the first frame's");
      seenImageData = true;
      frames.back().data += data;
    } else if (type == "fdAT") {
      if (length < 4 || frames.size() < 2 || detail::bigEndian(d, 4) != nextSequence++)
        return fail("bad fdAT");
      // The first 4 bytes are the sequence number; the rest continues the frame's compressed
      // stream.
      frames.back().data += data.mid(4);
    } else if (type == "IEND") {
      // The loop goes on, so that its next turn can report anything that follows.
      ended = true;
    } else if (type[0] >= 'A' && type[0] <= 'Z') {
      return fail("unknown critical chunk " + type);
    }
  }
  if (!ended) return fail("no IEND");
  // declaredFrames stays -1 without an acTL, so a plain still PNG fails here.
  if (declaredFrames != static_cast<int>(frames.size())) return fail("acTL frame count is wrong");
  std::vector<std::uint32_t> canvas(std::size_t(result.width) * std::size_t(result.height), 0);
  for (const Frame& frame : frames) {
    const ApngFrameControl& c = frame.control;
    if (frame.data.isEmpty()) return fail("a frame without data");
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Only the size is replaced; bit depth and colour type are shared by all frames. A width of
    // 300 is written as the bytes 0, 0, 1, 44.
    QByteArray frameHeader = header;
    for (int i = 0; i < 4; ++i) {
      frameHeader[i] = static_cast<char>(std::uint32_t(c.width) >> (24 - 8 * i));
      frameHeader[4 + i] = static_cast<char>(std::uint32_t(c.height) >> (24 - 8 * i));
    }
    detail::appendChunk(png, "IHDR", frameHeader);
    if (!palette.isEmpty()) detail::appendChunk(png, "PLTE", palette);
    if (!transparency.isEmpty()) detail::appendChunk(png, "tRNS", transparency);
    detail::appendChunk(png, "IDAT", frame.data);
    detail::appendChunk(png, "IEND", {});
    const PngReadBack picture = readWithLibpng(png);
    if (!picture.error.empty()) return fail("libpng: " + picture.error);
    // Copied before drawing, because dispose 2 puts back the canvas as it was ahead of this frame.
    const std::vector<std::uint32_t> before = canvas;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t pixel = picture.pixels[std::size_t(y) * std::size_t(c.width) + x];
        std::uint32_t& cell = canvas[std::size_t(c.y + y) * std::size_t(result.width) + c.x + x];
        // Blend 0 overwrites the cell, alpha included. Blend 1 with alpha 255 does the same, and
        // with alpha 0 it leaves the cell alone, so no mixing arithmetic is needed.
        if (c.blend == 0) {
          cell = pixel;
        } else if (c.blend == 1 && (pixel >> 24) == 0xFF) {
          cell = pixel;
        } else if (c.blend != 1 || (pixel >> 24) != 0) {
          return fail("blending over a pixel that is not opaque or empty is not read");
        }
      }
    }
    // Recorded before the disposal below, which only affects what the next frame is drawn on.
    result.canvases.push_back(canvas);
    result.controls.push_back(c);
    // A denominator of 0 means hundredths: 3/0 is 3000 / 100 = 30 ms. For 1/30, 1000 % 30 leaves
    // 10, so the delay is given as -1 rather than rounded.
    const int denominator = c.delayDenominator == 0 ? 100 : c.delayDenominator;
    result.delaysMs.push_back(
        c.delayNumerator * 1000 % denominator == 0 ? c.delayNumerator * 1000 / denominator : -1);
    if (c.dispose == 1) {
      for (int y = 0; y < c.height; ++y)
        std::fill_n(canvas.begin() + std::ptrdiff_t(c.y + y) * result.width + c.x, c.width, 0u);
    } else if (c.dispose == 2) {
      canvas = before;
    } else if (c.dispose != 0) {
      return fail("unknown dispose op");
    }
  }
  return result;
}

}  // namespace mosalint::testing
