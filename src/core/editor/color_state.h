#pragma once

#include <cstdint>
#include <vector>

#include "core/model/default_colors.h"

namespace mosalint {

/// The colours a project file keeps beside its frames: the palette, the recent colours (newest
/// first) and the two checkerboard colours, all as ARGB values.
class ColorState {
 public:
  static constexpr int kMaxRecentColors = 30;

  const std::vector<std::uint32_t>& palette() const { return m_palette; }
  const std::vector<std::uint32_t>& recent() const { return m_recent; }
  std::uint32_t checkerColor1() const { return m_checkerColor1; }
  std::uint32_t checkerColor2() const { return m_checkerColor2; }

  /// Moves color to the front of the recent colours (its first earlier entry goes). An add that
  /// leaves more than 30 drops the last one only, so a longer list from a project file keeps its
  /// length for a new colour and shrinks by one for a colour it already holds.
  void addToRecent(std::uint32_t color);

  void setPalette(std::vector<std::uint32_t> palette) { m_palette = std::move(palette); }
  void setRecent(std::vector<std::uint32_t> recent) { m_recent = std::move(recent); }
  void setCheckerColors(std::uint32_t color1, std::uint32_t color2) {
    m_checkerColor1 = color1;
    m_checkerColor2 = color2;
  }

  friend bool operator==(const ColorState&, const ColorState&) = default;

 private:
  std::vector<std::uint32_t> m_palette{kDefaultPalette.begin(), kDefaultPalette.end()};
  std::vector<std::uint32_t> m_recent;
  std::uint32_t m_checkerColor1 = kDefaultCheckerColor1;
  std::uint32_t m_checkerColor2 = kDefaultCheckerColor2;
};

}  // namespace mosalint
