#pragma once

// Reads a written PNG back twice, through libpng and through Qt's reader, so that a file one of
// them refuses or reads differently is seen. Both give every pixel as straight 0xAARRGGBB.
#include <png.h>

#include <QByteArray>
#include <QImage>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace mosalint::testing {

struct PngReadBack {
  std::string error;  // empty when the file was read
  int width = 0;
  int height = 0;
  int colorType = -1;  // as the header says: PNG_COLOR_TYPE_RGB, _PALETTE, _RGB_ALPHA, ...
  int bitDepth = 0;
  int paletteSize = 0;                // PLTE entries
  int transparencySize = 0;           // tRNS entries
  std::vector<std::uint32_t> pixels;  // row by row
};

namespace detail {

struct LibpngInput {
  const QByteArray* bytes = nullptr;
  qsizetype offset = 0;
  std::string message;
  std::jmp_buf failed;
  // Taken from libpng while reading, freed after it returned or jumped out.
  png_bytep rows = nullptr;
  png_bytepp starts = nullptr;
};

inline void readBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* input = static_cast<LibpngInput*>(png_get_io_ptr(png));
  if (input->bytes->size() - input->offset < static_cast<qsizetype>(length)) {
    png_error(png, "the file ends early");
  }
  std::memcpy(out, input->bytes->constData() + input->offset, length);
  input->offset += static_cast<qsizetype>(length);
}

// A warning (a damaged ancillary chunk, say) fails the read as an error does.
[[noreturn]] inline void failRead(png_structp png, png_const_charp message) {
  auto* input = static_cast<LibpngInput*>(png_get_error_ptr(png));
  input->message = message;
  std::longjmp(input->failed, 1);
}

// Everything that needs no destructor, so that libpng may jump out of it.
inline void readWithLibpng(png_structp png, png_infop info, LibpngInput& input,
                           PngReadBack& result) {
  if (setjmp(input.failed)) return;
  png_set_read_fn(png, &input, readBytes);
  // Millions of pixels a side are within the export's limits; libpng's default stops at one.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, type = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &type, &interlace, nullptr, nullptr);
  result.colorType = type;
  result.bitDepth = depth;
  png_colorp palette = nullptr;
  if (png_get_PLTE(png, info, &palette, &result.paletteSize) == 0) result.paletteSize = 0;
  png_bytep alphas = nullptr;
  if (png_get_tRNS(png, info, &alphas, &result.transparencySize, nullptr) == 0) {
    result.transparencySize = 0;
  }
  png_set_expand(png);  // palette and transparency to RGBA, small depths to 8 bits
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "not 4 bytes a pixel");
  input.rows = static_cast<png_bytep>(png_malloc(png, std::size_t{width} * height * 4));
  input.starts = static_cast<png_bytepp>(png_malloc(png, sizeof(png_bytep) * height));
  const png_bytep rows = input.rows;
  for (png_uint_32 y = 0; y < height; ++y)
    input.starts[y] = rows + std::size_t{y} * width * 4;
  png_read_image(png, input.starts);
  png_read_end(png, nullptr);
  result.pixels.resize(std::size_t{width} * height);
  for (std::size_t i = 0; i < result.pixels.size(); ++i) {
    const png_bytep pixel = rows + i * 4;
    result.pixels[i] = std::uint32_t{pixel[3]} << 24 | std::uint32_t{pixel[0]} << 16 |
                       std::uint32_t{pixel[1]} << 8 | pixel[2];
  }
  result.width = static_cast<int>(width);
  result.height = static_cast<int>(height);
  input.message.clear();
}

}  // namespace detail

/// The PNG as libpng reads it, with what its header and palette chunks say.
inline PngReadBack readWithLibpng(const QByteArray& bytes) {
  PngReadBack result;
  detail::LibpngInput input;
  input.bytes = &bytes;
  input.message = "libpng stopped";
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, detail::failRead, detail::failRead);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info) detail::readWithLibpng(png, info, input, result);
  if (png) {
    png_free(png, input.starts);
    png_free(png, input.rows);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  result.error = input.message;
  if (!result.error.empty()) result.pixels.clear();
  return result;
}

/// The PNG as Qt reads it: pixels and size only.
inline PngReadBack readWithQt(const QByteArray& bytes) {
  PngReadBack result;
  QImage image;
  if (!image.loadFromData(bytes, "png")) {
    result.error = "Qt could not read the PNG";
    return result;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  result.width = image.width();
  result.height = image.height();
  result.pixels.reserve(std::size_t(result.width) * std::size_t(result.height));
  for (int y = 0; y < result.height; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    result.pixels.insert(result.pixels.end(), line, line + result.width);
  }
  return result;
}

}  // namespace mosalint::testing
