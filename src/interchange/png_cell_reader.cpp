#include "interchange/png_cell_reader.h"

#include <png.h>

#include <QtEndian>
#include <csetjmp>
#include <cstring>

namespace mosalint {
namespace {

struct PngInput {
  QByteArrayView bytes;
  qsizetype offset = 0;
  std::jmp_buf failed;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (input->bytes.size() - input->offset < static_cast<qsizetype>(length))
    png_error(png, "the data ends early");
  std::memcpy(out, input->bytes.data() + input->offset, length);
  input->offset += static_cast<qsizetype>(length);
}

[[noreturn]] void failRead(png_structp png, png_const_charp) {
  std::longjmp(static_cast<PngInput*>(png_get_error_ptr(png))->failed, 1);
}

// A damaged ancillary chunk is skipped, as Qt's reader does.
void ignoreWarning(png_structp, png_const_charp) {}

// The steps libpng may jump out of hold nothing that needs a destructor.
bool readHeader(png_structp png, png_infop info, PngInput& input, png_uint_32& width,
                png_uint_32& height) {
  if (setjmp(input.failed)) return false;
  png_set_read_fn(png, &input, readBytes);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  return true;
}

// Every colour type becomes 8-bit RGBA, laid out in memory as a cell: 0xAARRGGBB in the host's
// byte order.
bool readCells(png_structp png, png_infop info, PngInput& input, std::uint32_t* cells,
               png_uint_32 width, png_uint_32 height) {
  if (setjmp(input.failed)) return false;
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
#else
  png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);
  png_set_swap_alpha(png);
#endif
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
    png_error(png, "unexpected row layout");
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 row = 0; row < height; ++row) {
      std::uint32_t* line = cells + static_cast<std::size_t>(row) * width;
      png_read_row(png, reinterpret_cast<png_bytep>(line), nullptr);
      if (pass + 1 < passes) continue;
      // Cleared while the row is in the cache.
      for (png_uint_32 col = 0; col < width; ++col) {
        if ((line[col] >> 24) == 0) line[col] = 0;
      }
    }
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

PngCells readPngCells(QByteArrayView bytes, const std::function<bool(qint64, qint64)>& accept) {
  PngCells result;
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return result;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failRead, ignoreWarning);
  if (!png) return result;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return result;
  }
  PngInput input;
  input.bytes = bytes;
  // Where failRead jumps to: the input of this read.
  png_set_error_fn(png, &input, failRead, ignoreWarning);
  // The pictures' own size limit is the caller's; libpng's would refuse some within it.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (readHeader(png, info, input, width, height)) {
    result.width = width;
    result.height = height;
    if (accept(width, height)) {
      PixelData cells(static_cast<int>(width), static_cast<int>(height));
      if (readCells(png, info, input, cells.pixels().data(), width, height)) {
        cells.markChanged();
        result.cells = std::move(cells);
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

}  // namespace mosalint
