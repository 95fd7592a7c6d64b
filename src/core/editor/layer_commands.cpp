/*
 * Changes the layer stack by passing a layer and its grids between the animation and a
 * LayerOutOfStack, so undo and redo reuse the same grids. Adding fills the holder and puts it back
 * at once; deleting and merging take the layer out into it. Once a command knows its layer, it
 * finds it by identity, because other changes can shift indexes. Merging also keeps two grids for
 * each frame it changed and swaps them in the lower layer.
 */
#include "core/editor/layer_commands.h"

#include <algorithm>

#include "core/image/frame_picture.h"

namespace mosalint {
namespace {

// An empty cel counts as 0; a 16x16 grid is 256 cells of 4 bytes, so 1024.
std::size_t gridBytes(const std::shared_ptr<PixelData>& grid) {
  return grid ? static_cast<std::size_t>(grid->cellCount()) * sizeof(std::uint32_t) : 0;
}

}  // namespace

// Runs again at every successful takeOut, so layer, cels and index are those of the latest
// removal.
void LayerOutOfStack::hold(Layer layer, std::map<FrameKey, std::shared_ptr<PixelData>> cels,
                           int index) {
  m_layer = std::move(layer);
  m_cels = std::move(cels);
  m_index = index;
  // The figure stays as first counted: the history adds and subtracts the same number.
  if (!m_counted) {
    for (const auto& [frame, grid] : m_cels)
      m_bytes += gridBytes(grid);
    m_counted = true;
  }
}

bool LayerOutOfStack::takeOut(Document& document, LayerKey layer) {
  AnimationData& animation = document.mutableAnimation();
  const int index = animation.indexOfLayer(layer);
  if (index < 0) return false;
  std::optional<AnimationData::RemovedLayer> removed = animation.removeLayer(index);
  if (!removed) return false;
  std::map<FrameKey, std::shared_ptr<PixelData>> cels;
  // Empty cels are left out; putBack hands over null for a frame it does not find.
  for (auto& [frame, grid] : removed->cels) {
    if (grid) cels.emplace(frame, std::move(grid));
  }
  hold(std::move(removed->layer), std::move(cels), index);
  return true;
}

bool LayerOutOfStack::putBack(Document& document) {
  if (!m_layer) return false;
  AnimationData& animation = document.mutableAnimation();
  // The stack may have shrunk since: index 5 with 3 layers left becomes 3, the top.
  const int at = std::clamp(m_index, 0, animation.layerCount());
  const bool inserted = animation.insertLayer(at, *m_layer, [this](FrameKey frame) {
    const auto found = m_cels.find(frame);
    return found == m_cels.end() ? nullptr : found->second;
  });
  if (!inserted) return false;
  // Let go only after the insertion, so a refused one can be tried again.
  m_layer.reset();
  m_cels.clear();
  return true;
}

bool AddLayer::apply(Document& document) {
  AnimationData& animation = document.mutableAnimation();
  if (m_index < 0 || m_index >= animation.layerCount() ||
      animation.layerCount() >= AnimationData::kMaxLayers)
    return false;
  const Layer& below = animation.layer(m_index);
  Layer layer = m_kind == Kind::Blank ? Layer(animation.newLayerName())
                                      : below.copy(below.name() + AnimationData::kCopySuffix);
  std::map<FrameKey, std::shared_ptr<PixelData>> cels;
  if (m_kind == Kind::Copy) {
    for (const AnimationFrame& frame : animation.frames()) {
      // Cloned, so that painting on the copy leaves the source layer's cells alone.
      if (const PixelData* grid = frame.cel(m_index))
        cels.emplace(frame.id(), std::make_shared<PixelData>(grid->clone()));
    }
  }
  // The identity is read before the layer is moved away in the next step.
  m_layer = layer.id();
  m_held.hold(std::move(layer), std::move(cels), m_index + 1);
  return m_held.putBack(document);
}

bool AddLayer::undo(Document& document) {
  return m_layer && m_held.takeOut(document, *m_layer);
}

bool AddLayer::redo(Document& document) {
  return m_held.putBack(document);
}

int AddLayer::layerAfterApply(const Document& document, int layerIndex) const {
  const int index = m_layer ? document.animation().indexOfLayer(*m_layer) : -1;
  return index < 0 ? layerIndex : index;
}

// The index is noted before the removal, since layerAfterApply can no longer look it up.
bool DeleteLayer::apply(Document& document) {
  m_index = document.animation().indexOfLayer(m_layer);
  return m_held.takeOut(document, m_layer);
}

// Deleting index 2 selects 1; deleting index 0 gives -1, clamped to 0, the new bottom layer.
int DeleteLayer::layerAfterApply(const Document& document, int) const {
  return std::clamp(m_index - 1, 0, document.animation().layerCount() - 1);
}

bool MoveLayer::move(Document& document, int step) {
  AnimationData& animation = document.mutableAnimation();
  const int index = animation.indexOfLayer(m_layer);
  if (index < 0 || index + step < 0 || index + step >= animation.layerCount()) return false;
  return animation.moveLayer(index, index + step);
}

int MoveLayer::layerAfterApply(const Document& document, int layerIndex) const {
  const int index = document.animation().indexOfLayer(m_layer);
  return index < 0 ? layerIndex : index;
}

bool MergeLayerDown::apply(Document& document) {
  AnimationData& animation = document.mutableAnimation();
  const int index = animation.indexOfLayer(m_layer);
  // Covers both a missing layer (-1) and the bottom one (0).
  if (index < 1) return false;
  const Layer& upper = animation.layer(index);
  const Layer& lower = animation.layer(index - 1);
  if (upper.locked() || lower.locked()) return false;
  m_lower = lower.id();
  m_cels.clear();
  for (const AnimationFrame& frame : animation.frames()) {
    std::shared_ptr<const PixelData> top = frame.sharedCel(index);
    // Nothing to draw here, so the lower cel stays as it is and needs no entry.
    if (!top) continue;
    std::shared_ptr<PixelData> bottom = frame.mutableSharedCel(index - 1);
    FramePicture both{animation.width(), animation.height(), {}};
    // Drawn at 1.0 because the lower layer keeps its own opacity, which would otherwise count
    // twice.
    if (bottom) both.layers.push_back(PictureLayer{bottom, 1.0});
    both.layers.push_back(PictureLayer{std::move(top), upper.opacity()});
    // A new grid, so the lower cel's old one stays unchanged for undo; a null one makes the cel
    // empty again.
    auto merged = std::make_shared<PixelData>(animation.width(), animation.height());
    both.render(merged->wholeGrid(), merged->pixels().data(), animation.width());
    m_cels.push_back(MergedCel{frame.id(), std::move(bottom), std::move(merged)});
  }
  putCels(document, true);
  return m_held.takeOut(document, m_layer);
}

// Exchanges whole grids by pointer; a frame deleted since is skipped.
bool MergeLayerDown::putCels(Document& document, bool merged) {
  AnimationData& animation = document.mutableAnimation();
  const int lower = m_lower ? animation.indexOfLayer(*m_lower) : -1;
  if (lower < 0) return false;
  for (const MergedCel& cel : m_cels) {
    const int frame = animation.indexOfFrame(cel.frame);
    if (frame >= 0) animation.frame(frame).replaceCel(lower, merged ? cel.merged : cel.before);
  }
  return true;
}

// The upper layer goes back first: if that is refused, the lower cels keep their merged cells.
bool MergeLayerDown::undo(Document& document) {
  if (!m_held.putBack(document)) return false;
  putCels(document, false);
  return true;
}

bool MergeLayerDown::redo(Document& document) {
  // Checked before taking the upper layer out, which would otherwise vanish with no layer to
  // receive its cells.
  if (!m_lower || document.animation().indexOfLayer(*m_lower) < 0) return false;
  if (!m_held.takeOut(document, m_layer)) return false;
  putCels(document, true);
  return true;
}

// Both grids of each merged cel count, besides the upper layer's own.
std::size_t MergeLayerDown::memoryBytes() const {
  std::size_t bytes = m_held.memoryBytes();
  for (const MergedCel& cel : m_cels)
    bytes += gridBytes(cel.before) + gridBytes(cel.merged);
  return bytes;
}

// The merged layer is gone by now, so the lower one is looked up instead.
int MergeLayerDown::layerAfterApply(const Document& document, int layerIndex) const {
  const int index = m_lower ? document.animation().indexOfLayer(*m_lower) : -1;
  return index < 0 ? layerIndex : index;
}

}  // namespace mosalint
