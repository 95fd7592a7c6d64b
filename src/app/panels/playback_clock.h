#pragma once

#include <QTimer>
#include <functional>
#include <optional>

namespace mosalint {

/// The frame timer of playback: a one-shot timer that, while the frames play, fires once the
/// shown frame's interval (its own duration, else the rate's) is over and asks for the next
/// frame. Every change of the frame shown,
/// by a tick or a tap, gives the new frame a full interval; a change of the rate alone keeps the
/// interval that runs.
class PlaybackClock {
 public:
  /// onTick asks for the frame after the one shown.
  explicit PlaybackClock(std::function<void()> onTick);

  /// What playback is now: whether the frames play, the frame shown, the stored frame rate
  /// (played clamped to 1..30) and the shown frame's own duration in milliseconds, if it has one.
  void follow(bool playing, int frameIndex, int frameRate,
              std::optional<int> durationMs = std::nullopt);

  QTimer& timer() { return m_timer; }
  /// How often the timer has been armed.
  int starts() const { return m_starts; }

 private:
  void schedule();
  void tick();

  std::function<void()> m_onTick;
  QTimer m_timer;
  bool m_playing = false;
  int m_frameIndex = 0;
  int m_frameRate = 0;
  std::optional<int> m_durationMs;
  int m_starts = 0;
};

}  // namespace mosalint
