#pragma once

#include <cstdint>
#include <vector>

#include "core/model/animation_data.h"

namespace mosalint {

/// The distinct colours in the cells of some frames.
struct FrameColors {
  /// Counted exactly up to this many; beyond it the count says "more than".
  static constexpr std::uint64_t kMostCounted = 100000;

  /// In reading order: frame by frame, each frame's grids bottom first, row by row; empty when
  /// there are more than kMaxPaletteColors.
  std::vector<std::uint32_t> colors;
  /// How many distinct colours there are, at most kMostCounted + 1.
  std::uint64_t count = 0;

  /// More than a palette holds.
  bool tooMany() const;
  /// count is only a lower bound: there are more than kMostCounted.
  bool countIsLowerBound() const { return count > kMostCounted; }
};

/// The distinct colours of frameCount frames from firstFrame on (which must exist). Empty cells
/// (alpha 0) are no colour. Large frames are looked at on several threads.
FrameColors collectFrameColors(const AnimationData& animation, int firstFrame, int frameCount);

}  // namespace mosalint
