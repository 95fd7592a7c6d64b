#pragma once

#include <cstdint>
#include <vector>

#include "core/model/animation_data.h"

namespace mosalint {

/// The grids a frame's cells live in, bottom first: today its one grid. Whatever goes over every
/// cell of a frame (replacing a colour, collecting its colours) goes through these, so a frame
/// made of several grids needs no change there.
inline std::vector<PixelData*> gridsOfFrame(AnimationFrame& frame) {
  return {&frame.pixelData()};
}
inline std::vector<const PixelData*> gridsOfFrame(const AnimationFrame& frame) {
  return {&frame.pixelData()};
}

/// The grid whose id() is id in any frame of animation, or null.
inline PixelData* findGrid(AnimationData& animation, std::uint64_t id) {
  for (int index = 0; index < animation.frameCount(); ++index) {
    for (PixelData* grid : gridsOfFrame(animation.frame(index))) {
      if (grid->id() == id) return grid;
    }
  }
  return nullptr;
}

}  // namespace mosalint
