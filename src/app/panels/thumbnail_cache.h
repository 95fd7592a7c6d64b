#pragma once

#include <QImage>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/image/frame_picture.h"
#include "core/model/pixel_data.h"

namespace mosalint {

/// Small pictures of frames (or of single cels), at most 64 pixels on the longer side, each
/// remembered under a key (the identity of what it shows: a plain picture's grid, a frame of
/// several layers) with the grids and revisions it was made from. Pictures are made after the
/// frame now being prepared has been drawn, never while a panel is built; each holds a copy of
/// the sampled cells, so undo exchanging a grid's cell buffer cannot change one.
class ThumbnailCache {
 public:
  /// onRendered runs after new pictures have been stored.
  explicit ThumbnailCache(std::function<void()> onRendered);

  /// The picture kept under key, which may be out of date (the old one stays until the new one
  /// is ready), or null when there is none. A missing or out-of-date picture is scheduled, once
  /// until its render starts.
  QImage lookUp(std::uint64_t key, const FramePicture& picture);
  /// The same for one grid on its own, kept under its id.
  QImage lookUp(const std::shared_ptr<const PixelData>& grid);

  /// Drops the pictures and scheduled renders whose key belongs answers false for.
  void prune(const std::function<bool(std::uint64_t key)>& belongs);

  /// The picture sampled by nearest neighbour into a Format_ARGB32 image.
  static QImage renderThumbImage(const FramePicture& picture);
  static QImage renderThumbImage(const PixelData& grid);

  int size() const { return static_cast<int>(m_entries.size()); }
  bool contains(std::uint64_t key) const { return m_entries.contains(key); }
  /// The revision the picture kept under key was made from (the sum of its grids'), or -1.
  std::int64_t revisionOf(std::uint64_t key) const;
  bool isScheduled(std::uint64_t key) const { return m_pending.contains(key); }
  /// Pictures made so far.
  int renderCount() const { return m_renderCount; }
  /// The zero-interval timer that makes the scheduled pictures; tests end it through its event.
  QTimer& timer() { return m_timer; }

 private:
  // What a picture was made from: each grid's id and revision and its opacity.
  struct Source {
    std::uint64_t gridId;
    std::int64_t revision;
    double opacity;
    friend bool operator==(const Source&, const Source&) = default;
  };
  using Sources = std::vector<Source>;
  struct Entry {
    QImage image;
    Sources sources;
  };
  // A scheduled picture; its grids are held only weakly, so a scheduled render keeps no grid.
  struct Pending {
    int width;
    int height;
    std::vector<std::pair<std::weak_ptr<const PixelData>, double>> layers;
  };

  static Sources sourcesOf(const FramePicture& picture);
  void renderPending();

  std::function<void()> m_onRendered;
  std::unordered_map<std::uint64_t, Entry> m_entries;
  std::map<std::uint64_t, Pending> m_pending;
  // A zero-interval timer fires after the posted repaints, that is after the frame is drawn.
  QTimer m_timer;
  int m_renderCount = 0;
};

}  // namespace mosalint
