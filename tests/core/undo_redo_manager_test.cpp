/*
 * Tests an undo history shared by several frames, which reaches the live grids through a lookup
 * function handed to each undo and redo. The scenarios capture a grid before painting it, then
 * step back and forth and check cells, returned keys and entry counts. Fixed cases cover the size
 * bound, the clearing of redo, deleted frames and the exchange of cell buffers. A randomized test
 * runs the manager beside a simple model that copies whole states, and both must agree after every
 * step.
 */
#include "core/history/undo_redo_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mosalint {
namespace {

// A document of single-cell frames keyed by grid id, as the editor keys them.
struct Frames {
  std::map<FrameKey, PixelData*> byKey;
  // The returned function reads byKey when it is called, so a frame erased later is seen as
  // missing; nullptr is how the history learns that. It holds this, so the Frames object must
  // outlive it.
  UndoRedoManager::FrameLookup lookup() {
    return [this](FrameKey key) -> PixelData* {
      auto it = byKey.find(key);
      return it == byKey.end() ? nullptr : it->second;
    };
  }
};

// One "stroke": capture, then paint the single cell.
void stroke(UndoRedoManager& history, PixelData& grid, std::uint32_t color) {
  // The capture must come before the write, or the copy would already hold the new colour and undo
  // would change nothing.
  history.captureBeforeStroke(grid, grid.id());
  grid.setPixel(0, 0, color);
}

bool undoInto(UndoRedoManager& history, Frames& frames) {
  return history.undo(frames.lookup()).has_value();
}

bool redoInto(UndoRedoManager& history, Frames& frames) {
  return history.redo(frames.lookup()).has_value();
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
    // Undo moves an entry from one stack to the other, so the bound holds for both together.
    EXPECT_LE(history.undoCount() + history.redoCount(), 3);
  }
  // The copy of the blank grid, taken before stroke 1, was the one dropped, so colour 1 is as far
  // back as undo can go.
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
  // The states were 0, 0xA and 0xB. Two undos lead back to 0 and one redo to 0xA, which leaves one
  // entry on each side.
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
  // A failed undo must not save the current cells for redo, which the zero counts below confirm.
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

  // Entries come back in the order of the strokes across all frames, latest first, and the
  // returned key tells which frame changed.
  EXPECT_EQ(history.undo(frames.lookup()), second.id());
  EXPECT_EQ(second.getPixel(0, 0), 0u);
  EXPECT_EQ(first.getPixel(0, 0), 0x11u);

  EXPECT_EQ(history.undo(frames.lookup()), first.id());
  EXPECT_EQ(first.getPixel(0, 0), 0u);

  // Redo starts with the entry undone last, so the first grid is repainted while the second stays
  // blank.
  EXPECT_EQ(history.redo(frames.lookup()), first.id());
  EXPECT_EQ(first.getPixel(0, 0), 0x11u);
  EXPECT_EQ(second.getPixel(0, 0), 0u);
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

  // A single call drops the two entries of the missing frame and goes on to the one below them.
  EXPECT_EQ(history.undo(frames.lookup()), kept.id());
  EXPECT_EQ(kept.getPixel(0, 0), 0u);
  EXPECT_EQ(history.undoCount(), 0);
  // Only the applied entry moved to redo; the dropped ones are gone from both stacks.
  EXPECT_EQ(history.redoCount(), 1);
  EXPECT_FALSE(history.undo(frames.lookup()));
}

TEST(UndoRedoManager, UndoExchangesBuffersAndKeepsTheGridObject) {
  UndoRedoManager history;
  PixelData grid(2, 2);
  Frames frames{{{grid.id(), &grid}}};
  const std::uint64_t id = grid.id();
  // Kept only to compare addresses and never read through, as the buffer changes hands during undo
  // and redo.
  const std::uint32_t* painted = grid.pixels().data();
  stroke(history, grid, 0xFF00FF00u);
  const std::int64_t revision = grid.revision();

  ASSERT_TRUE(undoInto(history, frames));
  EXPECT_EQ(grid.id(), id);
  // The revision goes up on undo too and does not return to its old value, so code that compares
  // revisions notices the change.
  EXPECT_GT(grid.revision(), revision);
  EXPECT_EQ(grid.getPixel(0, 0), 0u);
  // The painted cells were not copied: their buffer now waits on the redo stack ...
  EXPECT_NE(grid.pixels().data(), painted);
  ASSERT_TRUE(redoInto(history, frames));
  // ... and comes back as it was.
  EXPECT_EQ(grid.pixels().data(), painted);
  EXPECT_EQ(grid.getPixel(0, 0), 0xFF00FF00u);
  EXPECT_GT(grid.revision(), revision + 1);
}

// The history as it behaved before undo exchanged buffers: whole copies both ways, entries of
// missing frames dropped when reached. Frames are plain cell arrays keyed like the real ones.
class CopyingHistory {
 public:
  using Cells = std::vector<std::uint32_t>;
  explicit CopyingHistory(int maxHistory) : m_maxHistory(maxHistory) {}

  void capture(const Cells& cells, FrameKey key) {
    m_undo.push_back({key, cells});
    if (static_cast<int>(m_undo.size()) > m_maxHistory) m_undo.erase(m_undo.begin());
    // A new stroke makes the undone states unreachable. With redo emptied here, checking the undo
    // stack alone is enough to keep the total within the bound.
    m_redo.clear();
  }
  std::optional<FrameKey> undo(std::map<FrameKey, Cells>& frames) {
    return moveTop(m_undo, m_redo, frames);
  }
  std::optional<FrameKey> redo(std::map<FrameKey, Cells>& frames) {
    return moveTop(m_redo, m_undo, frames);
  }
  int undoCount() const { return static_cast<int>(m_undo.size()); }
  int redoCount() const { return static_cast<int>(m_redo.size()); }

