// Changing the tags through the document's one edit path: one history entry each, and undo and
// redo that follow the frames the tags' ends are on.
#include "core/editor/change_tags.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/editor/document_state.h"
#include "core/editor/frame_commands.h"

namespace mosalint {
namespace {

DocumentState fourFrames() {
  DocumentState state;
  for (int i = 0; i < 3; ++i)
    state.apply(std::make_unique<AddFrame>());
  state.markSaved();
  return state;
}

bool setTags(DocumentState& state, std::vector<FrameTag> tags) {
  return state.apply(std::make_unique<ChangeTags>(std::move(tags)));
}

TEST(ChangeTags, AddRenameAndRemoveAreOneEntryEachAndUndoBackToTheStart) {
  DocumentState state = fourFrames();
  const FrameTag walk{"Walk", 1, 2, TagDirection::Forward, 0xFF112233u};
  FrameTag renamed = walk;
  renamed.name = "Run";
  const std::vector<std::vector<FrameTag>> steps = {{walk}, {renamed}, {}};
  for (const std::vector<FrameTag>& tags : steps) {
    const int entries = state.history().undoCount();
    ASSERT_TRUE(setTags(state, tags));
    EXPECT_EQ(state.animation().tags(), tags);
    EXPECT_EQ(state.history().undoCount(), entries + 1);
  }
  EXPECT_TRUE(state.hasUnsavedChanges());
  for (auto step = steps.rbegin() + 1; step != steps.rend(); ++step) {
    ASSERT_TRUE(state.undo());
    EXPECT_EQ(state.animation().tags(), *step);
  }
  ASSERT_TRUE(state.undo());
  EXPECT_TRUE(state.animation().tags().empty());
  ASSERT_TRUE(state.redo());
  EXPECT_EQ(state.animation().tags(), std::vector<FrameTag>{walk});
}

TEST(ChangeTags, RefusalsRecordNothing) {
  DocumentState state = fourFrames();
  const int entries = state.history().undoCount();
  EXPECT_FALSE(setTags(state, {})) << "no change";
  EXPECT_FALSE(setTags(state, {FrameTag{"x", 2, 4}})) << "past the last frame";
  EXPECT_FALSE(setTags(state, {FrameTag{"x", 2, 1}})) << "from after to";
  EXPECT_EQ(state.history().undoCount(), entries);
  EXPECT_FALSE(state.hasUnsavedChanges());
}

TEST(ChangeTags, UndoPutsTheTagOnItsFramesWhereverTheyAreNow) {
  DocumentState state = fourFrames();
  ASSERT_TRUE(setTags(state, {FrameTag{"a", 2, 3}}));
  ASSERT_TRUE(setTags(state, {}));
  // The first frame goes: the tag's frames are now 1 and 2.
  ASSERT_TRUE(state.apply(std::make_unique<DeleteFrame>(0)));
  ASSERT_TRUE(state.undo());
  ASSERT_EQ(state.animation().tags().size(), 1u);
  EXPECT_EQ(state.animation().tags()[0].from, 1);
  EXPECT_EQ(state.animation().tags()[0].to, 2);
  // One of its frames goes: the entry that would bring it back is dropped.
  ASSERT_TRUE(state.apply(std::make_unique<DeleteFrame>(2)));
  EXPECT_EQ(state.animation().tags()[0].to, 1);
  EXPECT_TRUE(state.redo()) << "taking the tag away needs no frame";
  EXPECT_TRUE(state.animation().tags().empty());
  // The entry is dropped; the one before it (the tag's creation) then has nothing to take away.
  state.undo();
  EXPECT_TRUE(state.animation().tags().empty());
  EXPECT_FALSE(state.history().canUndo());
}

}  // namespace
}  // namespace mosalint
