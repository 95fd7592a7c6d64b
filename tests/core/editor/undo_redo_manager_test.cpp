/*
 * Drives the undo history directly on small documents, without the editor around it. A test
 * captures a grid, paints it, then calls undo or redo with the document, in which the history
 * finds the cel an entry belongs to. Undo exchanges the entry's cells with the grid's and moves
 * the entry to the redo side; redo does the reverse. Around that path the tests pin the two
 * limits, on entry count and on bytes, and what becomes of entries whose frame is gone.
 */
#include "core/editor/undo_redo_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/document_builder.h"

namespace mosalint {
namespace {

// A document of single-cell frames, as many as asked.
Document frames(int count) {
  return testing::DocumentBuilder(1, 1).blankFrames(count).document();
}

// The reference stays good across undo and redo, which swap the cell buffer inside the grid and
// keep the object. It does not outlive the removal of its frame.
PixelData& grid(Document& document, int index) {
  return *document.mutableAnimation().frame(index).cel(0);
}

// One "stroke": capture, then paint the single cell.
void stroke(UndoRedoManager& history, PixelData& grid, std::uint32_t color) {
  // The capture has to come before the paint: the entry holds the cells to return to, and taken
  // afterwards it would hold the new colour and undo would change nothing.
  history.captureBeforeStroke(grid);
  grid.setPixel(0, 0, color);
}

// The history answers with the entry it took back, or null when none was left; these tests mostly
// need just that yes or no.
bool undoInto(UndoRedoManager& history, Document& document) {
  return history.undo(document) != nullptr;
}

bool redoInto(UndoRedoManager& history, Document& document) {
  return history.redo(document) != nullptr;
}

TEST(UndoRedoManager, StartsEmpty) {
  UndoRedoManager history;
  EXPECT_EQ(history.maxHistory(), 50);
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.undoCount(), 0);
}

TEST(UndoRedoManager, BoundDropsOldestCopies) {
  UndoRedoManager history(3);
  Document document = frames(1);
  PixelData& cells = grid(document, 0);
  // With room for three, the fourth capture drops the copy holding 0, so colour 1 becomes the
  // oldest state that can be reached.
  for (std::uint32_t color = 1; color <= 4; ++color)
    stroke(history, cells, color);
  EXPECT_EQ(history.undoCount(), 3);
  // Copies hold the states before strokes 2, 3 and 4: colours 1, 2, 3.
  for (std::uint32_t expected : {3u, 2u, 1u}) {
    ASSERT_TRUE(undoInto(history, document));
    EXPECT_EQ(cells.getPixel(0, 0), expected);
    // Undo moves an entry across instead of adding one, so both sides together stay within the
    // bound.
    EXPECT_LE(history.undoCount() + history.redoCount(), 3);
  }
  EXPECT_FALSE(undoInto(history, document));
  EXPECT_EQ(cells.getPixel(0, 0), 1u);
}

TEST(UndoRedoManager, UndoTwiceRedoOnce) {
  UndoRedoManager history;
  Document document = frames(1);
  PixelData& cells = grid(document, 0);
  stroke(history, cells, 0xA);
  stroke(history, cells, 0xB);
  // The cell goes from 0xB to 0xA to 0, and the single redo brings back 0xA, leaving one entry on
  // each side.
  ASSERT_TRUE(undoInto(history, document));
  ASSERT_TRUE(undoInto(history, document));
  EXPECT_EQ(cells.getPixel(0, 0), 0u);
  ASSERT_TRUE(redoInto(history, document));
  EXPECT_EQ(cells.getPixel(0, 0), 0xAu);
  EXPECT_EQ(history.undoCount(), 1);
  EXPECT_EQ(history.redoCount(), 1);
}

TEST(UndoRedoManager, CaptureAfterUndoClearsRedo) {
  UndoRedoManager history;
  Document document = frames(1);
  stroke(history, grid(document, 0), 1);
  ASSERT_TRUE(undoInto(history, document));
  EXPECT_TRUE(history.canRedo());
  // The new stroke starts from the state before the undone one, so the redo entry no longer
  // follows from what the grid holds and must go.
  stroke(history, grid(document, 0), 2);
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.redoCount(), 0);
}

