#pragma once

#include <cstdint>
#include <functional>

#include "core/util/chunk_writer.h"

namespace mosalint {

/// Fills rowCount rows of a picture from row firstRow on as 8-bit RGBA (straight alpha), 4 bytes
/// a pixel, rows one after the other. Called from several threads at once, each with its own
/// rows.
using RgbaRowSource = std::function<void(int firstRow, int rowCount, std::uint8_t* rgba)>;

/// Streams a width x height 8-bit RGBA PNG to out without ever holding the whole picture: bands
/// of rows are fetched from rows, filtered and compressed on several threads, and written in
/// order as they are done. Throws what rows or out throw, or std::runtime_error when the
/// compressor fails.
void writeRgbaPng(int width, int height, const RgbaRowSource& rows, const ChunkWriter& out);

}  // namespace mosalint
