// Setting frames' own durations through the document's one edit path: one history entry for
// every frame it changes, taken back and made again whole.
#include "core/editor/set_frame_durations.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/editor/document_state.h"
#include "core/editor/frame_commands.h"

namespace mosalint {
namespace {

// An empty entry stands for a frame with no duration of its own. The list follows frame order, so
// tests compare by position.
std::vector<std::optional<int>> durations(const DocumentState& state) {
  std::vector<std::optional<int>> result;
  for (const AnimationFrame& frame : state.animation().frames())
    result.push_back(frame.durationMs());
  return result;
}

// SetFrameDurations takes these ids rather than positions. They are read from the state under test
// because the ids belong to its frames.
std::vector<FrameKey> keys(const DocumentState& state) {
  std::vector<FrameKey> result;
  for (const AnimationFrame& frame : state.animation().frames())
    result.push_back(frame.id());
  return result;
}

// Three frames; the second is shown for 500 ms.
DocumentState threeFrames() {
  // A new state already holds one frame, so two additions make three.
  DocumentState state;
  state.apply(std::make_unique<AddFrame>());
  state.apply(std::make_unique<AddFrame>());
  state.apply(std::make_unique<SetFrameDurations>(std::vector{keys(state)[1]}, 500));
  // The setup entries stay in the undo history after this. That is why the tests compare undoCount
  // with a count taken beforehand, while hasUnsavedChanges starts out false.
  state.markSaved();
  return state;
}

bool setDurations(DocumentState& state, std::vector<FrameKey> frames, std::optional<int> ms) {
  return state.apply(std::make_unique<SetFrameDurations>(std::move(frames), ms));
}

TEST(SetFrameDurations, AllFramesChangeInOneEntryThatUndoAndRedoTakeWhole) {
  DocumentState state = threeFrames();
  const int entries = state.history().undoCount();
  ASSERT_TRUE(setDurations(state, keys(state), 80));
  EXPECT_EQ(durations(state), (std::vector<std::optional<int>>{80, 80, 80}));
  EXPECT_EQ(state.history().undoCount(), entries + 1);
  EXPECT_TRUE(state.hasUnsavedChanges());
  ASSERT_TRUE(state.undo());
  // The old values differ from frame to frame, so the entry has to remember one for each frame; a
  // single old value could not bring back this mix.
  EXPECT_EQ(durations(state), (std::vector<std::optional<int>>{std::nullopt, 500, std::nullopt}));
  ASSERT_TRUE(state.redo());
  EXPECT_EQ(durations(state), (std::vector<std::optional<int>>{80, 80, 80}));
}

TEST(SetFrameDurations, BackToTheFrameRateAndItsUndo) {
  DocumentState state = threeFrames();
  ASSERT_TRUE(setDurations(state, {keys(state)[1]}, std::nullopt));
  EXPECT_EQ(durations(state), (std::vector<std::optional<int>>(3, std::nullopt)));
  ASSERT_TRUE(state.undo());
  EXPECT_EQ(durations(state)[1], 500);
  EXPECT_EQ(state.frameIndex(), 1) << "undo shows the frame it changed";
}

TEST(SetFrameDurations, RefusalsChangeNothingAndRecordNothing) {
  struct Case {
    const char* label;
    std::optional<int> durationMs;
    bool allFrames;
  };
  // The first case is within range but leaves the second frame at the 500 it already has, so there
  // is nothing to record.
  const Case cases[] = {
      {"the duration it has", 500, false},
      {"zero", 0, true},
      {"beyond 65535", 65536, true},
      {"negative", -1, true},
  };
  for (const Case& c : cases) {
    // A fresh state per case keeps one case's outcome from reaching the next.
    DocumentState state = threeFrames();
    const int entries = state.history().undoCount();
    const std::vector<FrameKey> frames =
        c.allFrames ? keys(state) : std::vector<FrameKey>{keys(state)[1]};
    EXPECT_FALSE(setDurations(state, frames, c.durationMs)) << c.label;
    EXPECT_EQ(durations(state), (std::vector<std::optional<int>>{std::nullopt, 500, std::nullopt}))
        << c.label;
    EXPECT_EQ(state.history().undoCount(), entries) << c.label;
    EXPECT_FALSE(state.hasUnsavedChanges()) << c.label;
  }
  DocumentState state = threeFrames();
  EXPECT_FALSE(setDurations(state, {FrameKey{0}}, 100)) << "no such frame";
}

TEST(SetFrameDurations, UndoSkipsFramesDeletedSince) {
  DocumentState state = threeFrames();
  ASSERT_TRUE(setDurations(state, keys(state), 90));
  // The frame that had 500 goes. The undo below then reaches the durations entry, not the
  // deletion: two frames remain, and both go from 90 back to none.
  ASSERT_TRUE(state.apply(std::make_unique<DeleteFrame>(1)));
  ASSERT_TRUE(state.undo());
  EXPECT_EQ(durations(state), (std::vector<std::optional<int>>{std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace mosalint