TEST(UndoRedoManager, UndoOnEmptyHistoryAddsNothing) {
  UndoRedoManager history;
  Document document = frames(1);
  EXPECT_FALSE(undoInto(history, document));
  EXPECT_FALSE(redoInto(history, document));
  EXPECT_EQ(history.redoCount(), 0);
  EXPECT_EQ(history.undoCount(), 0);
}

TEST(UndoRedoManager, EntriesFollowTheirFrame) {
  UndoRedoManager history;
  Document document = frames(2);
  PixelData& first = grid(document, 0);
  PixelData& second = grid(document, 1);
  stroke(history, first, 0x11);
  stroke(history, second, 0x22);

  // The newest entry goes first, and its cel id tells which grid it changed; the other grid keeps
  // its paint.
  EXPECT_EQ(history.undo(document)->cel(), second.id());
  EXPECT_EQ(second.getPixel(0, 0), 0u);
  EXPECT_EQ(first.getPixel(0, 0), 0x11u);

  EXPECT_EQ(history.undo(document)->cel(), first.id());
  EXPECT_EQ(first.getPixel(0, 0), 0u);

  // The entry undone last is redone first, so the stroke on the first frame returns before the one
  // on the second.
  EXPECT_EQ(history.redo(document)->cel(), first.id());
  EXPECT_EQ(first.getPixel(0, 0), 0x11u);
  EXPECT_EQ(second.getPixel(0, 0), 0u);
}

TEST(UndoRedoManager, EntriesOfDeletedFramesAreSkipped) {
  UndoRedoManager history;
  Document document = frames(2);
  PixelData& kept = grid(document, 0);
  stroke(history, kept, 0x11);
  stroke(history, grid(document, 1), 0x22);
  stroke(history, grid(document, 1), 0x33);
  // The three copies are of equally large 1 x 1 grids, so a third of the total is one entry's
  // share.
  const std::size_t strokeBytes = history.memoryBytes() / 3;
  ASSERT_TRUE(document.mutableAnimation().removeFrame(1));

  // One call passes over both newer entries, whose cel is gone, and takes back the stroke below
  // them. The skipped ones are discarded, not moved to the redo side, hence one redo entry and no
  // undo entry.
  EXPECT_EQ(history.undo(document)->cel(), kept.id());
  EXPECT_EQ(kept.getPixel(0, 0), 0u);
  EXPECT_EQ(history.undoCount(), 0);
  EXPECT_EQ(history.redoCount(), 1);
  EXPECT_EQ(history.memoryBytes(), strokeBytes) << "the dropped entries' memory is given back";
  EXPECT_FALSE(undoInto(history, document));
}

TEST(UndoRedoManager, UndoExchangesBuffersAndKeepsTheGridObject) {
  UndoRedoManager history;
  Document document = testing::DocumentBuilder(2, 2).frame().document();
  PixelData& grid = *document.mutableAnimation().frame(0).cel(0);
  const std::uint64_t id = grid.id();
  // The capture copies the cells into the entry, so the stroke goes on painting in this same
  // buffer.
  const std::uint32_t* painted = grid.pixels().data();
  stroke(history, grid, 0xFF00FF00u);
  const std::int64_t revision = grid.revision();

  ASSERT_TRUE(undoInto(history, document));
  EXPECT_EQ(grid.id(), id);
  // Going back to older cells still raises the revision, so a reader comparing revisions sees that
  // the grid changed.
  EXPECT_GT(grid.revision(), revision);
  EXPECT_EQ(grid.getPixel(0, 0), 0u);
  // The painted cells were not copied: their buffer now waits on the redo stack ...
  EXPECT_NE(grid.pixels().data(), painted);
  ASSERT_TRUE(redoInto(history, document));
  // ... and comes back as it was.
  EXPECT_EQ(grid.pixels().data(), painted);
  EXPECT_EQ(grid.getPixel(0, 0), 0xFF00FF00u);
  EXPECT_GT(grid.revision(), revision + 1);
}

