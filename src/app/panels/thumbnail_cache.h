#pragma once

#include <QImage>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "core/model/pixel_data.h"

namespace mosalint {

/// The frame strip's small pictures of the frame grids, at most 64 pixels on the longer side,
/// each remembered with the grid's id and the revision it was made from. Pictures are made after
/// the frame now being prepared has been drawn, never while the strip is built; each holds a copy
/// of the sampled cells, so undo exchanging a grid's cell buffer cannot change one.
class ThumbnailCache {
 public:
  /// onRendered runs after new pictures have been stored.
  explicit ThumbnailCache(std::function<void()> onRendered);

  /// The grid's picture, which may be out of date (the old one stays until the new one is
  /// ready), or null when there is none. A missing or out-of-date picture is scheduled, once
  /// until its render starts.
  QImage lookUp(const std::shared_ptr<const PixelData>& grid);

  /// Drops the pictures and scheduled renders of grids for which belongs gives false.
  void prune(const std::function<bool(std::uint64_t gridId)>& belongs);

  /// The grid's cells sampled by nearest neighbour into a Format_ARGB32 image.
  static QImage renderThumbImage(const PixelData& grid);

  int size() const { return static_cast<int>(m_entries.size()); }
  bool contains(std::uint64_t gridId) const { return m_entries.contains(gridId); }
  /// The revision the grid's picture was made from, or -1.
  std::int64_t revisionOf(std::uint64_t gridId) const;
  bool isScheduled(std::uint64_t gridId) const { return m_pending.contains(gridId); }
  /// Pictures made so far.
  int renderCount() const { return m_renderCount; }
  /// The zero-interval timer that makes the scheduled pictures; tests end it through its event.
  QTimer& timer() { return m_timer; }

 private:
  struct Entry {
    QImage image;
    std::int64_t revision = -1;
  };

  void renderPending();

  std::function<void()> m_onRendered;
  std::unordered_map<std::uint64_t, Entry> m_entries;
  std::map<std::uint64_t, std::weak_ptr<const PixelData>> m_pending;
  // A zero-interval timer fires after the posted repaints, that is after the frame is drawn.
  QTimer m_timer;
  int m_renderCount = 0;
};

}  // namespace mosalint
