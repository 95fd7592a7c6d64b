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

QImage ThumbnailCache::lookUp(const std::shared_ptr<const PixelData>& grid) {
  if (!grid) return QImage();
  const auto found = m_entries.find(grid->id());
  const bool upToDate = found != m_entries.end() && found->second.revision == grid->revision();
  if (!upToDate && m_pending.emplace(grid->id(), grid).second && !m_timer.isActive())
    m_timer.start();
  return found == m_entries.end() ? QImage() : found->second.image;
}

void ThumbnailCache::prune(const std::function<bool(std::uint64_t)>& belongs) {
  std::erase_if(m_entries, [&](const auto& entry) { return !belongs(entry.first); });
  std::erase_if(m_pending, [&](const auto& entry) { return !belongs(entry.first); });
}

std::int64_t ThumbnailCache::revisionOf(std::uint64_t gridId) const {
  const auto found = m_entries.find(gridId);
  return found == m_entries.end() ? -1 : found->second.revision;
}

QImage ThumbnailCache::renderThumbImage(const PixelData& grid) {
  const ThumbnailSize size = thumbnailSize(grid.width(), grid.height());
  QImage image(size.width, size.height, QImage::Format_ARGB32);
  if (image.isNull()) return image;
  // Format_ARGB32 has the byte order of a little-endian ARGB value.
  sampleThumbnail(grid, size, reinterpret_cast<std::uint32_t*>(image.bits()),
                  image.bytesPerLine() / 4);
  return image;
}

void ThumbnailCache::renderPending() {
  // The pending mark goes when a render starts, so a grid changed meanwhile is scheduled anew.
  const auto pending = std::exchange(m_pending, {});
  bool stored = false;
  for (const auto& [id, weak] : pending) {
    const std::shared_ptr<const PixelData> grid = weak.lock();
    if (!grid) continue;
    const auto found = m_entries.find(id);
    if (found != m_entries.end() && found->second.revision == grid->revision()) continue;
    QImage image = renderThumbImage(*grid);
    ++m_renderCount;
    // Without memory for a picture the tile keeps the old one, and the next build asks again.
    if (image.isNull()) continue;
    m_entries[id] = Entry{std::move(image), grid->revision()};
    stored = true;
  }
  if (stored && m_onRendered) m_onRendered();
}

}  // namespace mosalint
