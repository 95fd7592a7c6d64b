#include "core/history/undo_redo_manager.h"

#include <gtest/gtest.h>

#include <map>

namespace mosalint {
namespace {

// A document of single-cell frames keyed by grid id, as the editor keys them.
struct Frames {
  std::map<FrameKey, PixelData*> byKey;
  UndoRedoManager::FrameLookup lookup() {
    return [this](FrameKey key) -> const PixelData* {
      auto it = byKey.find(key);
      return it == byKey.end() ? nullptr : it->second;
    };
  }
};

// One "stroke": capture, then paint the single cell.
void stroke(UndoRedoManager& history, PixelData& grid, std::uint32_t color) {
  history.captureBeforeStroke(grid, grid.id());
  grid.setPixel(0, 0, color);
}

bool undoInto(UndoRedoManager& history, Frames& frames) {
  auto entry = history.undo(frames.lookup());
  if (!entry) return false;
  frames.byKey.at(entry->frameKey)->restore(entry->pixels);
  return true;
}

bool redoInto(UndoRedoManager& history, Frames& frames) {
  auto entry = history.redo(frames.lookup());
  if (!entry) return false;
  frames.byKey.at(entry->frameKey)->restore(entry->pixels);
  return true;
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
  PixelData grid(1, 1);
  Frames frames{{{grid.id(), &grid}}};
  for (std::uint32_t color = 1; color <= 4; ++color)
    stroke(history, grid, color);
  EXPECT_EQ(history.undoCount(), 3);
  // Copies hold the states before strokes 2, 3 and 4: colours 1, 2, 3.
  for (std::uint32_t expected : {3u, 2u, 1u}) {
    ASSERT_TRUE(undoInto(history, frames));
    EXPECT_EQ(grid.getPixel(0, 0), expected);
    EXPECT_LE(history.undoCount() + history.redoCount(), 3);
  }
  EXPECT_FALSE(undoInto(history, frames));
  EXPECT_EQ(grid.getPixel(0, 0), 1u);
}

TEST(UndoRedoManager, UndoTwiceRedoOnce) {
  UndoRedoManager history;
  PixelData grid(1, 1);
  Frames frames{{{grid.id(), &grid}}};
  stroke(history, grid, 0xA);
  stroke(history, grid, 0xB);
  ASSERT_TRUE(undoInto(history, frames));
  ASSERT_TRUE(undoInto(history, frames));
  EXPECT_EQ(grid.getPixel(0, 0), 0u);
  ASSERT_TRUE(redoInto(history, frames));
  EXPECT_EQ(grid.getPixel(0, 0), 0xAu);
  EXPECT_EQ(history.undoCount(), 1);
  EXPECT_EQ(history.redoCount(), 1);
}

TEST(UndoRedoManager, CaptureAfterUndoClearsRedo) {
  UndoRedoManager history;
  PixelData grid(1, 1);
  Frames frames{{{grid.id(), &grid}}};
  stroke(history, grid, 1);
  ASSERT_TRUE(undoInto(history, frames));
  EXPECT_TRUE(history.canRedo());
  stroke(history, grid, 2);
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.redoCount(), 0);
}

TEST(UndoRedoManager, UndoOnEmptyHistoryAddsNothing) {
  UndoRedoManager history;
  PixelData grid(1, 1);
  Frames frames{{{grid.id(), &grid}}};
  EXPECT_FALSE(history.undo(frames.lookup()));
  EXPECT_FALSE(history.redo(frames.lookup()));
  EXPECT_EQ(history.redoCount(), 0);
  EXPECT_EQ(history.undoCount(), 0);
}

TEST(UndoRedoManager, EntriesFollowTheirFrame) {
  UndoRedoManager history;
  PixelData first(1, 1);
  PixelData second(1, 1);
  Frames frames{{{first.id(), &first}, {second.id(), &second}}};
  stroke(history, first, 0x11);
  stroke(history, second, 0x22);

  auto entry = history.undo(frames.lookup());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->frameKey, second.id());
  second.restore(entry->pixels);
  EXPECT_EQ(second.getPixel(0, 0), 0u);
  EXPECT_EQ(first.getPixel(0, 0), 0x11u);

  ASSERT_TRUE(undoInto(history, frames));
  EXPECT_EQ(first.getPixel(0, 0), 0u);

  entry = history.redo(frames.lookup());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->frameKey, first.id());
}

TEST(UndoRedoManager, EntriesOfDeletedFramesAreSkipped) {
  UndoRedoManager history;
  PixelData kept(1, 1);
  PixelData deleted(1, 1);
  Frames frames{{{kept.id(), &kept}, {deleted.id(), &deleted}}};
  stroke(history, kept, 0x11);
  stroke(history, deleted, 0x22);
  stroke(history, deleted, 0x33);
  frames.byKey.erase(deleted.id());

  auto entry = history.undo(frames.lookup());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->frameKey, kept.id());
  EXPECT_EQ(history.undoCount(), 0);
  EXPECT_EQ(history.redoCount(), 1);
  EXPECT_FALSE(history.undo(frames.lookup()));
}

TEST(UndoRedoManager, CalculateMaxHistory) {
  struct Case {
    int width, height, expected;
  };
  for (const Case& c :
       {Case{16, 16, 50}, Case{1, 1, 50}, Case{1024, 1024, 50}, Case{1025, 1024, 49},
        Case{2048, 1024, 25}, Case{1500, 1500, 23}, Case{2048, 2048, 12}, Case{4096, 4096, 5}}) {
    EXPECT_EQ(UndoRedoManager::calculateMaxHistory(c.width, c.height), c.expected)
        << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace mosalint
