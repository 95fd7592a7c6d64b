#pragma once

#include "core/palette/palette_format.h"

namespace mosalint {

/// GIMP's palette (.gpl): the line "GIMP Palette", optional "Name:", "Columns:" and "Channels:"
/// lines, comments from "#", then one colour a line as red, green and blue from 0 to 255 (and
/// alpha after them when "Channels: RGBA" came first), each colour's name after its numbers.
/// Written with the colour codes as names; with "Channels: RGBA" only when a colour is not
/// opaque.
class GimpPaletteFormat final : public PaletteFormat {
 public:
  std::string_view name() const override { return "GIMP palette"; }
  std::vector<std::string_view> extensions() const override { return {"gpl"}; }
  bool recognizes(std::string_view head) const override;
  std::vector<std::uint32_t> read(std::string_view bytes) const override;
  bool canWrite() const override { return true; }
  std::string write(const std::vector<std::uint32_t>& colors, std::string_view name) const override;
};

}  // namespace mosalint
