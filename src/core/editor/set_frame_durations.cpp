#include "core/editor/set_frame_durations.h"

namespace mosalint {

bool SetFrameDurations::apply(Document& document) {
  if (m_durationMs && !AnimationData::isFrameDuration(*m_durationMs)) return false;
  AnimationData& animation = document.mutableAnimation();
  m_before.clear();
  for (const FrameKey key : m_frames) {
    const int index = animation.indexOfFrame(key);
    if (index < 0) continue;
    AnimationFrame& frame = animation.frame(index);
    if (frame.durationMs() == m_durationMs) continue;
    m_before.emplace_back(key, frame.durationMs());
    frame.setDurationMs(m_durationMs);
  }
  return !m_before.empty();
}

bool SetFrameDurations::undo(Document& document) {
  AnimationData& animation = document.mutableAnimation();
  bool restored = false;
  for (const auto& [key, durationMs] : m_before) {
    const int index = animation.indexOfFrame(key);
    if (index < 0) continue;
    animation.frame(index).setDurationMs(durationMs);
    restored = true;
  }
  return restored;
}

bool SetFrameDurations::redo(Document& document) {
  AnimationData& animation = document.mutableAnimation();
  bool changed = false;
  for (const auto& [key, before] : m_before) {
    const int index = animation.indexOfFrame(key);
    if (index < 0) continue;
    animation.frame(index).setDurationMs(m_durationMs);
    changed = true;
  }
  return changed;
}

std::optional<FrameKey> SetFrameDurations::frame() const {
  if (m_before.empty()) return std::nullopt;
  return m_before.front().first;
}

}  // namespace mosalint
