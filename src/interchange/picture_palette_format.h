#pragma once

#include "core/palette/palette_format.h"

namespace mosalint {

/// A PNG or GIF picture as a palette: every distinct colour of its pixels in reading order (row
/// by row, the first frame of a GIF), fully transparent pixels left out, as palette sites show
/// palettes. A picture over 16 megapixels is refused from its header, before it is decoded.
class PicturePaletteFormat final : public PaletteFormat {
 public:
  static constexpr long long kMaxPixels = 16LL * 1024 * 1024;

  std::string_view name() const override { return "PNG or GIF picture"; }
  std::vector<std::string_view> extensions() const override { return {"png", "gif"}; }
  bool recognizes(std::string_view head) const override;
  std::vector<std::uint32_t> read(std::string_view bytes) const override;
};

}  // namespace mosalint
