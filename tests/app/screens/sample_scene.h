#pragma once

// The scene the file and recovery tests save, load and recover: two named frames (non-ASCII names
// among them) with a few cells painted at frame rate 12, its own palette, recent colours and
// checkerboard colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/screens/home_screen_state.h"
#include "support/document_builder.h"
#include "support/document_checks.h"

namespace mosalint::testing {

inline constexpr std::uint32_t kSampleInk = 0xFF123456;
inline const std::vector<std::uint32_t> kSamplePalette = {0xFF010203, 0xFFA0B0C0};
inline const std::vector<std::uint32_t> kSampleRecent = {0xFF0000FF, 0x7F00FF00};
inline constexpr std::uint32_t kSampleChecker1 = 0xFF202020;
inline constexpr std::uint32_t kSampleChecker2 = 0xFF404040;

inline DocumentBuilder sampleScene() {
  return DocumentBuilder(3, 2)
      .frame({kSampleInk, 0, 0, 0, 0, 0x80FF0000}, "H\xC3\xA9ros \xE2\x9C\x93")
      .frame({0, 0, 0, 0, 0xFFFFFFFF, 0}, "\xE3\x83\x95\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA0 2")
      .frameRate(12)
      .palette(kSamplePalette)
      .recent(kSampleRecent)
      .checker(kSampleChecker1, kSampleChecker2);
}

/// The editor shows the sample scene's document and colours, as a load or a recovery installs it.
inline void expectSampleScene(const HomeScreenState& state) {
  expectSameFrames(state.document().animation(), sampleScene().animation());
  const ColorState& colors = state.document().colors();
  EXPECT_EQ(colors.palette(), kSamplePalette);
  EXPECT_EQ(colors.recent(), kSampleRecent);
  EXPECT_EQ(colors.checkerColor1(), kSampleChecker1);
  EXPECT_EQ(colors.checkerColor2(), kSampleChecker2);
}

}  // namespace mosalint::testing
