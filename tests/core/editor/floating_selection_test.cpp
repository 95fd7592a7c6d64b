/*
 * Drives a piece of cells that floats above the current cel through its whole life: a selection is
 * lifted or a ready piece floated, it is moved, and then it is committed, cancelled or discarded.
 * While it floats, its cells are not in the cel, so the tests read the cel back as letters to see
 * what was taken out or put down. Commit and discard each have to add one history entry, while
 * cancelling, or undoing a piece still in the air, must add none. Other edits made meanwhile have
 * to put the piece down before they take effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/editor/document_state.h"
#include "core/editor/frame_commands.h"
#include "core/editor/layer_commands.h"
#include "core/tools/pencil_tool.h"
#include "support/letter_cells.h"

namespace mosalint {
namespace {

using Rows = testing::Letters;
using testing::letterColor;

// The current cel as letters.
Rows textOf(const DocumentState& document) {
  // The cel pointer is null when a cel has no grid, so the size comes from the animation and not
  // from the cel.
  return testing::lettersOf(document.currentCel(), document.animation().width(),
                            document.animation().height());
}

// A 4 x 3 document of one frame whose cel shows rows, saved.
DocumentState documentOf(const Rows& rows) {
  // Rows must hold at least one string, and the strings must be equally long, because the first
  // one gives the width for all of them.
  DocumentState document;
  document.replace(Document(
      AnimationData::empty(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()))));
  PencilTool pencil;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[0].size()); ++x) {
      if (rows[y][x] == '.') continue;
      // Each letter is a stroke of its own, so the history is not empty when a test begins. That
      // is why the tests compare with a count taken at their start.
      document.beginStroke(pencil, Cell{x, y});
      document.strokeCell(pencil, CellEvent::Tap, Cell{x, y}, letterColor(rows[y][x]));
      document.endStroke(pencil);
    }
  }
  return document;
}

// Four different letters show whether a moved block kept its arrangement, and the free columns and
// row leave room to move it.
const Rows kStart = {"ab..", "cd..", "...."};

TEST(FloatingSelection, LiftMovesAndCommitIsOneHistoryEntry) {
  DocumentState document = documentOf(kStart);
  const int entries = document.history().undoCount();
  // CellRect takes first column, first row, last column, last row, with the last ones included:
  // {0, 0, 1, 1} covers the four lettered cells.
  document.setSelection(Selection::rectangle(CellRect{0, 0, 1, 1}));
  EXPECT_EQ(document.history().undoCount(), entries) << "selecting is no history entry";
  ASSERT_TRUE(document.liftSelection());
  EXPECT_EQ(textOf(document), (Rows{"....", "....", "...."}));
  // Two steps right here and one down below take the block from {0, 0, 1, 1} to {2, 1, 3, 2}.
  // Several small moves also show that moving adds no entries before the commit.
  for (int step = 0; step < 2; ++step)
    document.changeFloatingPiece([](FloatingPiece& piece) { piece.moveBy(1, 0); });
  document.changeFloatingPiece([](FloatingPiece& piece) { piece.moveBy(0, 1); });
  EXPECT_EQ(document.selection().bounds(), (CellRect{2, 1, 3, 2})) << "the piece's place";
  document.commitFloating();
  EXPECT_EQ(textOf(document), (Rows{"....", "..ab", "..cd"}));
  EXPECT_EQ(document.history().undoCount(), entries + 1);
  EXPECT_EQ(document.selection().bounds(), (CellRect{2, 1, 3, 2}));
  EXPECT_TRUE(document.hasUnsavedChanges());

  ASSERT_TRUE(document.undo());
  EXPECT_EQ(textOf(document), kStart);
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(textOf(document), (Rows{"....", "..ab", "..cd"}));
}

TEST(FloatingSelection, CancelAndUndoPutTheCellsBackWithoutAnEntry) {
  for (const bool byUndo : {false, true}) {
    DocumentState document = documentOf(kStart);
    const int entries = document.history().undoCount();
    document.setSelection(Selection::rectangle(CellRect{1, 0, 1, 1}));
    ASSERT_TRUE(document.liftSelection());
    document.changeFloatingPiece([](FloatingPiece& piece) { piece.moveBy(2, 1); });
    // With a piece in the air, undo must only take back the lift. If it went on to the last pencil
    // stroke as well, a letter would be missing and the entry count would drop.
    if (byUndo) {
      ASSERT_TRUE(document.undo());
    } else {
      document.cancelFloating();
    }
    EXPECT_EQ(textOf(document), kStart) << byUndo;
    EXPECT_EQ(document.floatingPiece(), nullptr);
    EXPECT_EQ(document.history().undoCount(), entries) << byUndo;
  }
}

TEST(FloatingSelection, ChangesElsewherePutThePieceDownFirst) {
  const std::vector<std::pair<const char*, std::function<void(DocumentState&)>>> changes = {
      {"another frame", [](DocumentState& d) { d.apply(std::make_unique<AddFrame>()); }},
      {"a pencil stroke",
       [](DocumentState& d) {
         // The stroke goes to (0, 2), away from both the cell the piece left and the cell it lands
         // on, so it cannot disturb the checks below.
         PencilTool pencil;
         d.beginStroke(pencil, Cell{0, 2});
         d.strokeCell(pencil, CellEvent::Tap, Cell{0, 2}, letterColor('z'));
         d.endStroke(pencil);
       }},
      {"a new selection", [](DocumentState& d) { d.setSelection({}); }},
  };
  for (const auto& [name, change] : changes) {
    DocumentState document = documentOf(kStart);
    document.setSelection(Selection::rectangle(CellRect{0, 0, 0, 0}));
    ASSERT_TRUE(document.liftSelection());
    document.changeFloatingPiece([](FloatingPiece& piece) { piece.moveBy(3, 0); });
    change(document);
    EXPECT_EQ(document.floatingPiece(), nullptr) << name;
    // Read through frame 0 and not through currentCel(), since a change may leave another frame
    // current and the piece belongs to the one it was lifted from.
    const PixelData& first = *document.animation().frame(0).cel(document.layerIndex());
    EXPECT_EQ(first.getPixel(3, 0), letterColor('a')) << name;
    EXPECT_EQ(first.getPixel(0, 0), 0u) << name;
  }
}

TEST(FloatingSelection, SelectionBelongsToItsFrameAndLayer) {
  DocumentState document = documentOf(kStart);
  document.apply(std::make_unique<AddFrame>());
  ASSERT_TRUE(document.selectFrame(0));
  document.setSelection(Selection::rectangle(CellRect{0, 0, 1, 0}));
  ASSERT_TRUE(document.selectFrame(1));
  // The selection is kept for frame 0 and not cleared: frame 1 shows none, and going back brings
  // the same bounds up again.
  EXPECT_TRUE(document.selection().isEmpty());
  ASSERT_TRUE(document.selectFrame(0));
  EXPECT_EQ(document.selection().bounds(), (CellRect{0, 0, 1, 0}));
}

TEST(FloatingSelection, PieceOnAnEmptyCelGetsAGridAndItsUndoEmptiesTheCelAgain) {
  DocumentState document;
  ASSERT_TRUE(document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Blank, 0)));
  ASSERT_EQ(document.currentCel(), nullptr) << "a new layer's cel is empty";
  const int entries = document.history().undoCount();
  PixelData cells(2, 1, {letterColor('p'), letterColor('q')});
  // This piece comes from no lift, so there are no cells to put back. It covers columns 15 and 16,
  // and only p is looked for afterwards.
  ASSERT_TRUE(document.floatPiece(FloatingPiece(std::move(cells), Cell{15, 0})));
  document.commitFloating();
  ASSERT_NE(document.currentCel(), nullptr);
  EXPECT_EQ(document.currentCel()->getPixel(15, 0), letterColor('p')) << "clipped at the edge";
  EXPECT_EQ(document.history().undoCount(), entries + 1);
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.currentCel(), nullptr);
}

TEST(FloatingSelection, DiscardedPieceLeavesItsCellsEmptyAsOneEntry) {
  DocumentState document = documentOf(kStart);
  const int entries = document.history().undoCount();
  document.setSelection(Selection::rectangle(CellRect{0, 0, 0, 1}));
  ASSERT_TRUE(document.liftSelection());
  // Unlike a cancel, this loses a and c from the cel, so it needs an entry for undo to bring them
  // back.
  document.discardFloating();
  EXPECT_EQ(textOf(document), (Rows{".b..", ".d..", "...."}));
  EXPECT_EQ(document.history().undoCount(), entries + 1);
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(textOf(document), kStart);
}

TEST(FloatingSelection, LockedLayerRefusesTheLift) {
  DocumentState document = documentOf(kStart);
  document.setSelection(Selection::rectangle(CellRect{0, 0, 1, 1}));
  // The lock comes after the selection, so it is the lift itself that has to check the layer.
  document.apply(std::make_unique<SetLayerLocked>(document.currentLayer().id(), true));
  EXPECT_FALSE(document.liftSelection());
  EXPECT_EQ(textOf(document), kStart);
}

}  // namespace
}  // namespace mosalint
