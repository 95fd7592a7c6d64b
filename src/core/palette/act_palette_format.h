#pragma once

#include "core/palette/palette_format.h"

namespace mosalint {

/// Adobe's colour table (.act): 256 colours of three bytes (red, green, blue), 768 bytes; the
/// 772-byte form adds the number of colours in use and the index of the transparent one (0xFFFF:
/// none), big-endian. The transparent colour is read as the empty cell, 0x00000000. Read only.
class ActPaletteFormat final : public PaletteFormat {
 public:
  std::string_view name() const override { return "Adobe Color Table"; }
  std::vector<std::string_view> extensions() const override { return {"act"}; }
  bool recognizes(std::string_view) const override { return false; }
  std::vector<std::uint32_t> read(std::string_view bytes) const override;
};

}  // namespace mosalint
