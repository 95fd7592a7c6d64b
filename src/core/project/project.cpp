#include "core/project/project.h"

#include "core/model/animation_data.h"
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

Project Project::fromDocument(const AnimationData& document,
                              const std::vector<std::uint32_t>& palette,
                              const std::vector<std::uint32_t>& recentColors,
                              std::uint32_t checkerColor1, std::uint32_t checkerColor2) {
  std::vector<LayerData> frames;
  frames.reserve(document.frames().size());
  for (const AnimationFrame& frame : document.frames())
    frames.push_back(LayerData::fromFrame(frame));
  return Project(kSavedName, document.width(), document.height(), std::move(frames),
                 colorsToCodes(palette), colorsToCodes(recentColors), document.frameRate(),
                 colorToCode(checkerColor1), colorToCode(checkerColor2));
}

}  // namespace mosalint
