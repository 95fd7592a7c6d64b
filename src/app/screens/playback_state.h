#pragma once

#include <QImage>
#include <map>

namespace mosalint {

/// Whether the frames are being played or pre-rendered for playback, and the pre-rendered
/// frame images playback shows.
class PlaybackState {
 public:
  bool isPlaying() const { return m_isPlaying; }
  bool isPreCaching() const { return m_isPreCaching; }
  /// Playing or preparing to: the canvas takes no cell input and the strip shows "Pause".
  bool isActive() const { return m_isPlaying || m_isPreCaching; }

  /// Frames are being pre-rendered before playback.
  void startPreCaching() {
    m_isPreCaching = true;
    m_isPlaying = false;
  }
  /// Playback runs with the pre-rendered images of the frames.
  void startPlaying(std::map<int, QImage> images) {
    m_images = std::move(images);
    m_isPreCaching = false;
    m_isPlaying = true;
  }
  /// Neither playing nor pre-rendering; the images are released.
  void stop() {
    m_isPlaying = false;
    m_isPreCaching = false;
    m_images.clear();
  }

  /// The pre-rendered image of a frame while playing; null when there is none.
  QImage imageFor(int frameIndex) const {
    if (!m_isPlaying) return QImage();
    const auto found = m_images.find(frameIndex);
    return found == m_images.end() ? QImage() : found->second;
  }

 private:
  bool m_isPlaying = false;
  bool m_isPreCaching = false;
  std::map<int, QImage> m_images;
};

}  // namespace mosalint
