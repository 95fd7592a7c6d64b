#pragma once

#include "core/palette/palette_format.h"

namespace mosalint {

/// The RIFF palette (.pal): "RIFF", its length, "PAL ", then chunks, of which "data" holds a
/// version, the number of colours and four bytes a colour (red, green, blue and flags), all
/// little-endian. Read only.
class RiffPaletteFormat final : public PaletteFormat {
 public:
  std::string_view name() const override { return "RIFF palette"; }
  std::vector<std::string_view> extensions() const override { return {"pal"}; }
  bool recognizes(std::string_view head) const override;
  std::vector<std::uint32_t> read(std::string_view bytes) const override;
};

}  // namespace mosalint
