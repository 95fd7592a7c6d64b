/*
 * Manages a frame's list of cels, one shared grid pointer per layer, null where the cel is empty.
 * Reads go through celAt(), which tolerates a layer out of range, while replaceCel() and
 * removeCel() throw for one. Edits pass pointers along without copying cells; clone() is what
 * copies them.
 */
#include "core/model/animation_frame.h"

#include <algorithm>
#include <utility>

namespace mosalint {
AnimationFrame::AnimationFrame(std::string name, PixelData grid)
    : m_id(nextObjectId()), m_name(std::move(name)) {
  m_cels.push_back(std::make_shared<PixelData>(std::move(grid)));
}

AnimationFrame::AnimationFrame(std::string name, std::vector<std::shared_ptr<PixelData>> cels)
    : m_id(nextObjectId()), m_name(std::move(name)), m_cels(std::move(cels)) {}

const std::shared_ptr<PixelData>& AnimationFrame::celAt(int layer) const {
  // Returned by reference, so the null pointer must outlive the call.
  static const std::shared_ptr<PixelData> none;
  if (layer < 0 || layer >= celCount()) return none;
  return m_cels[static_cast<std::size_t>(layer)];
}

int AnimationFrame::layerOfGrid(std::uint64_t gridId) const {
  for (std::size_t i = 0; i < m_cels.size(); ++i) {
    if (m_cels[i] && m_cels[i]->id() == gridId) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<PixelData> AnimationFrame::replaceCel(int layer, std::shared_ptr<PixelData> grid) {
  return std::exchange(m_cels.at(static_cast<std::size_t>(layer)), std::move(grid));
}

void AnimationFrame::insertCel(int layer, std::shared_ptr<PixelData> grid) {
  const int at = std::clamp(layer, 0, celCount());
  m_cels.insert(m_cels.begin() + at, std::move(grid));
}

std::shared_ptr<PixelData> AnimationFrame::removeCel(int layer) {
  // Moved out first, since erase destroys the slot.
  std::shared_ptr<PixelData> grid = std::move(m_cels.at(static_cast<std::size_t>(layer)));
  m_cels.erase(m_cels.begin() + layer);
  return grid;
}

void AnimationFrame::moveCel(int from, int to) {
  // After the removal, to counts in the shortened list; insertCel() clamps it, so a larger index
  // puts the cel on top.
  std::shared_ptr<PixelData> grid = removeCel(from);
  insertCel(to, std::move(grid));
}

void AnimationFrame::setCelCount(int count) {
  // A negative count is raised to 0 before the cast, which would otherwise make it enormous.
  m_cels.resize(static_cast<std::size_t>(std::max(count, 0)));
}

AnimationFrame AnimationFrame::clone() const {
  std::vector<std::shared_ptr<PixelData>> cels;
  cels.reserve(m_cels.size());
  for (const std::shared_ptr<PixelData>& grid : m_cels)
    cels.push_back(grid ? std::make_shared<PixelData>(grid->clone()) : nullptr);
  AnimationFrame copy(m_name, std::move(cels));
  copy.setDurationMs(m_durationMs);
  return copy;
}

}  // namespace mosalint
