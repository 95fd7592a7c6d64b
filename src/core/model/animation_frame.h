#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/pixel_data.h"

namespace mosalint {

/// Identifies a frame: the same while the frame exists, whatever its place in the list, and never
/// used for another.
using FrameKey = std::uint64_t;

/// A named frame holding one cel per layer of the document, bottom first: a grid, or nothing for
/// an empty cel, which takes no cell memory. Grids live on the heap so that each stays the same
/// object while frames and layers move, and a view may keep one alive for as long as it shows it.
class AnimationFrame {
 public:
  /// A frame of one layer whose cel is grid.
  AnimationFrame(std::string name, PixelData grid);
  /// A frame with the given cels, bottom first; a null cel is empty.
  AnimationFrame(std::string name, std::vector<std::shared_ptr<PixelData>> cels);

  AnimationFrame(AnimationFrame&&) noexcept = default;
  AnimationFrame& operator=(AnimationFrame&&) noexcept = default;
  // A copy would share the grids; copies are explicit (clone).
  AnimationFrame(const AnimationFrame&) = delete;
  AnimationFrame& operator=(const AnimationFrame&) = delete;

  FrameKey id() const { return m_id; }
  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  /// How long playback shows this frame, in milliseconds, when it has a time of its own; nothing
  /// when it follows the frame rate.
  std::optional<int> durationMs() const { return m_durationMs; }
  void setDurationMs(std::optional<int> durationMs) { m_durationMs = durationMs; }

  int celCount() const { return static_cast<int>(m_cels.size()); }
  /// The layer's grid; nullptr for an empty cel or a layer the frame does not have.
  const PixelData* cel(int layer) const { return celAt(layer).get(); }
  PixelData* cel(int layer) { return celAt(layer).get(); }
  /// The layer's grid shared with a view that shows it; null for an empty cel.
  std::shared_ptr<const PixelData> sharedCel(int layer) const { return celAt(layer); }
  std::shared_ptr<PixelData> mutableSharedCel(int layer) const { return celAt(layer); }
  /// The layer whose cel is the grid with this id, or -1.
  int layerOfGrid(std::uint64_t gridId) const;

  /// Puts grid (null: nothing) in the layer's cel and gives back what was there.
  std::shared_ptr<PixelData> replaceCel(int layer, std::shared_ptr<PixelData> grid);
  /// A cel for a new layer at index layer (0 .. celCount()).
  void insertCel(int layer, std::shared_ptr<PixelData> grid);
  /// Takes the layer's cel out; the cels above move down.
  std::shared_ptr<PixelData> removeCel(int layer);
  /// Moves the cel at from to index to, the others keeping their order.
  void moveCel(int from, int to);
  /// Cuts or pads (with empty cels) the list to count cels.
  void setCelCount(int count);

  /// Same name and duration, every grid cloned (empty cels stay empty), a new identity.
  AnimationFrame clone() const;

 private:
  const std::shared_ptr<PixelData>& celAt(int layer) const;

  FrameKey m_id;
  std::string m_name;
  std::optional<int> m_durationMs;
  std::vector<std::shared_ptr<PixelData>> m_cels;
};

}  // namespace mosalint
