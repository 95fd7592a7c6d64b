/*
 * Builds an AnimationData from a project, one frame for each of the project's frames in the same
 * order. One overload copies the cells and leaves the project as it was; the other takes them out
 * of a project that is given up. Both use kDefaultFrameRate when the project has no rate.
 */
#include <algorithm>

#include "core/model/animation_data.h"
#include "core/project/project.h"

namespace mosalint {

AnimationData AnimationData::fromProject(const Project& project) {
  std::vector<AnimationFrame> frames;
  frames.reserve(project.frames().size());
  for (const LayerData& layer : project.frames()) {
    PixelData grid(project.width(), project.height());
    // The smaller count keeps the copy within both buffers when a layer's size differs from the
    // grid's.
    const std::size_t count = std::min(layer.pixels().size(), grid.pixels().size());
    std::copy_n(layer.pixels().begin(), count, grid.pixels().begin());
    frames.emplace_back(layer.name(), std::move(grid));
  }
  return AnimationData(project.width(), project.height(),
                       project.frameRate().value_or(kDefaultFrameRate), std::move(frames));
}

AnimationData AnimationData::fromProject(Project&& project) {
  // Read before takeFrames, which takes the project as an rvalue.
  const int width = project.width();
  const int height = project.height();
  const int frameRate = project.frameRate().value_or(kDefaultFrameRate);
  std::vector<LayerData> layers = std::move(project).takeFrames();
  std::vector<AnimationFrame> frames;
  frames.reserve(layers.size());
  for (LayerData& layer : layers) {
    // Taken before takePixels gives up the layer.
    std::string name = layer.name();
    // Each layer's cells move into its grid, so a large document is never held twice.
    frames.emplace_back(std::move(name), PixelData(width, height, std::move(layer).takePixels()));
  }
  return AnimationData(width, height, frameRate, std::move(frames));
}

}  // namespace mosalint
