/*
 * Checks how a document's frame list changes as frames are added, duplicated and removed, and when
 * such a call is refused. Refused calls return false and leave the list as it was. The tests grow
 * a small blank document, change it, then read back the names in order or look at a frame's cel. A
 * duplicate gets pixels of its own, while an existing cel keeps its address and id as its frame
 * moves within the list.
 */
#include "core/model/animation_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mosalint {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> names(const AnimationData& doc) {
  std::vector<std::string> result;
  for (const auto& frame : doc.frames())
    result.push_back(frame.name());
  return result;
}

// count must not exceed 40: addFrame refuses beyond that and the loop would not end. Below 1 the
// result still has one frame.
AnimationData withFrames(int count) {
  AnimationData doc = AnimationData::empty(4, 4);
  while (doc.frameCount() < count)
    doc.addFrame();
  return doc;
}

TEST(AnimationData, EmptyDocumentHasOneBlankFrame) {
  const AnimationData doc = AnimationData::empty(16, 16);
  EXPECT_EQ(doc.width(), 16);
  EXPECT_EQ(doc.height(), 16);
  EXPECT_EQ(doc.frameRate(), 8);
  ASSERT_EQ(doc.frameCount(), 1);
  EXPECT_EQ(doc.frame(0).name(), "Frame 1");
  const PixelData& grid = *doc.frame(0).cel(0);
  EXPECT_EQ(grid.width(), 16);
  EXPECT_EQ(grid.height(), 16);
  EXPECT_EQ(grid.revision(), 0);
  for (std::uint32_t cell : grid.pixels())
    EXPECT_EQ(cell, 0u);
}

TEST(AnimationData, AddFrameNamesByCountAndStopsAtForty) {
  AnimationData doc = withFrames(39);
  EXPECT_TRUE(doc.addFrame());
  EXPECT_EQ(doc.frameCount(), 40);
  EXPECT_EQ(doc.frame(39).name(), "Frame 40");
  EXPECT_EQ(doc.frame(39).cel(0)->width(), 4);

  const auto before = names(doc);
  EXPECT_FALSE(doc.addFrame());
  // Frame 0 is a valid source, so only the limit of 40 can cause this refusal.
  EXPECT_FALSE(doc.duplicateFrame(0));
  EXPECT_EQ(names(doc), before);
}

TEST(AnimationData, RemoveFrameRefusals) {
  AnimationData single = AnimationData::empty(2, 2);
  // A document keeps at least one frame, so even a valid index is refused here.
  EXPECT_FALSE(single.removeFrame(0));
  EXPECT_EQ(single.frameCount(), 1);

  AnimationData doc = withFrames(3);
  for (int index : {-1, 3, 100}) {
    EXPECT_FALSE(doc.removeFrame(index)) << index;
    EXPECT_FALSE(doc.duplicateFrame(index)) << index;
  }
  EXPECT_EQ(doc.frameCount(), 3);
}

TEST(AnimationData, NamesMayRepeatAfterRemoval) {
  AnimationData doc = withFrames(3);
  EXPECT_TRUE(doc.removeFrame(1));
  EXPECT_TRUE(doc.addFrame());
  // The number in a new name is the frame count after adding. Removing "Frame 2" leaves two
  // frames, so the next is again "Frame 3".
  EXPECT_THAT(names(doc), ElementsAre("Frame 1", "Frame 3", "Frame 3"));
}

TEST(AnimationData, DuplicateInsertsCopyAfterSource) {
  AnimationData doc = AnimationData::empty(2, 2);
  EXPECT_TRUE(doc.duplicateFrame(0));
  EXPECT_TRUE(doc.duplicateFrame(0));
  EXPECT_THAT(names(doc), ElementsAre("Frame 1", "Frame 1 (copy)", "Frame 1 (copy)"));
  EXPECT_TRUE(doc.duplicateFrame(2));
  EXPECT_EQ(doc.frame(3).name(), "Frame 1 (copy) (copy)");
}

TEST(AnimationData, DuplicatedFrameIsIndependent) {
  AnimationData doc = AnimationData::empty(2, 2);
  doc.frame(0).cel(0)->setPixel(0, 0, 0xFFFF0000u);
  ASSERT_TRUE(doc.duplicateFrame(0));
  PixelData& copy = *doc.frame(1).cel(0);
  // The copy starts at revision 0 although its source was painted before.
  EXPECT_EQ(copy.revision(), 0);
  EXPECT_EQ(copy.getPixel(0, 0), 0xFFFF0000u);
  copy.setPixel(1, 1, 0xFF00FF00u);
  EXPECT_EQ(doc.frame(0).cel(0)->getPixel(1, 1), 0u);
}

TEST(AnimationData, GridsKeepTheirIdentityWhileFramesMove) {
  AnimationData doc = withFrames(3);
  const PixelData* third = doc.frame(2).cel(0);
  const std::uint64_t thirdId = third->id();
  // This makes 33 frames, which leaves room under the limit of 40 for the duplicate below.
  for (int i = 0; i < 30; ++i)
    doc.addFrame();  // forces the frame list to reallocate
  ASSERT_TRUE(doc.duplicateFrame(0));
  EXPECT_EQ(doc.frame(3).cel(0), third);
  // The copy of frame 0 goes in at index 1 and pushes the third frame from 2 to 3. An id that is
  // not found would give -1.
  EXPECT_EQ(doc.findCel(thirdId).value_or(AnimationData::CelPlace{-1, 0}).frame, 3);
  ASSERT_TRUE(doc.removeFrame(0));
  EXPECT_EQ(doc.frame(2).cel(0), third);
  EXPECT_EQ(doc.findCel(thirdId).value_or(AnimationData::CelPlace{-1, 0}).frame, 2);
  ASSERT_TRUE(doc.removeFrame(2));
  // The frame is gone, so the lookup uses the id saved earlier and not the pointer.
  EXPECT_EQ(doc.findCel(thirdId).value_or(AnimationData::CelPlace{-1, 0}).frame, -1);
}

}  // namespace
}  // namespace mosalint
