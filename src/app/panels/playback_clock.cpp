/*
 * Arms a one-shot timer for the shown frame and hands each timeout to a callback; follow starts
 * it, stops it, or restarts it when the frame index changed.
 */
#include "app/panels/playback_clock.h"

#include "core/model/animation_data.h"

namespace mosalint {

PlaybackClock::PlaybackClock(std::function<void()> onTick) : m_onTick(std::move(onTick)) {
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

void PlaybackClock::follow(bool playing, int frameIndex, int frameRate,
                           std::optional<int> durationMs) {
  const bool frameChanged = frameIndex != m_frameIndex;
  m_playing = playing;
  m_frameIndex = frameIndex;
  m_frameRate = frameRate;
  m_durationMs = durationMs;
  if (m_playing && !m_timer.isActive()) {
    schedule();
  } else if (!m_playing && m_timer.isActive()) {
    m_timer.stop();
  }
  if (frameChanged) schedule();
}

void PlaybackClock::schedule() {
  if (!m_playing) return;
  m_timer.start(m_durationMs.value_or(AnimationData::frameIntervalMs(m_frameRate)));
  ++m_starts;
}

void PlaybackClock::tick() {
  if (!m_playing) return;
  if (m_onTick) m_onTick();
  // The one-shot timer has run out, so it is armed again even if the callback moved to no new
  // frame; if the callback stopped playback, schedule does nothing.
  schedule();
}

}  // namespace mosalint
