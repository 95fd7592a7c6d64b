#include <algorithm>

#include "core/model/animation_data.h"
#include "core/project/project.h"

namespace mosalint {

AnimationData AnimationData::fromProject(const Project& project) {
  std::vector<AnimationFrame> frames;
  frames.reserve(project.frames().size());
  for (const LayerData& layer : project.frames()) {
    PixelData grid(project.width(), project.height());
    const std::size_t count = std::min(layer.pixels().size(), grid.pixels().size());
    std::copy_n(layer.pixels().begin(), count, grid.pixels().begin());
    frames.emplace_back(layer.name(), std::move(grid));
  }
  return AnimationData(project.width(), project.height(),
                       project.frameRate().value_or(kDefaultFrameRate), std::move(frames));
}

}  // namespace mosalint
