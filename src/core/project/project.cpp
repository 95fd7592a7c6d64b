#include "core/project/project.h"

#include <algorithm>

#include "core/editor/document.h"
#include "core/project/color_code.h"

namespace mosalint {

Project::Project(std::string name, int width, int height, std::vector<LayerData> frames,
                 std::vector<std::string> palette, std::vector<std::string> recentColors,
                 std::optional<int> frameRate, std::optional<std::string> checkerColor1,
                 std::optional<std::string> checkerColor2)
    : m_name(std::move(name)),
      m_width(width),
      m_height(height),
      m_frames(std::move(frames)),
      m_palette(std::move(palette)),
      m_recentColors(std::move(recentColors)),
      m_frameRate(frameRate),
      m_checkerColor1(std::move(checkerColor1)),
      m_checkerColor2(std::move(checkerColor2)) {}

Project Project::fromDocument(const Document& document,
                              std::vector<std::vector<std::uint32_t>> cellBuffers) {
  const AnimationData& animation = document.animation();
  std::vector<LayerData> frames;
  frames.reserve(animation.frames().size());
  for (std::size_t i = 0; i < animation.frames().size(); ++i) {
    const AnimationFrame& frame = animation.frames()[i];
    const std::vector<std::uint32_t>& cells = frame.pixelData().pixels();
    if (i < cellBuffers.size() && cellBuffers[i].size() == cells.size()) {
      std::vector<std::uint32_t> copy = std::move(cellBuffers[i]);
      std::copy(cells.begin(), cells.end(), copy.begin());
      frames.emplace_back(frame.name(), true, 1.0, std::move(copy));
    } else {
      frames.push_back(LayerData::fromFrame(frame));
    }
  }
  const ColorState& colors = document.colors();
  return Project(kSavedName, document.width(), document.height(), std::move(frames),
                 colorsToCodes(colors.palette()), colorsToCodes(colors.recent()),
                 animation.frameRate(), colorToCode(colors.checkerColor1()),
                 colorToCode(colors.checkerColor2()));
}

}  // namespace mosalint
