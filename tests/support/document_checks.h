#pragma once

// Checks of documents that tests read back (after a save, a load, a recovery).
#include <gtest/gtest.h>

#include "core/model/animation_data.h"

namespace mosalint::testing {

/// actual holds expected's frames: the same size and frame rate, the same layer stack, and
/// frames of the same names and cels (an empty cel as empty), in order.
inline void expectSameFrames(const AnimationData& actual, const AnimationData& expected) {
  EXPECT_EQ(actual.width(), expected.width());
  EXPECT_EQ(actual.height(), expected.height());
  EXPECT_EQ(actual.frameRate(), expected.frameRate());
  ASSERT_EQ(actual.layerCount(), expected.layerCount());
  for (int layer = 0; layer < expected.layerCount(); ++layer) {
    SCOPED_TRACE(layer);
    EXPECT_EQ(actual.layer(layer).name(), expected.layer(layer).name());
    EXPECT_EQ(actual.layer(layer).visible(), expected.layer(layer).visible());
    EXPECT_EQ(actual.layer(layer).opacity(), expected.layer(layer).opacity());
    EXPECT_EQ(actual.layer(layer).locked(), expected.layer(layer).locked());
  }
  ASSERT_EQ(actual.frameCount(), expected.frameCount());
  for (int i = 0; i < expected.frameCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual.frame(i).name(), expected.frame(i).name());
    for (int layer = 0; layer < expected.layerCount(); ++layer) {
      SCOPED_TRACE(layer);
      const PixelData* got = actual.frame(i).cel(layer);
      const PixelData* want = expected.frame(i).cel(layer);
      ASSERT_EQ(got == nullptr, want == nullptr);
      if (want) {
        EXPECT_EQ(got->pixels(), want->pixels());
      }
    }
  }
}

}  // namespace mosalint::testing
