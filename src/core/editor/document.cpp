#include "core/editor/document.h"

#include <algorithm>
#include <atomic>

#include "core/project/project.h"
#include "core/project/project_colors.h"

namespace mosalint {
namespace {

std::uint64_t nextRevision() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

ColorState colorsOf(const Project& project, const ColorState& current) {
  ProjectColors read = ProjectColors::fromProject(project);
  ColorState colors = current;
  if (!read.palette.empty()) colors.setPalette(std::move(read.palette));
  colors.setRecent(std::move(read.recentColors));
  colors.setCheckerColors(read.checkerColor1.value_or(current.checkerColor1()),
                          read.checkerColor2.value_or(current.checkerColor2()));
  return colors;
}

}  // namespace

Document::Document() : Document(AnimationData::empty(kInitialWidth, kInitialHeight)) {}

Document::Document(AnimationData animation, ColorState colors)
    : m_animation(std::move(animation)), m_colors(std::move(colors)) {
  m_revision = nextRevision();
  m_framesRevision = m_revision;
  m_colorsRevision = m_revision;
}

Document Document::fromProject(Project&& project, const ColorState& current) {
  // The colours first: a bad code refuses the project before its cells move.
  ColorState colors = colorsOf(project, current);
  const int width = project.width();
  const int height = project.height();
  const int frameRate = project.frameRate().value_or(AnimationData::kDefaultFrameRate);
  std::vector<LayerData> stored = std::move(project).takeFrames();
  std::vector<AnimationFrame> frames;
  frames.reserve(stored.size());
  for (LayerData& layer : stored) {
    std::string name = layer.name();
    // Each frame's cells move into its grid, so a large document is never held twice.
    frames.emplace_back(std::move(name), PixelData(width, height, std::move(layer).takePixels()));
  }
  return Document(AnimationData(width, height, frameRate, std::move(frames)), std::move(colors));
}

Document Document::fromProject(const Project& project, const ColorState& current) {
  ColorState colors = colorsOf(project, current);
  std::vector<AnimationFrame> frames;
  frames.reserve(project.frames().size());
  for (const LayerData& layer : project.frames()) {
    PixelData grid(project.width(), project.height());
    const std::size_t count = std::min(layer.pixels().size(), grid.pixels().size());
    std::copy_n(layer.pixels().begin(), count, grid.pixels().begin());
    frames.emplace_back(layer.name(), std::move(grid));
  }
  return Document(AnimationData(project.width(), project.height(),
                                project.frameRate().value_or(AnimationData::kDefaultFrameRate),
                                std::move(frames)),
                  std::move(colors));
}

void Document::noteChanged(Part part) {
  m_revision = nextRevision();
  if (part == Part::Frames) m_framesRevision = m_revision;
  if (part == Part::Colors) m_colorsRevision = m_revision;
}

}  // namespace mosalint
