#pragma once

#include "core/palette/palette_format.h"

namespace mosalint {

/// A list of colour codes (.hex): one RRGGBB a line in either case, a leading "#" let through,
/// blank lines skipped. Written in lower case, one code a line, as palette sites give them.
class HexPaletteFormat final : public PaletteFormat {
 public:
  std::string_view name() const override { return "Hex palette"; }
  std::vector<std::string_view> extensions() const override { return {"hex"}; }
  bool recognizes(std::string_view) const override { return false; }
  std::vector<std::uint32_t> read(std::string_view bytes) const override;
  bool canWrite() const override { return true; }
  std::string write(const std::vector<std::uint32_t>& colors, std::string_view name) const override;
};

}  // namespace mosalint
