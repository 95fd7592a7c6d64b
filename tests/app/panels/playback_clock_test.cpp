/*
 * Checks a clock that decides when playback asks for its next frame. follow() is told the playing
 * state, frame, rate and optional frame duration, and arms or stops a single-shot timer from them.
 * The tests read the timer's interval and the count of starts, and end the timer by hand, so
 * nothing waits in real time.
 */
#include "app/panels/playback_clock.h"

#include <gtest/gtest.h>

#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::endTimer;

// m_ticks is declared before the clock, so it is set up before the callback that counts in it
// exists and outlives the clock.
class PlaybackClockTest : public ::testing::Test {
 protected:
  int m_ticks = 0;
  PlaybackClock m_clock{[this] { ++m_ticks; }};
};

TEST_F(PlaybackClockTest, RunsOnlyWhilePlayingAndGivesEachNewFrameAFullInterval) {
  m_clock.follow(false, 0, 8);
  EXPECT_FALSE(m_clock.timer().isActive());
  EXPECT_EQ(m_clock.starts(), 0);

  m_clock.follow(true, 0, 8);
  ASSERT_TRUE(m_clock.timer().isActive());
  EXPECT_TRUE(m_clock.timer().isSingleShot());
  EXPECT_EQ(m_clock.timer().interval(), 125);
  EXPECT_EQ(m_clock.starts(), 1);

  // A new rate alone keeps the interval that runs; the next frame gets the new one.
  m_clock.follow(true, 0, 12);
  EXPECT_EQ(m_clock.starts(), 1);
  EXPECT_EQ(m_clock.timer().interval(), 125);
  // A new frame while playing restarts the timer with the current rate: 1000 / 12 gives 83 whole
  // milliseconds.
  m_clock.follow(true, 1, 12);
  EXPECT_EQ(m_clock.starts(), 2);
  EXPECT_EQ(m_clock.timer().interval(), 83);

  m_clock.follow(false, 1, 12);
  EXPECT_FALSE(m_clock.timer().isActive());
  m_clock.follow(false, 2, 12);
  EXPECT_FALSE(m_clock.timer().isActive()) << "a frame chosen while paused arms nothing";
}

TEST_F(PlaybackClockTest, ATickAsksForTheNextFrameAndWaitsAgain) {
  m_clock.follow(true, 0, 8);
  endTimer(m_clock.timer());
  EXPECT_EQ(m_ticks, 1);
  EXPECT_TRUE(m_clock.timer().isActive());
  // The second start comes from the tick itself; follow() was not called again and the frame is
  // still 0.
  EXPECT_EQ(m_clock.starts(), 2);
}

TEST_F(PlaybackClockTest, AFramesOwnDurationReplacesTheRatesInterval) {
  struct Case {
    int rate;
    std::optional<int> durationMs;
    int intervalMs;
  };
  for (const Case& c : {Case{8, std::nullopt, 125}, Case{8, 40, 40}, Case{8, 125, 125},
                        Case{0, 65535, 65535}, Case{60, 1, 1}}) {
    // Pausing first makes the next call a fresh start. Frame 0 again while playing would keep the
    // interval already running.
    m_clock.follow(false, 0, c.rate);
    // A frame's own duration is not held to the rate's limits: 1 ms and 65535 ms pass unchanged.
    m_clock.follow(true, 0, c.rate, c.durationMs);
    EXPECT_EQ(m_clock.timer().interval(), c.intervalMs) << c.durationMs.value_or(-1);
  }
  // The next frame's own duration, or the rate's interval for one without.
  m_clock.follow(true, 1, 8, 300);
  EXPECT_EQ(m_clock.timer().interval(), 300);
  m_clock.follow(true, 2, 8);
  EXPECT_EQ(m_clock.timer().interval(), 125);
}

TEST_F(PlaybackClockTest, StoredRatesOutsideOneToThirtyPlayClamped) {
  struct Case {
    int rate, intervalMs;
  };
  // Rates are clamped before dividing: 0 and -5 count as 1, giving 1000 ms, and 60 counts as 30,
  // giving 33.
  for (const Case& c : {Case{0, 1000}, Case{-5, 1000}, Case{1, 1000}, Case{30, 33}, Case{60, 33}}) {
    m_clock.follow(false, 0, c.rate);
    m_clock.follow(true, 0, c.rate);
    EXPECT_EQ(m_clock.timer().interval(), c.intervalMs) << c.rate;
  }
}

}  // namespace
}  // namespace mosalint
