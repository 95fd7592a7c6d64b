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
