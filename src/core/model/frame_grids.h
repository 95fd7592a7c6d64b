#pragma once

#include <cstdint>
#include <vector>

#include "core/model/animation_data.h"

namespace mosalint {

/// The grids a frame's cells live in: its cels that hold one, bottom first. Whatever goes over
/// every cell of a frame (replacing a colour, collecting its colours) goes through these.
inline std::vector<PixelData*> gridsOfFrame(AnimationFrame& frame) {
  std::vector<PixelData*> grids;
  for (int layer = 0; layer < frame.celCount(); ++layer) {
    if (PixelData* grid = frame.cel(layer)) grids.push_back(grid);
  }
  return grids;
}
inline std::vector<const PixelData*> gridsOfFrame(const AnimationFrame& frame) {
  std::vector<const PixelData*> grids;
  for (int layer = 0; layer < frame.celCount(); ++layer) {
    if (const PixelData* grid = frame.cel(layer)) grids.push_back(grid);
  }
  return grids;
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
