/*
 * Builds documents from parsed projects and stamps each change with a number from one process-wide
 * counter. Both fromProject overloads read the colours first, turn the stored cels into grids of
 * the canvas size and pass frames, layers and tags to the animation; one moves the cells out of
 * the project, the other copies them. Edits made through the mutable accessors show in the
 * document's revisions only once noteChanged is called.
 */
#include "core/editor/document.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "core/project/project.h"
#include "core/project/project_colors.h"

namespace mosalint {
namespace {

// The counter is atomic, so documents made or changed on different threads still draw different
// numbers. The first one given is 1.
std::uint64_t nextRevision() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

ColorState colorsOf(const Project& project, const ColorState& current) {
  ProjectColors read = ProjectColors::fromProject(project);
  ColorState colors = current;
  if (!read.palette.empty()) colors.setPalette(std::move(read.palette));
  // Replaced even when the project has none, unlike the palette, so the recent colours of current
  // do not carry over.
  colors.setRecent(std::move(read.recentColors));
  colors.setCheckerColors(read.checkerColor1.value_or(current.checkerColor1()),
                          read.checkerColor2.value_or(current.checkerColor2()));
  return colors;
}

std::vector<Layer> layersOf(const Project& project) {
  std::vector<Layer> layers;
  layers.reserve(project.layerStack().size());
  for (const StoredLayer& layer : project.layerStack())
    layers.emplace_back(layer.name, layer.visible, layer.opacity, layer.locked);
  return layers;
}

// A stored cel as a grid of the canvas size: its cells moved in, so a large document is never
// held twice; an empty cel stays empty.
std::shared_ptr<PixelData> gridOf(StoredCel&& cel, int width, int height) {
  if (!cel) return nullptr;
  return std::make_shared<PixelData>(width, height, std::move(*cel));
}

// The same from a cel that stays: as many values as both hold, the rest 0.
std::shared_ptr<PixelData> gridOf(const StoredCel& cel, int width, int height) {
  if (!cel) return nullptr;
  auto grid = std::make_shared<PixelData>(width, height);
  // With 200 stored values for a 16 x 16 grid, the first 200 cells are filled and the other 56
  // stay 0; of 300 values the last 44 are left out.
  const std::size_t count = std::min(cel->size(), grid->pixels().size());
  std::copy_n(cel->begin(), count, grid->pixels().begin());
  return grid;
}

}  // namespace

Document::Document() : Document(AnimationData::empty(kInitialWidth, kInitialHeight)) {}

Document::Document(AnimationData animation, ColorState colors)
    : m_animation(std::move(animation)), m_colors(std::move(colors)) {
  // One fresh number serves all three, so a view that remembers an earlier document's revisions
  // finds both frames and colours changed.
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
  std::vector<Layer> layers = layersOf(project);
  std::vector<LayerData> stored = std::move(project).takeFrames();
  std::vector<AnimationFrame> frames;
  frames.reserve(stored.size());
  for (LayerData& frame : stored) {
    // Name and duration are read before takeCels, which is called on the frame as an rvalue and
    // may leave it without its contents.
    std::string name = frame.name();
    const std::optional<int> durationMs = frame.durationMs();
    std::vector<StoredCel> storedCels = std::move(frame).takeCels();
    std::vector<std::shared_ptr<PixelData>> cels;
    cels.reserve(storedCels.size());
    for (StoredCel& cel : storedCels)
      cels.push_back(gridOf(std::move(cel), width, height));
    frames.emplace_back(std::move(name), std::move(cels)).setDurationMs(durationMs);
  }
  return Document(
      AnimationData(width, height, frameRate, std::move(frames), std::move(layers), project.tags()),
      std::move(colors));
}

Document Document::fromProject(const Project& project, const ColorState& current) {
  ColorState colors = colorsOf(project, current);
  std::vector<AnimationFrame> frames;
  frames.reserve(project.frames().size());
  for (const LayerData& frame : project.frames()) {
    std::vector<std::shared_ptr<PixelData>> cels;
    cels.reserve(frame.cels().size());
    for (const StoredCel& cel : frame.cels())
      cels.push_back(gridOf(cel, project.width(), project.height()));
    frames.emplace_back(frame.name(), std::move(cels)).setDurationMs(frame.durationMs());
  }
  return Document(AnimationData(project.width(), project.height(),
                                project.frameRate().value_or(AnimationData::kDefaultFrameRate),
                                std::move(frames), layersOf(project), project.tags()),
                  std::move(colors));
}

// A Cells change moves m_revision alone. From 5, 5, 5, if no other document draws a number
// between, a Cells change gives revision 6, and a Frames change then sets revision and frames
// revision to 7 while colours stay at 5.
void Document::noteChanged(Part part) {
  m_revision = nextRevision();
  if (part == Part::Frames) m_framesRevision = m_revision;
  if (part == Part::Colors) m_colorsRevision = m_revision;
}

}  // namespace mosalint
