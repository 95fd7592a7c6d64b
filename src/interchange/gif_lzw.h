#pragma once

#include <cstdint>
#include <string>

namespace mosalint {

/// GIF's LZW compression of one image, as the sub-blocks that follow its code size byte.
class GifLzw {
 public:
  /// When the dictionary is full (4096 codes): start it over at once, or keep using it as it is
  /// for the rest of the image, which suits an image whose patterns stay the same.
  enum class WhenFull { Restart, Keep };

  /// The image of width x height cells, row by row, each an index below 2^codeSize (codeSize 2
  /// to 8) and drawn as scale x scale pixels, compressed: sub-blocks of a length byte and at
  /// most 255 bytes, without the empty block that ends them.
  static std::string compress(const std::uint8_t* indices, int width, int height, int scale,
                              int codeSize, WhenFull whenFull);
};

}  // namespace mosalint
