#pragma once

#include <QImage>
#include <map>
#include <optional>

#include "core/model/frame_tag.h"

namespace mosalint {

/// Whether the frames are being played or pre-rendered for playback, how far the pre-render has
/// come, and the pre-rendered frame images playback shows. Images are held only while
/// pre-rendering or playing; every way out of those states releases them.
class PlaybackState {
 public:
  bool isPlaying() const { return m_isPlaying; }
  bool isPreCaching() const { return m_isPreCaching; }
  /// Playing or preparing to: the canvas takes no cell input and the strip shows "Pause".
  bool isActive() const { return m_isPlaying || m_isPreCaching; }
  /// Share of the frames pre-rendered so far, 0 to 1.
  double preCacheProgress() const { return m_preCacheProgress; }
  /// A stop has asked the running pre-render to end at its next check.
  bool cancelRequested() const { return m_cancelPreCache; }

  /// Begins pre-rendering with nothing done yet; false and no change while pre-rendering (also
  /// while a cancelled one winds down) or playing.
  bool startPreCaching() {
    if (isActive()) return false;
    m_isPreCaching = true;
    m_isPlaying = false;
    m_preCacheProgress = 0;
    m_cancelPreCache = false;
    return true;
  }

  /// Stores the pre-rendered image of a frame, replacing one stored before, and the share done.
  /// Refused (the image is released) unless a pre-render runs and no stop asked it to end.
  bool storeImage(int frameIndex, QImage image, double progress) {
    if (!m_isPreCaching || m_cancelPreCache) return false;
    m_images[frameIndex] = std::move(image);
    m_preCacheProgress = progress;
    return true;
  }

  /// The pre-render has finished: playback runs with the stored images. False and no change
  /// unless a pre-render runs and no stop asked it to end.
  bool startPlaying() {
    if (!m_isPreCaching || m_cancelPreCache) return false;
    m_isPreCaching = false;
    m_isPlaying = true;
    return true;
  }

  /// "Loop Tag" is on: playback started on a frame inside a tag goes round that tag alone.
  bool loopsTag() const { return m_loopsTag; }
  void setLoopsTag(bool loops) { m_loopsTag = loops; }
  /// The tag playback goes round; none for every frame.
  const std::optional<FrameTag>& playedTag() const { return m_playedTag; }
  void setPlayedTag(std::optional<FrameTag> tag) { m_playedTag = std::move(tag); }

  /// Playback stops and the images are released. A running pre-render is asked to end at its
  /// next check and stays on until then, so a new start cannot overlap it.
  void stop() {
    if (m_isPreCaching) m_cancelPreCache = true;
    m_isPlaying = false;
    m_playedTag.reset();
    disposeImages();
  }

  /// The pre-render has ended without playing (cancelled or failed); nothing it made is kept.
  void endPreCaching() {
    m_isPreCaching = false;
    m_isPlaying = false;
    m_playedTag.reset();
    disposeImages();
  }

  /// Releases every pre-rendered image.
  void disposeImages() { m_images.clear(); }

  /// The pre-rendered image of a frame while playing; null when there is none (a frame added
  /// during playback), so the canvas shows the live grid.
  QImage imageFor(int frameIndex) const {
    if (!m_isPlaying) return QImage();
    const auto found = m_images.find(frameIndex);
    return found == m_images.end() ? QImage() : found->second;
  }
  int imageCount() const { return static_cast<int>(m_images.size()); }
  /// The bytes the held images take.
  qsizetype imageBytes() const {
    qsizetype bytes = 0;
    for (const auto& [index, image] : m_images)
      bytes += image.sizeInBytes();
    return bytes;
  }

 private:
  bool m_isPlaying = false;
  bool m_isPreCaching = false;
  double m_preCacheProgress = 0;
  bool m_cancelPreCache = false;
  std::map<int, QImage> m_images;
  bool m_loopsTag = false;
  std::optional<FrameTag> m_playedTag;
};

}  // namespace mosalint
