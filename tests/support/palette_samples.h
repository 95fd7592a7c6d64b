#pragma once

// The sample palettes of tests/fixtures/palette, as the tests expect them.
#include <cstdint>
#include <string>
#include <vector>

namespace mosalint::testing {

/// The sixteen colours of the "harbour16" samples, in order.
inline const std::vector<std::uint32_t> kHarbour16 = {
    0xFF14101E, 0xFF3B2D4F, 0xFF6B4F7A, 0xFFA87CA0, 0xFFF2D3C9, 0xFFE8A064, 0xFFC2552F, 0xFF7A2A2A,
    0xFF2F5A3C, 0xFF5F9A4A, 0xFFB8D46A, 0xFF2C4A78, 0xFF4F86C6, 0xFF9FD0E8, 0xFFF7F3E3, 0xFF8A8A86,
};

/// The path of a palette sample.
inline std::string paletteFixture(const std::string& name) {
  return std::string(MOSALINT_FIXTURES) + "/palette/" + name;
}

}  // namespace mosalint::testing
