#pragma once

#include <cstdint>
#include <vector>

#include "core/editor/command.h"

// The edits of the palette: each is one history entry and marks the work unsaved.
namespace mosalint {

/// Puts colors in place of the palette (a file loaded, a colour added, removed or moved, a sort,
/// the colours of frames); refused when the palette is that list already or colors is empty.
class SetPalette final : public CommandOfKind<Document::Part::Colors, true, true> {
 public:
  explicit SetPalette(std::vector<std::uint32_t> colors) : m_colors(std::move(colors)) {}

  bool apply(Document& document) override;
  bool undo(Document& document) override;
  std::size_t memoryBytes() const override;

 private:
  std::vector<std::uint32_t> m_colors;
  std::vector<std::uint32_t> m_before;
};

}  // namespace mosalint