// A full history takes the new stroke's copy into the memory of the entry it drops, so the copy
// costs no fresh pages.
TEST(UndoRedoManager, AFullHistoryReusesTheDroppedEntrysMemory) {
  UndoRedoManager history(1);
  Document document = testing::DocumentBuilder(64, 64).frame().document();
  PixelData& cells = grid(document, 0);
  stroke(history, cells, 0xFF000001u);
  // Undo hands the entry's buffer to the grid and redo takes it back: now its address is known.
  ASSERT_TRUE(undoInto(history, document));
  const std::uint32_t* entryBuffer = cells.pixels().data();
  ASSERT_TRUE(redoInto(history, document));
  // Guards the test itself: the grid is on its own buffer again, so the noted address really is
  // the entry's.
  ASSERT_NE(cells.pixels().data(), entryBuffer);

  // With room for one entry, this capture drops the only one and fills its buffer with the current
  // cells. The next undo hands that buffer to the grid, which makes the address visible.
  stroke(history, cells, 0xFF000002u);
  EXPECT_EQ(history.undoCount(), 1);
  ASSERT_TRUE(undoInto(history, document));
  EXPECT_EQ(cells.pixels().data(), entryBuffer);
  EXPECT_EQ(cells.getPixel(0, 0), 0xFF000001u) << "and holds the cells before the new stroke";
}

// A command of a given size that changes nothing, to fill the history by bytes.
class SizedCommand final : public CommandOfKind<Document::Part::Frames, true, true> {
 public:
  explicit SizedCommand(std::size_t bytes) : m_bytes(bytes) {}
  bool apply(Document&) override { return true; }
  bool undo(Document&) override { return true; }
  // The size is merely reported, never allocated, so the test can go past kMaxBytes at no cost.
  std::size_t memoryBytes() const override { return m_bytes; }

 private:
  std::size_t m_bytes;
};

TEST(UndoRedoManager, MemoryStaysWithinItsBoundButTheNewestEntryStays) {
  // The count limit of 50 is far above the six entries recorded, so whatever is dropped here is
  // dropped for its bytes.
  constexpr std::size_t kQuarter = UndoRedoManager::kMaxBytes / 4;
  UndoRedoManager history(50);
  for (int i = 0; i < 4; ++i)
    history.record(std::make_unique<SizedCommand>(kQuarter));
  EXPECT_EQ(history.undoCount(), 4);
  // Four quarters meet the bound exactly and all stay; a fifth would exceed it, so one has to
  // leave.
  EXPECT_EQ(history.memoryBytes(), 4 * kQuarter);
  history.record(std::make_unique<SizedCommand>(kQuarter));
  EXPECT_EQ(history.undoCount(), 4) << "the oldest went";
  EXPECT_LE(history.memoryBytes(), UndoRedoManager::kMaxBytes);

  // One entry larger than the whole bound: the last change can still be taken back.
  history.record(std::make_unique<SizedCommand>(UndoRedoManager::kMaxBytes * 2));
  EXPECT_EQ(history.undoCount(), 1);
  Document document = frames(1);
  EXPECT_TRUE(undoInto(history, document));
  EXPECT_EQ(history.redoCount(), 1);
}

TEST(UndoRedoManager, CalculateMaxHistory) {
  struct Case {
    int width, height, expected;
  };
  // The expected counts fit 50 x 1024 x 1024 / (width x height), rounded down and held between 5
  // and 50. For 1500 x 1500 that is 23.3, so 23; for 4096 x 4096 it is 3.1, raised to 5.
  for (const Case& c :
       {Case{16, 16, 50}, Case{1, 1, 50}, Case{1024, 1024, 50}, Case{1025, 1024, 49},
        Case{2048, 1024, 25}, Case{1500, 1500, 23}, Case{2048, 2048, 12}, Case{4096, 4096, 5}}) {
    EXPECT_EQ(UndoRedoManager::calculateMaxHistory(c.width, c.height), c.expected)
        << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace mosalint
