#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/util/chunk_writer.h"

namespace mosalint {

/// How a PNG holds its pixels: truecolour with or without alpha at 8 bits a channel, or indices
/// into a palette at 1, 2, 4 or 8 bits a pixel.
struct PngPixelFormat {
  enum class ColorType : std::uint8_t { Rgb = 2, Palette = 3, Rgba = 6 };

  ColorType colorType = ColorType::Rgba;
  int bitDepth = 8;
  /// The palette's colours as straight 0xAARRGGBB, at most 2^bitDepth; those that are not
  /// opaque come first, so that the transparency chunk stops at the last of them.
  std::vector<std::uint32_t> palette;

  int bitsPerPixel() const;
  /// The bytes of one row of width pixels, without its filter byte.
  std::size_t rowBytes(int width) const;
};

/// Fills rowCount rows of a picture from row firstRow on in the picture's format, rowBytes each,
/// one after the other. Called from several threads at once, each with its own rows.
using PngRowSource = std::function<void(int firstRow, int rowCount, std::uint8_t* rows)>;

/// Fills rowCount rows of a picture from row firstRow on as 8-bit RGBA (straight alpha), 4 bytes
/// a pixel.
using RgbaRowSource = PngRowSource;

/// Streams a width x height PNG of format to out without ever holding the whole picture: bands
/// of rows are fetched from rows, filtered (each row with the filter whose bytes, read as signed,
/// add up to the least) and compressed on several threads, and written in order as they are
/// done. Throws what rows or out throw, std::invalid_argument for a size or format PNG cannot
/// hold, or std::runtime_error when the compressor fails.
void writePng(int width, int height, const PngPixelFormat& format, const PngRowSource& rows,
              const ChunkWriter& out);

/// The pieces writePng is made of, for files that hold more than one picture (an animated PNG):
/// one chunk, its data after prefix (which the checksum covers too); the signature and the
/// header (with the palette and its transparency, when format has one); and the picture's one
/// zlib stream of filtered rows, handed to pieces a band at a time, one chunk's data each.
void writePngChunk(const ChunkWriter& out, const char (&type)[5], std::string_view data,
                   std::string_view prefix = {});
void writePngHead(int width, int height, const PngPixelFormat& format, const ChunkWriter& out);
void writePngImageData(int width, int height, const PngPixelFormat& format,
                       const PngRowSource& rows, const ChunkWriter& pieces);

/// writePng of an 8-bit RGBA picture.
void writeRgbaPng(int width, int height, const RgbaRowSource& rows, const ChunkWriter& out);

}  // namespace mosalint
