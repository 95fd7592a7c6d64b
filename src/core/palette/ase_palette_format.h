#pragma once

#include "core/palette/palette_format.h"

namespace mosalint {

/// Adobe Swatch Exchange (.ase): "ASEF", version 1.0, the number of blocks, then blocks of a
/// type, a length and their data, all big-endian; a colour block holds a UTF-16 name, the
/// colour model and its values as single-precision numbers. RGB colours are read as they are;
/// CMYK, LAB and grey ones are converted to sRGB (see color_spaces.h). Group blocks are let
/// through and other blocks skipped. Written as RGB colours named by their codes.
class AsePaletteFormat final : public PaletteFormat {
 public:
  std::string_view name() const override { return "Adobe Swatch Exchange"; }
  std::vector<std::string_view> extensions() const override { return {"ase"}; }
  bool recognizes(std::string_view head) const override { return head.starts_with("ASEF"); }
  std::vector<std::uint32_t> read(std::string_view bytes) const override;
  bool canWrite() const override { return true; }
  std::string write(const std::vector<std::uint32_t>& colors, std::string_view name) const override;
};

}  // namespace mosalint
