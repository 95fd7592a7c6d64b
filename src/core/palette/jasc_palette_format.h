#pragma once

#include "core/palette/palette_format.h"

namespace mosalint {

/// The text palette of JASC (.pal): "JASC-PAL", the version "0100", the number of colours, then
/// that many lines of red, green and blue from 0 to 255 (a fourth number, alpha, is read too).
/// Blank lines and blanks at the ends of lines are let through. Written with CR LF line ends.
class JascPaletteFormat final : public PaletteFormat {
 public:
  std::string_view name() const override { return "JASC palette"; }
  std::vector<std::string_view> extensions() const override { return {"pal"}; }
  bool recognizes(std::string_view head) const override;
  std::vector<std::uint32_t> read(std::string_view bytes) const override;
  bool canWrite() const override { return true; }
  std::string write(const std::vector<std::uint32_t>& colors, std::string_view name) const override;
};

}  // namespace mosalint
