#pragma once

#include "core/palette/palette_format.h"

namespace mosalint {

/// Paint.NET's palette (.txt): comments from ";", blank lines skipped, and one colour a line as
/// AARRGGBB, eight hexadecimal digits. Read only.
class PaintNetPaletteFormat final : public PaletteFormat {
 public:
  std::string_view name() const override { return "Paint.NET palette"; }
  std::vector<std::string_view> extensions() const override { return {"txt"}; }
  bool recognizes(std::string_view) const override { return false; }
  std::vector<std::uint32_t> read(std::string_view bytes) const override;
};

}  // namespace mosalint
