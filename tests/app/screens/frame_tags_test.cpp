// Tags through the editor, driven by clicks and keys on the real widgets: a Shift+click selects
// frames, "New Tag" covers them with a coloured band, "Rename Tag" and "Delete Tag" act on the
// current frame's tag; each is one history entry.
#include <gtest/gtest.h>

#include <QTest>

#include "app/dialogs/rename_layer_dialog.h"
#include "app/panels/frame_panel.h"
#include "app/panels/frame_tile.h"
#include "app/panels/top_bar.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/text_field.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::settle;

class FrameTagsTest : public testing::EditorHarness {
 protected:
  // Each test gets a fresh fixture, and so starts with four frames and no tags.
  FrameTagsTest() { useDocument(testing::DocumentBuilder(4, 4).blankFrames(4).animation()); }

  // Refers into the current document, so the tests call it again after each edit or undo and keep
  // no reference across one.
  const std::vector<FrameTag>& tags() const { return state().document().animation().tags(); }
  int undoCount() const { return state().document().history().undoCount(); }
  FrameTile* tile(int index) const { return m_screen.framePanel()->tile(index); }
  void tapTile(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The point is in the tile's own coordinates. A plain click makes the frame current; with
    // Shift it marks the range from the current frame to this one.
    QTest::mouseClick(tile(index), Qt::LeftButton, modifiers, QPoint(40, 50));
    settle();
  }
  // The tiles in the Shift+click range, and those with a tag's band, as frame indexes.
  std::vector<int> tilesInRange() const {
    std::vector<int> shown;
    // The 4 is the number of frames the constructor makes. tile(i) is used without a null check,
    // so a test that removes frames cannot use this.
    for (int i = 0; i < 4; ++i)
      if (tile(i)->input().inRange) shown.push_back(i);
    return shown;
  }
  std::vector<int> tilesWithBand() const {
    std::vector<int> shown;
    // A frame without a tag has an invalid colour on its tile, which is how a missing band is
    // told.
    for (int i = 0; i < 4; ++i)
      if (tile(i)->input().tagColor.isValid()) shown.push_back(i);
    return shown;
  }

  bool choose(const QString& label) { return chooseFromMoreMenu(label); }
};

TEST_F(FrameTagsTest, AShiftClickRangeBecomesATagThatIsRenamedAndDeletedOneEntryEach) {
  tapTile(1);
  tapTile(3, Qt::ShiftModifier);
  EXPECT_EQ(state().document().frameIndex(), 1) << "the range leaves the current frame";
  EXPECT_EQ(tilesInRange(), (std::vector<int>{1, 2, 3}));

  // A running count: each ++entries below allows exactly one more entry for the step just taken.
  int entries = undoCount();
  ASSERT_TRUE(choose("New Tag"));
  ASSERT_EQ(tags().size(), 1u);
  EXPECT_EQ(tags()[0].name, "Tag 1");
  EXPECT_EQ(tags()[0].from, 1);
  EXPECT_EQ(tags()[0].to, 3);
  EXPECT_EQ(undoCount(), ++entries);
  // Making the tag uses up the range, so its marks go as the band appears on the same tiles.
  EXPECT_TRUE(tilesInRange().empty());
  EXPECT_EQ(tilesWithBand(), (std::vector<int>{1, 2, 3}));
  // fromRgb() ignores the alpha of the stored colour, so the tile's colour is compared as an
  // opaque one.
  EXPECT_EQ(tile(2)->input().tagColor, QColor::fromRgb(tags()[0].color));
  EXPECT_EQ(tile(2)->toolTip(), "Tag 1");

  // Frame 2 lies inside the tag, neither its first frame nor its last; being covered is enough for
  // the entries to act on it.
  tapTile(2);
  ASSERT_TRUE(choose("Rename Tag"));
  auto* dialog = openDialog<RenameLayerDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameField()->text(), "Tag 1");
  // Nothing is cleared first: the name ends up as "Walk" and not "Tag 1Walk", so typing has to
  // replace the old text.
  QTest::keyClicks(dialog->nameField()->edit(), "Walk");
  QTest::keyClick(dialog->nameField()->edit(), Qt::Key_Return);
  settle();
  EXPECT_EQ(tags()[0].name, "Walk");
  EXPECT_EQ(tile(1)->toolTip(), "Walk");
  EXPECT_EQ(undoCount(), ++entries);

  ASSERT_TRUE(choose("Delete Tag"));
  EXPECT_TRUE(tags().empty());
  EXPECT_TRUE(tilesWithBand().empty());
  EXPECT_EQ(undoCount(), ++entries);

  // Undo runs backwards through the three entries: the deleted tag returns under its new name,
  // then gets its old name, then is gone.
  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  ASSERT_EQ(tags().size(), 1u);
  EXPECT_EQ(tags()[0].name, "Walk");
  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(tags()[0].name, "Tag 1");
  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_TRUE(tags().empty());
}

TEST_F(FrameTagsTest, WithoutARangeANewTagCoversTheCurrentFrameAndATapEndsTheRange) {
  tapTile(0);
  tapTile(2, Qt::ShiftModifier);
  ASSERT_EQ(tilesInRange(), (std::vector<int>{0, 1, 2}));
  // A plain tap on a frame outside the range drops it and makes frame 3 current, so the new tag
  // runs from 3 to 3 and not from 0 to 2.
  tapTile(3);
  EXPECT_TRUE(tilesInRange().empty());
  ASSERT_TRUE(choose("New Tag"));
  ASSERT_EQ(tags().size(), 1u);
  EXPECT_EQ(tags()[0].from, 3);
  EXPECT_EQ(tags()[0].to, 3);
  // A second tag takes the next name and another colour.
  tapTile(0);
  ASSERT_TRUE(choose("New Tag"));
  ASSERT_EQ(tags().size(), 2u);
  EXPECT_EQ(tags()[1].name, "Tag 2");
  EXPECT_NE(tags()[1].color, tags()[0].color);
}

TEST_F(FrameTagsTest, RenameAndDeleteNeedATagOnTheCurrentFrame) {
  tapTile(0);
  // choose() gives false when the entry cannot be chosen. Frame 0 has no tag yet, so neither entry
  // may act or open the dialog.
  EXPECT_FALSE(choose("Rename Tag"));
  EXPECT_FALSE(choose("Delete Tag"));
  EXPECT_EQ(openDialog<RenameLayerDialog>(), nullptr);
  ASSERT_TRUE(choose("New Tag"));
  // The new tag covers frame 0 only, so from frame 1 "Delete Tag" is refused and the tag stays.
  tapTile(1);
  EXPECT_FALSE(choose("Delete Tag"));
  EXPECT_EQ(tags().size(), 1u);
}

}  // namespace
}  // namespace mosalint
