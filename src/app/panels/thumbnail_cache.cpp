/*
 * Keeps rendered pictures by key and tells from a list of grid ids, revisions and opacities
 * whether one is still current. lookUp returns at once with what is stored, stale or null, and
 * puts a missing or stale picture into m_pending. The single-shot timer then runs renderPending,
 * which samples the scheduled pictures, stores them and calls onRendered once, so that the owner
 * can look them up again.
 */
#include "app/panels/thumbnail_cache.h"

#include <utility>

#include "core/image/thumbnail.h"

namespace mosalint {

ThumbnailCache::ThumbnailCache(std::function<void()> onRendered)
    : m_onRendered(std::move(onRendered)) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(0);
  QObject::connect(&m_timer, &QTimer::timeout, [this] { renderPending(); });
}

ThumbnailCache::Sources ThumbnailCache::sourcesOf(const FramePicture& picture) {
  Sources sources;
  sources.reserve(picture.layers.size());
  for (const PictureLayer& layer : picture.layers)
    sources.push_back(Source{layer.cel->id(), layer.cel->revision(), layer.opacity});
  return sources;
}

QImage ThumbnailCache::lookUp(std::uint64_t key, const FramePicture& picture) {
  const auto found = m_entries.find(key);
  const bool upToDate = found != m_entries.end() && found->second.sources == sourcesOf(picture);
  if (!upToDate) {
    Pending pending{picture.width, picture.height, {}};
    for (const PictureLayer& layer : picture.layers)
      pending.layers.emplace_back(layer.cel, layer.opacity);
    // A newer picture of the same key replaces one scheduled before.
    m_pending.insert_or_assign(key, std::move(pending));
    // One shot serves everything scheduled before it fires, so a running timer is left alone.
    if (!m_timer.isActive()) m_timer.start();
  }
  return found == m_entries.end() ? QImage() : found->second.image;
}

QImage ThumbnailCache::lookUp(const std::shared_ptr<const PixelData>& grid) {
  if (!grid) return QImage();
  return lookUp(grid->id(), FramePicture::ofCel(grid, grid->width(), grid->height()));
}

void ThumbnailCache::prune(const std::function<bool(std::uint64_t)>& belongs) {
  std::erase_if(m_entries, [&](const auto& entry) { return !belongs(entry.first); });
  // Scheduled renders go too, or renderPending could put a dropped key back into m_entries.
  std::erase_if(m_pending, [&](const auto& entry) { return !belongs(entry.first); });
}

std::int64_t ThumbnailCache::revisionOf(std::uint64_t key) const {
  const auto found = m_entries.find(key);
  if (found == m_entries.end()) return -1;
  std::int64_t revision = 0;
  for (const Source& source : found->second.sources)
    revision += source.revision;
  return revision;
}

QImage ThumbnailCache::renderThumbImage(const FramePicture& picture) {
  const ThumbnailSize size = thumbnailSize(picture.width, picture.height);
  QImage image(size.width, size.height, QImage::Format_ARGB32);
  if (image.isNull()) return image;
  // Format_ARGB32 has the byte order of a little-endian ARGB value.
  sampleThumbnail(picture, size, reinterpret_cast<std::uint32_t*>(image.bits()),
                  image.bytesPerLine() / 4);
  return image;
}

QImage ThumbnailCache::renderThumbImage(const PixelData& grid) {
  const ThumbnailSize size = thumbnailSize(grid.width(), grid.height());
  QImage image(size.width, size.height, QImage::Format_ARGB32);
  if (image.isNull()) return image;
  // A pixel is four bytes, so bytesPerLine / 4 turns the row step from bytes into pixels.
  sampleThumbnail(grid, size, reinterpret_cast<std::uint32_t*>(image.bits()),
                  image.bytesPerLine() / 4);
  return image;
}

void ThumbnailCache::renderPending() {
  // The pending mark goes when a render starts, so a picture changed meanwhile is scheduled anew.
  const auto pending = std::exchange(m_pending, {});
  bool stored = false;
  for (const auto& [key, scheduled] : pending) {
    FramePicture picture{scheduled.width, scheduled.height, {}};
    // One missing grid drops the whole picture, as the layers that remain would show an incomplete
    // frame.
    bool gone = false;
    for (const auto& [weak, opacity] : scheduled.layers) {
      std::shared_ptr<const PixelData> grid = weak.lock();
      gone = gone || !grid;
      if (grid) picture.layers.push_back(PictureLayer{std::move(grid), opacity});
    }
    // A grid that went has left the document: whoever shows it asks again.
    if (gone) continue;
    // Read at the render, not at scheduling: a stroke made in between is in the sampled cells, so
    // its revision must be in the stored sources too, or the next lookUp would schedule the same
    // picture again.
    Sources sources = sourcesOf(picture);
    const auto found = m_entries.find(key);
    if (found != m_entries.end() && found->second.sources == sources) continue;
    QImage image = renderThumbImage(picture);
    ++m_renderCount;
    // Without memory for a picture the tile keeps the old one, and the next build asks again.
    if (image.isNull()) continue;
    m_entries[key] = Entry{std::move(image), std::move(sources)};
    stored = true;
  }
  // One call for the whole batch, after the loop, when all the new pictures can be looked up.
  if (stored && m_onRendered) m_onRendered();
}

}  // namespace mosalint
