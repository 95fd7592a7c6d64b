/*
 * Copies a live document into the form a project file is written from, and tells which format
 * features the contents call for. fromDocument takes the layer stack first, then walks frames and
 * cels, then turns the colours into codes. gridCount makes the same walk, so its result is the
 * number of buffers a caller can prepare; both must keep counting the same cels.
 */
#include "core/project/project.h"

#include <algorithm>

#include "core/editor/document.h"
#include "core/project/color_code.h"

namespace mosalint {

Project::Project(std::string name, int width, int height, std::vector<LayerData> frames,
                 std::vector<std::string> palette, std::vector<std::string> recentColors,
                 std::optional<int> frameRate, std::optional<std::string> checkerColor1,
                 std::optional<std::string> checkerColor2, std::vector<StoredLayer> layerStack,
                 std::vector<FrameTag> tags)
    : m_name(std::move(name)),
      m_width(width),
      m_height(height),
      m_frames(std::move(frames)),
      m_palette(std::move(palette)),
      m_recentColors(std::move(recentColors)),
      m_frameRate(frameRate),
      m_checkerColor1(std::move(checkerColor1)),
      m_checkerColor2(std::move(checkerColor2)),
      m_layerStack(std::move(layerStack)),
      m_tags(std::move(tags)) {}

bool Project::needsLayers() const {
  // front() below needs at least one layer, and a project without a stack has nothing to store.
  if (m_layerStack.empty()) return false;
  // A single layer still needs the stack if one property differs, for example an opacity of 0.5.
  return m_layerStack.size() > 1 ||
         m_layerStack.front() != StoredLayer{Layer::kFirstName, true, 1.0, false};
}

bool Project::needsVersion3() const {
  return needsLayers() || !m_tags.empty() ||
         std::any_of(m_frames.begin(), m_frames.end(),
                     [](const LayerData& frame) { return frame.durationMs().has_value(); });
}

int Project::gridCount(const Document& document) {
  int count = 0;
  for (const AnimationFrame& frame : document.animation().frames()) {
    for (int layer = 0; layer < frame.celCount(); ++layer)
      count += frame.cel(layer) ? 1 : 0;
  }
  return count;
}

Project Project::fromDocument(const Document& document,
                              std::vector<std::vector<std::uint32_t>> cellBuffers) {
  const AnimationData& animation = document.animation();
  std::vector<StoredLayer> layers;
  layers.reserve(animation.layers().size());
  for (const Layer& layer : animation.layers())
    layers.push_back(StoredLayer{layer.name(), layer.visible(), layer.opacity(), layer.locked()});
  std::size_t buffer = 0;
  std::vector<LayerData> frames;
  frames.reserve(animation.frames().size());
  for (const AnimationFrame& frame : animation.frames()) {
    std::vector<StoredCel> cels;
    cels.reserve(static_cast<std::size_t>(frame.celCount()));
    for (int layer = 0; layer < frame.celCount(); ++layer) {
      const PixelData* grid = frame.cel(layer);
      if (!grid) {
        // An empty cel uses up no buffer: for grid, empty, grid the two grids take buffers 0 and
        // 1.
        cels.emplace_back(std::nullopt);
        continue;
      }
      const std::vector<std::uint32_t>& cells = grid->pixels();
      // std::copy does not grow its target, so only a buffer of exactly the grid's size will do; a
      // missing or differently sized one falls back to a fresh copy.
      if (buffer < cellBuffers.size() && cellBuffers[buffer].size() == cells.size()) {
        std::vector<std::uint32_t> copy = std::move(cellBuffers[buffer]);
        std::copy(cells.begin(), cells.end(), copy.begin());
        cels.emplace_back(std::move(copy));
      } else {
        cels.emplace_back(cells);
      }
      // Moves on even when the buffer did not fit, so that later grids keep their own places.
      ++buffer;
    }
    frames.emplace_back(frame.name(), true, 1.0, std::move(cels), frame.durationMs());
  }
  const ColorState& colors = document.colors();
  return Project(kSavedName, document.width(), document.height(), std::move(frames),
                 colorsToCodes(colors.palette()), colorsToCodes(colors.recent()),
                 animation.frameRate(), colorToCode(colors.checkerColor1()),
                 colorToCode(colors.checkerColor2()), std::move(layers), animation.tags());
}

}  // namespace mosalint
