/*
 * Sets one duration on a list of frames and restores what each had. apply fills m_before with the
 * frames it really changed; undo and redo walk that list through put, which differs only in the
 * value it writes. Frames are looked up by key each time, so moved frames are still found and
 * missing ones are skipped.
 */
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
    // A key listed twice is recorded once: by its second turn the frame already has the new
    // duration.
    if (frame.durationMs() == m_durationMs) continue;
    m_before.emplace_back(key, frame.durationMs());
    frame.setDurationMs(m_durationMs);
  }
  return !m_before.empty();
}

bool SetFrameDurations::undo(Document& document) {
  return put(document, [](const std::optional<int>& before) { return before; });
}

bool SetFrameDurations::redo(Document& document) {
  return put(document, [this](const std::optional<int>&) { return m_durationMs; });
}

bool SetFrameDurations::put(
    Document& document,
    const std::function<std::optional<int>(const std::optional<int>& before)>& durationOf) {
  AnimationData& animation = document.mutableAnimation();
  bool changed = false;
  for (const auto& [key, before] : m_before) {
    const int index = animation.indexOfFrame(key);
    if (index < 0) continue;
    animation.frame(index).setDurationMs(durationOf(before));
    changed = true;
  }
  return changed;
}

std::optional<FrameKey> SetFrameDurations::frame() const {
  if (m_before.empty()) return std::nullopt;
  return m_before.front().first;
}

}  // namespace mosalint
