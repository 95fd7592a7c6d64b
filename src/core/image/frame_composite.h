#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/image/frame_picture.h"

namespace mosalint {

/// The picture of the frame being edited, kept as one grid and redrawn only where it changed
/// since it was last asked for: a stroke's step on one cel redraws the cells that step wrote.
class FrameComposite {
 public:
  /// The picture as a grid. A plain picture is its cel itself (and the composite lets its own
  /// grid go). Otherwise the composite's grid, the same object from one call to the next while
  /// the size stays, with its revision advanced when cells were drawn: all of them when the
  /// layers drawn or their opacities differ from the last call, else the cells their grids
  /// changed since.
  std::shared_ptr<const PixelData> show(const FramePicture& picture);

  /// How often every cell was drawn, for tests and benchmarks.
  int fullRenders() const { return m_fullRenders; }
  /// The cells drawn by the last call.
  const CellArea& lastDrawn() const { return m_lastDrawn; }

 private:
  struct Seen {
    std::uint64_t gridId;
    std::int64_t revision;
    double opacity;
  };

  std::shared_ptr<PixelData> m_grid;
  std::vector<Seen> m_seen;
  int m_fullRenders = 0;
  CellArea m_lastDrawn;
};

}  // namespace mosalint
