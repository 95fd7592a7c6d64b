#pragma once

#include <array>
#include <cstdint>

namespace mosalint {

/// The colours of the editor's palette at start, in order.
inline constexpr std::array<std::uint32_t, 10> kDefaultPalette = {
    0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
    0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFA500, 0xFF800080};
/// The checkerboard colours at start (cells whose column + row is even, then odd).
inline constexpr std::uint32_t kDefaultCheckerColor1 = 0xFFE0E0E0;
inline constexpr std::uint32_t kDefaultCheckerColor2 = 0xFFFFFFFF;
/// The drawing colour at start: opaque black.
inline constexpr std::uint32_t kDefaultDrawingColor = 0xFF000000;
/// The second drawing colour (the right button's) at start: opaque white.
inline constexpr std::uint32_t kDefaultSecondaryColor = 0xFFFFFFFF;

}  // namespace mosalint
