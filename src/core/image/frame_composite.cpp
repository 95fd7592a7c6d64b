/*
 * Keeps a composited grid between calls and redraws only what changed, by comparing each layer's
 * grid id, opacity and revision with those seen last time.
 */
#include "core/image/frame_composite.h"

namespace mosalint {

std::shared_ptr<const PixelData> FrameComposite::show(const FramePicture& picture) {
  m_lastDrawn = {};
  if (picture.isPlain()) {
    m_grid.reset();
    m_seen.clear();
    return picture.layers.front().cel;
  }
  // Decided before the grid is replaced below: afterwards the sizes would match and a new grid
  // could be drawn only in part.
  bool whole = !m_grid || m_grid->width() != picture.width || m_grid->height() != picture.height ||
               m_seen.size() != picture.layers.size();
  if (!m_grid || m_grid->width() != picture.width || m_grid->height() != picture.height) {
    m_grid = std::make_shared<PixelData>(picture.width, picture.height);
  }
  CellArea area;
  for (std::size_t i = 0; i < picture.layers.size() && !whole; ++i) {
    const PictureLayer& layer = picture.layers[i];
    const Seen& seen = m_seen[i];
    if (seen.gridId != layer.cel->id() || seen.opacity != layer.opacity) {
      whole = true;
    } else {
      // The areas of all changed layers merge into one to redraw.
      area.include(layer.cel->changedSince(seen.revision));
    }
  }
  if (whole) {
    area = m_grid->wholeGrid();
    ++m_fullRenders;
  }
  m_seen.clear();
  for (const PictureLayer& layer : picture.layers)
    m_seen.push_back(Seen{layer.cel->id(), layer.cel->revision(), layer.opacity});
  if (!area.empty()) {
    std::uint32_t* cells = m_grid->pixels().data();
    // The output starts at the area's first cell: top 2, left 3 and width 10 give cell 23.
    picture.render(area, cells + static_cast<std::ptrdiff_t>(area.top) * picture.width + area.left,
                   picture.width);
    m_grid->markChanged();
    m_lastDrawn = area;
  }
  return m_grid;
}

}  // namespace mosalint