 private:
  struct Entry {
    FrameKey key;
    Cells cells;
  };
  // Serves both directions, as undo and redo pass the same two stacks in opposite order. Returns
  // the key of the changed frame, or nothing once the source stack runs out.
  static std::optional<FrameKey> moveTop(std::vector<Entry>& from, std::vector<Entry>& to,
                                         std::map<FrameKey, Cells>& frames) {
    while (!from.empty()) {
      // Copied, because pop_back destroys the stored entry.
      Entry entry = from.back();
      from.pop_back();
      const auto frame = frames.find(entry.key);
      // The entry is already popped, so it is lost for good and the loop tries the next one.
      if (frame == frames.end()) continue;
      // The current cells must be saved before the next line overwrites them, or the other stack
      // would receive the restored state.
      to.push_back({entry.key, frame->second});
      frame->second = entry.cells;
      return entry.key;
    }
    return std::nullopt;
  }

  std::vector<Entry> m_undo;
  std::vector<Entry> m_redo;
  int m_maxHistory;
};

// Random editing sessions over several frames (strokes, undo, redo, frames added, duplicated
// and deleted, bounds from 1 to 6) give the same cells, results and counts as the copying
// history after every step.
TEST(UndoRedoManager, RandomSessionsMatchTheCopyingHistory) {
  constexpr int kWidth = 3;
  constexpr int kHeight = 2;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    // The seed fixes the whole session, so a failure can be replayed from the seed and step in the
    // trace.
    std::mt19937 random(seed);
    const int maxHistory = 1 + static_cast<int>(random() % 6);
    UndoRedoManager history(maxHistory);
    CopyingHistory reference(maxHistory);
    // Held by pointer so that each grid keeps its address while the vector grows or shrinks; the
    // lookup and the frame reference below rely on that.
    std::vector<std::unique_ptr<PixelData>> document;
    std::map<FrameKey, CopyingHistory::Cells> referenceFrames;
    const auto addFrame = [&](PixelData grid) {
      // The id and cells are read before the grid is moved into the document.
      referenceFrames[grid.id()] = grid.pixels();
      document.push_back(std::make_unique<PixelData>(std::move(grid)));
    };
    addFrame(PixelData(kWidth, kHeight));
    const UndoRedoManager::FrameLookup lookup = [&](FrameKey key) -> PixelData* {
      for (const auto& grid : document) {
        if (grid->id() == key) return grid.get();
      }
      return nullptr;
    };

    for (int step = 0; step < 300; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
      PixelData& frame = *document[random() % document.size()];
      // Of 20 values, 0 to 7 paint, 8 to 11 undo, 12 to 15 redo, 16 and 17 delete, 18 duplicates
      // and 19 adds a blank frame. With a single frame left, 16 and 17 add a blank one instead, so
      // the document is never empty; with six frames, 18 and 19 do nothing.
      const unsigned action = random() % 20;
      if (action < 8) {
        history.captureBeforeStroke(frame, frame.id());
        reference.capture(frame.pixels(), frame.id());
        for (unsigned cells = 1 + random() % 3; cells > 0; --cells) {
          const int col = static_cast<int>(random() % kWidth);
          const int row = static_cast<int>(random() % kHeight);
          const std::uint32_t color = 0xFF000000u | (random() & 0xFFFFFFu);
          frame.setPixel(col, row, color);
          // Cells are stored row by row: column 2 of row 1 is index 1 * 3 + 2 = 5.
          referenceFrames[frame.id()][static_cast<std::size_t>(row * kWidth + col)] = color;
        }
      } else if (action < 16) {
        const bool undo = action < 12;
        const auto restored = undo ? history.undo(lookup) : history.redo(lookup);
        const auto expected =
            undo ? reference.undo(referenceFrames) : reference.redo(referenceFrames);
        ASSERT_EQ(restored, expected);
      } else if (action < 18 && document.size() > 1) {
        const auto deleted = document.begin() + random() % document.size();
        // The id is read through the iterator, so this has to come before the grid is destroyed.
        // The frame reference may point to that same grid and is not used after this.
        referenceFrames.erase((*deleted)->id());
        document.erase(deleted);
      } else if (document.size() < 6) {
        addFrame(action == 18 ? frame.clone() : PixelData(kWidth, kHeight));
      }

      ASSERT_EQ(history.undoCount(), reference.undoCount());
      ASSERT_EQ(history.redoCount(), reference.redoCount());
      ASSERT_LE(history.undoCount() + history.redoCount(), maxHistory);
      for (const auto& grid : document)
        ASSERT_EQ(grid->pixels(), referenceFrames.at(grid->id()));
    }
  }
}

TEST(UndoRedoManager, CalculateMaxHistory) {
  struct Case {
    int width, height, expected;
  };
  // These values fit 50 * 1024 * 1024 divided by the cell count, rounded down and kept between 5
  // and 50: 1500x1500 gives 23.3 and so 23, while 4096x4096 gives 3.1 and is raised to 5.
  for (const Case& c :
       {Case{16, 16, 50}, Case{1, 1, 50}, Case{1024, 1024, 50}, Case{1025, 1024, 49},
        Case{2048, 1024, 25}, Case{1500, 1500, 23}, Case{2048, 2048, 12}, Case{4096, 4096, 5}}) {
    EXPECT_EQ(UndoRedoManager::calculateMaxHistory(c.width, c.height), c.expected)
        << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace mosalint
