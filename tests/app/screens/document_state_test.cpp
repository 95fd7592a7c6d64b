/*
 * Drives DocumentState without a window and checks which frame is current and what the undo
 * history holds as frames are added, removed and replaced. Each test builds its own document
 * through one helper, then selects a frame, captures it before a stroke and edits the current
 * frame's pixels. The order matters: a capture belongs to the frame that is current when it is
 * made, so selecting comes first.
 */
#include "app/screens/document_state.h"

#include <gtest/gtest.h>

namespace mosalint {
namespace {

DocumentState withFrames(int count) {
  DocumentState document;
  // Counts from 1 because a new document already has one frame: withFrames(3) adds two, for
  // indexes 0 to 2.
  for (int i = 1; i < count; ++i)
    document.addFrame();
  return document;
}

TEST(DocumentState, SelectingAFrameThatDoesNotExistChangesNothing) {
  DocumentState document = withFrames(3);
  ASSERT_TRUE(document.selectFrame(2));
  for (int bad : {-1, 3, 1000}) {
    EXPECT_FALSE(document.selectFrame(bad)) << bad;
    EXPECT_EQ(document.frameIndex(), 2);
  }
}

TEST(DocumentState, RemovingFramesKeepsTheFrameIndexOnAFrame) {
  DocumentState document = withFrames(3);
  document.selectFrame(2);
  ASSERT_TRUE(document.removeFrame(2));
  EXPECT_EQ(document.frameIndex(), 1);
  ASSERT_TRUE(document.removeFrame(0));
  EXPECT_EQ(document.frameIndex(), 0);
  EXPECT_FALSE(document.removeFrame(0)) << "the last frame stays";
  EXPECT_EQ(document.currentPixelData().width(), 16);
}

TEST(DocumentState, UndoFollowsItsFrameAndSkipsDeletedOnes) {
  DocumentState document = withFrames(2);
  document.selectFrame(1);
  document.captureBeforeStroke();
  document.currentPixelData().setPixel(1, 1, 0xFF000000u);
  document.selectFrame(0);
  document.captureBeforeStroke();
  document.currentPixelData().setPixel(2, 2, 0xFF000000u);

  ASSERT_TRUE(document.removeFrame(0));
  // The newest entry belonged to the deleted frame: it is passed over.
  ASSERT_TRUE(document.undo());
  // The old frame 1 became frame 0 when the first was removed, and its stroke is the one undone.
  EXPECT_EQ(document.frameIndex(), 0);
  EXPECT_EQ(document.currentPixelData().getPixel(1, 1), 0u);
  EXPECT_TRUE(document.hasUnsavedChanges());
  EXPECT_FALSE(document.undo());
}

TEST(DocumentState, ReplacingStartsAtFrameZeroWithAHistorySizedForTheNewDocument) {
  DocumentState document = withFrames(2);
  document.selectFrame(1);
  document.captureBeforeStroke();
  document.markChanged();
  document.replace(AnimationData::empty(2048, 2048));
  EXPECT_EQ(document.frameIndex(), 0);
  EXPECT_FALSE(document.history().canUndo());
  EXPECT_EQ(document.history().maxHistory(), UndoRedoManager::calculateMaxHistory(2048, 2048));
  EXPECT_FALSE(document.hasUnsavedChanges());
}

}  // namespace
}  // namespace mosalint
