// The palette's edits and Replace Color through the document's history: each is one entry,
// marks the work unsaved and is taken back whole.
#include "core/editor/palette_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "core/editor/document_state.h"
#include "core/editor/frame_commands.h"
#include "core/editor/layer_commands.h"
#include "core/editor/replace_color.h"
#include "core/model/default_colors.h"
#include "core/palette/palette_edits.h"
#include "core/tools/pencil_tool.h"
#include "support/document_builder.h"

namespace mosalint {
namespace {

using Colors = std::vector<std::uint32_t>;
using testing::DocumentBuilder;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;

const Colors kDefault(kDefaultPalette.begin(), kDefaultPalette.end());

// Replacing the document leaves an empty history and no unsaved changes, which the tests below
// count from.
DocumentState stateOf(const DocumentBuilder& builder) {
  DocumentState state;
  state.replace(builder.document());
  return state;
}

// One case for the suite below. The edit returns a new list and leaves the old one alone, so the
// test still has both to compare after undo and redo.
struct PaletteEdit {
  const char* name;
  Colors before;
  std::function<Colors(const Colors&)> edit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PaletteEdit. With it, failures show the case's name and not the raw bytes of the struct.
void PrintTo(const PaletteEdit& edit, std::ostream* out) {
  *out << edit.name;
}

class PaletteEdits : public ::testing::TestWithParam<PaletteEdit> {};

TEST_P(PaletteEdits, AreOneHistoryEntryThatUndoAndRedoTakeBackWhole) {
  const PaletteEdit& edit = GetParam();
  DocumentState state = stateOf(DocumentBuilder(4, 4).frame().palette(edit.before));
  const Colors after = edit.edit(edit.before);
  // A case whose edit changes nothing would be refused by SetPalette, so it is stopped here, where
  // the cause is plain.
  ASSERT_NE(after, edit.before);
  // The revision has to differ after the edit, since that is how a reader can tell that the
  // colours changed without comparing the lists.
  const std::uint64_t colorsRevision = state.document().colorsRevision();

  ASSERT_TRUE(state.apply(std::make_unique<SetPalette>(after)));
  EXPECT_EQ(state.colors().palette(), after);
  EXPECT_TRUE(state.hasUnsavedChanges());
  EXPECT_EQ(state.history().undoCount(), 1);
  EXPECT_NE(state.document().colorsRevision(), colorsRevision);

  // Saved here so that the unsaved state seen after the undo comes from the undo itself and not
  // from the edit before it.
  state.markSaved();
  ASSERT_TRUE(state.undo());
  EXPECT_EQ(state.colors().palette(), edit.before);
  EXPECT_TRUE(state.hasUnsavedChanges());
  ASSERT_TRUE(state.redo());
  EXPECT_EQ(state.colors().palette(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Each, PaletteEdits,
    ::testing::Values(PaletteEdit{"add", kDefault,
                                  [](const Colors& colors) {
                                    Colors added = colors;
                                    added.push_back(0xFF123456);
                                    return added;
                                  }},
                      PaletteEdit{"remove", kDefault,
                                  [](const Colors& colors) {
                                    Colors removed = colors;
                                    // Needs a starting palette of at least four colours, because
                                    // erase at an end or past it is undefined.
                                    removed.erase(removed.begin() + 3);
                                    return removed;
                                  }},
                      PaletteEdit{"move", kDefault,
                                  [](const Colors& colors) { return movedColor(colors, 0, 9); }},
                      PaletteEdit{"sort by hue", kDefault,
                                  [](const Colors& colors) { return sortedByHue(colors); }},
                      PaletteEdit{"sort by lightness", kDefault,
                                  [](const Colors& colors) { return sortedByLightness(colors); }},
                      PaletteEdit{"load", kDefault,
                                  [](const Colors&) {
                                    // Ignores the old list, as loading a palette replaces it whole
                                    // and does not add to it.
                                    return Colors{kRed, kBlue};
                                  }}),
    [](const ::testing::TestParamInfo<PaletteEdit>& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in the names of cases, so "sort by
      // hue" becomes "sort_by_hue".
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(SetPalette, TheSameListOrAnEmptyOneIsRefusedWithoutAnEntry) {
  DocumentState state;
  EXPECT_FALSE(state.apply(std::make_unique<SetPalette>(kDefault)));
  // An empty palette is refused although it differs from the current one, so a palette never loses
  // its last colour this way.
  EXPECT_FALSE(state.apply(std::make_unique<SetPalette>(Colors{})));
  EXPECT_FALSE(state.history().canUndo());
  EXPECT_FALSE(state.hasUnsavedChanges());
  EXPECT_EQ(state.colors().palette(), kDefault);
}

TEST(SetPalette, UndoKeepsTheFrameShown) {
  DocumentState state = stateOf(DocumentBuilder(2, 2).blankFrames(3));
  state.apply(std::make_unique<SetPalette>(Colors{kRed}));
  // The edit was made with another frame shown. A palette belongs to no frame, so undo has no
  // reason to leave the one now on screen.
  state.selectFrame(2);
  ASSERT_TRUE(state.undo());
  EXPECT_EQ(state.frameIndex(), 2);
}

// Three 2 x 2 frames with red in some cells.
DocumentBuilder threeFrames() {
  // The red is spread so that each scope can be told apart: two cells in frame 0, none in frame 1,
  // and two in frame 2 beside a half transparent red that must not match. The move takes the
  // builder out of the temporary before the statement ends and destroys it.
  return std::move(DocumentBuilder(2, 2)
                       .frame({kRed, kBlue, kRed, 0})
                       .frame({kBlue, kBlue, 0, 0})
                       .frame({0, kRed, kRed, 0x80FF0000}));
}

TEST(ReplaceColor, InTheCurrentFrameChangesThatFrameOnly) {
  DocumentState state = stateOf(threeFrames());
  auto command = std::make_unique<ReplaceColor>(kRed, kGreen, 0);
  // Taken before the command is moved into apply(), to read its count afterwards. It stays good
  // only while the history keeps the entry.
  const ReplaceColor* replace = command.get();
  ASSERT_TRUE(state.apply(std::move(command)));
  EXPECT_EQ(replace->changedCells(), 2u);
  EXPECT_EQ(state.animation().frame(0).cel(0)->pixels(), (Colors{kGreen, kBlue, kGreen, 0}));
  EXPECT_EQ(state.animation().frame(2).cel(0)->pixels(), (Colors{0, kRed, kRed, 0x80FF0000}));
  EXPECT_TRUE(state.hasUnsavedChanges());
}

TEST(ReplaceColor, InAllFramesIsOneEntryThatUndoTakesBackInEveryFrame) {
  DocumentState state = stateOf(threeFrames());
  // Frame 2 is not the one shown, so its new revision proves that grids out of sight are marked as
  // changed too.
  const std::int64_t revision2 = state.animation().frame(2).cel(0)->revision();
  // No frame index means all frames; a number limits the change to that one.
  ASSERT_TRUE(state.apply(std::make_unique<ReplaceColor>(kRed, kGreen, std::nullopt)));
  EXPECT_EQ(state.history().undoCount(), 1);
  EXPECT_EQ(state.animation().frame(0).cel(0)->pixels(), (Colors{kGreen, kBlue, kGreen, 0}));
  EXPECT_EQ(state.animation().frame(1).cel(0)->pixels(), (Colors{kBlue, kBlue, 0, 0}));
  // Only the exact colour: a translucent red stays.
  EXPECT_EQ(state.animation().frame(2).cel(0)->pixels(),
            (Colors{0, kGreen, kGreen, 0x80FF0000}));
  EXPECT_NE(state.animation().frame(2).cel(0)->revision(), revision2);

  // Cells of the new colour that were there before stay when it is undone.
  state.selectFrame(1);
  ASSERT_TRUE(state.undo());
  EXPECT_EQ(state.animation().frame(0).cel(0)->pixels(), (Colors{kRed, kBlue, kRed, 0}));
  EXPECT_EQ(state.animation().frame(2).cel(0)->pixels(), (Colors{0, kRed, kRed, 0x80FF0000}));
  // Frame 1 had no red and was not changed. Undo stays on it and does not jump to a frame it
  // restored.
  EXPECT_EQ(state.frameIndex(), 1);
  ASSERT_TRUE(state.redo());
  EXPECT_EQ(state.animation().frame(2).cel(0)->pixels(),
            (Colors{0, kGreen, kGreen, 0x80FF0000}));
}

TEST(ReplaceColor, GoesOverEveryLayersCelOfTheFrameAsOneEntry) {
  DocumentState state = stateOf(DocumentBuilder(3, 1).frame({kRed, kBlue, kRed}));
  // The copy gives both layers the same cells, so one expected list serves for both.
  ASSERT_TRUE(state.apply(std::make_unique<AddLayer>(AddLayer::Kind::Copy, 0)));
  ASSERT_EQ(state.animation().layerCount(), 2);
  ASSERT_TRUE(state.apply(std::make_unique<ReplaceColor>(kRed, kGreen, 0)));
  for (int layer = 0; layer < 2; ++layer)
    EXPECT_EQ(state.animation().frame(0).cel(layer)->pixels(), (Colors{kGreen, kBlue, kGreen}))
        << "layer " << layer;
  ASSERT_TRUE(state.undo());
  for (int layer = 0; layer < 2; ++layer)
    EXPECT_EQ(state.animation().frame(0).cel(layer)->pixels(), (Colors{kRed, kBlue, kRed}))
        << "layer " << layer;
}

TEST(ReplaceColor, KeepsCellsPaintedBeforeInTheNewColour) {
  DocumentState state = stateOf(DocumentBuilder(3, 1).frame({kRed, kGreen, kRed}));
  ASSERT_TRUE(state.apply(std::make_unique<ReplaceColor>(kRed, kGreen, 0)));
  // After the replacement all three cells are green. Turning every green cell back to red would
  // spoil the middle one, so the command has to remember which cells it changed.
  ASSERT_TRUE(state.undo());
  EXPECT_EQ(state.currentCel()->pixels(), (Colors{kRed, kGreen, kRed}));
}

TEST(ReplaceColor, WithNothingToReplaceIsRefusedWithoutAnEntry) {
  DocumentState state = stateOf(threeFrames());
  EXPECT_FALSE(state.apply(std::make_unique<ReplaceColor>(kGreen, kRed, std::nullopt)));
  EXPECT_FALSE(state.apply(std::make_unique<ReplaceColor>(kRed, kRed, std::nullopt)));
  // Index 7 is past the last of the three frames, which is refused like a colour that is not
  // there.
  EXPECT_FALSE(state.apply(std::make_unique<ReplaceColor>(kRed, kGreen, 7)));
  // Frame 1 has no red.
  EXPECT_FALSE(state.apply(std::make_unique<ReplaceColor>(kRed, kGreen, 1)));
  EXPECT_FALSE(state.history().canUndo());
  EXPECT_FALSE(state.hasUnsavedChanges());
}

TEST(ReplaceColor, UndoAfterAFrameWasDeletedRestoresTheFramesThatRemain) {
  DocumentState state = stateOf(threeFrames());
  ASSERT_TRUE(state.apply(std::make_unique<ReplaceColor>(kRed, kGreen, std::nullopt)));
  // Deleting a frame makes no history entry, so the undo that follows reaches the replacement
  // directly.
  ASSERT_TRUE(state.apply(std::make_unique<DeleteFrame>(0)));
  ASSERT_TRUE(state.undo());
  // The old frame 2 has moved to index 1. Its cells come back only if the command finds its grids
  // by something other than the frame index it saw at first.
  EXPECT_EQ(state.animation().frame(1).cel(0)->pixels(), (Colors{0, kRed, kRed, 0x80FF0000}));
}

TEST(ReplaceColor, InOneFrameWhoseFrameWasDeletedIsDroppedWhenUndoReachesIt) {
  DocumentState state = stateOf(threeFrames());
  ASSERT_TRUE(state.apply(std::make_unique<ReplaceColor>(kRed, kGreen, 2)));
  ASSERT_TRUE(state.apply(std::make_unique<DeleteFrame>(2)));
  // The only frame the command changed is gone, so there is nothing to restore. Undo reports false
  // and drops the entry, and does not leave it on the stack to block later calls.
  EXPECT_FALSE(state.undo());
  EXPECT_FALSE(state.history().canUndo());
}

TEST(ReplaceColor, AndStrokesUndoInTheirOrder) {
  DocumentState state = stateOf(DocumentBuilder(2, 1).frame({kRed, 0}));
  PencilTool pencil;
  state.beginStroke(pencil, Cell{1, 0});
  state.strokeCell(pencil, CellEvent::Tap, Cell{1, 0}, kRed);
  state.endStroke(pencil);
  // The cells go from {red, clear} to {red, red} with the stroke and to {blue, blue} here. Undo
  // must take the replacement back first, since the stroke's entry expects the cells as the stroke
  // left them.
  ASSERT_TRUE(state.apply(std::make_unique<ReplaceColor>(kRed, kBlue, 0)));
  EXPECT_EQ(state.currentCel()->pixels(), (Colors{kBlue, kBlue}));
  ASSERT_TRUE(state.undo());
  EXPECT_EQ(state.currentCel()->pixels(), (Colors{kRed, kRed}));
  ASSERT_TRUE(state.undo());
  EXPECT_EQ(state.currentCel()->pixels(), (Colors{kRed, 0}));
  ASSERT_TRUE(state.redo());
  ASSERT_TRUE(state.redo());
  EXPECT_EQ(state.currentCel()->pixels(), (Colors{kBlue, kBlue}));
}

TEST(ReplaceColor, KeepsOneBitACellOfTheGridsItChanged) {
  DocumentState state = stateOf(DocumentBuilder(64, 64).frame({kRed}).frame({kBlue}));
  auto command = std::make_unique<ReplaceColor>(kRed, kGreen, std::nullopt);
  const ReplaceColor* replace = command.get();
  ASSERT_TRUE(state.apply(std::move(command)));
  // A grid of 64 x 64 is 4096 cells, which at one bit each is 512 bytes. The second frame has no
  // red and costs nothing; keeping a mask for it as well would give 1024.
  EXPECT_EQ(replace->memoryBytes(), 64u * 64u / 8u);
}

}  // namespace
}  // namespace mosalint
