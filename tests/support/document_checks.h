#pragma once

// Checks of documents that tests read back (after a save, a load, a recovery).
#include <gtest/gtest.h>

#include "core/model/animation_data.h"

namespace mosalint::testing {

/// actual holds expected's frames: the same size and frame rate, and frames of the same names
/// and cells, in order.
inline void expectSameFrames(const AnimationData& actual, const AnimationData& expected) {
  EXPECT_EQ(actual.width(), expected.width());
  EXPECT_EQ(actual.height(), expected.height());
  EXPECT_EQ(actual.frameRate(), expected.frameRate());
  ASSERT_EQ(actual.frameCount(), expected.frameCount());
  for (int i = 0; i < expected.frameCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual.frame(i).name(), expected.frame(i).name());
    EXPECT_EQ(actual.frame(i).pixelData().pixels(), expected.frame(i).pixelData().pixels());
  }
}

}  // namespace mosalint::testing
