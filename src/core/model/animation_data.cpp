#include "core/model/animation_data.h"

#include <algorithm>
#include <string>

namespace mosalint {

int AnimationData::frameIntervalMs(int frameRate) {
  return 1000 / std::clamp(frameRate, kMinPlaybackRate, kMaxPlaybackRate);
}

AnimationData::AnimationData(int width, int height, int frameRate,
                             std::vector<AnimationFrame> frames)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_frameRate(frameRate),
      m_frames(std::move(frames)) {
  if (m_frames.empty()) {
    m_frames.emplace_back(kFirstFrameName, PixelData(m_width, m_height));
  }
}

AnimationData AnimationData::empty(int width, int height) {
  return AnimationData(width, height, kDefaultFrameRate, {});
}

int AnimationData::indexOfGrid(std::uint64_t gridId) const {
  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    if (m_frames[i].pixelData().id() == gridId) return static_cast<int>(i);
  }
  return -1;
}

bool AnimationData::addFrame() {
  const int count = frameCount();
  if (count >= kMaxFrames) return false;
  m_frames.emplace_back(kFrameNamePrefix + std::to_string(count + 1), PixelData(m_width, m_height));
  return true;
}

bool AnimationData::removeFrame(int index) {
  if (frameCount() < 2 || index < 0 || index >= frameCount()) return false;
  m_frames.erase(m_frames.begin() + index);
  return true;
}

bool AnimationData::duplicateFrame(int index) {
  if (frameCount() >= kMaxFrames || index < 0 || index >= frameCount()) return false;
  AnimationFrame copy = m_frames[static_cast<std::size_t>(index)].clone();
  copy.setName(copy.name() + kCopySuffix);
  m_frames.insert(m_frames.begin() + index + 1, std::move(copy));
  return true;
}

}  // namespace mosalint
