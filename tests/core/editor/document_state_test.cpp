/*
 * Drives a DocumentState through strokes, frame commands, undo, redo and saves, and checks the
 * shown frame, the history, the unsaved flag and the revisions. The smaller tests start from a
 * saved document with a given number of frames and paint single cells where they need history. The
 * last test runs random sessions beside CopyingHistory, a plain model that keeps whole cell arrays
 * by frame key, and compares both after every step. Frames are matched by key and not by index,
 * because adding and deleting frames shifts the indexes.
 */
#include "core/editor/document_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/editor/frame_commands.h"
#include "core/editor/setting_commands.h"
#include "core/tools/eyedropper_tool.h"
#include "core/tools/pencil_tool.h"
#include "support/document_builder.h"

namespace mosalint {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;

// A new document already has one frame, so the loop adds count - 1 more and the last one added is
// shown. Adding frames marks the work unsaved, hence the markSaved at the end; it leaves no undo
// entries.
DocumentState withFrames(int count) {
  DocumentState document;
  for (int i = 1; i < count; ++i)
    document.apply(std::make_unique<AddFrame>());
  document.markSaved();
  return document;
}

// One pencil stroke of one cell on the current frame, as the canvas reports it.
void paint(DocumentState& document, int col, int row, std::uint32_t color = kBlack) {
  // The three calls belong together in this order, with the same tool. A whole stroke makes one
  // undo entry, however many cells it reports.
  PencilTool pencil;
  document.beginStroke(pencil, Cell{col, row});
  document.strokeCell(pencil, CellEvent::Tap, Cell{col, row}, color);
  document.endStroke(pencil);
}

TEST(DocumentState, SelectingAFrameThatDoesNotExistChangesNothing) {
  DocumentState document = withFrames(3);
  ASSERT_TRUE(document.selectFrame(2));
  // With three frames the valid indexes are 0 to 2, so 3 is the first one past the end.
  for (int bad : {-1, 3, 1000}) {
    EXPECT_FALSE(document.selectFrame(bad)) << bad;
    EXPECT_EQ(document.frameIndex(), 2);
  }
}

TEST(DocumentState, FrameCommandsShowTheFrameTheyNameAndKeepTheIndexOnAFrame) {
  DocumentState document = withFrames(3);
  EXPECT_EQ(document.frameIndex(), 2) << "an added frame is shown";
  ASSERT_TRUE(document.apply(std::make_unique<DuplicateFrame>(0)));
  EXPECT_EQ(document.frameIndex(), 1) << "the copy is shown";
  EXPECT_EQ(document.animation().frame(1).name(), "Frame 1 (copy)");
  // The duplicate made four frames, so index 3 is the last. Deleting it moves the shown index from
  // 1 to 2, because the frame shown follows the deleted place and not the earlier selection.
  ASSERT_TRUE(document.apply(std::make_unique<DeleteFrame>(3)));
  EXPECT_EQ(document.frameIndex(), 2) << "the new last frame";
  ASSERT_TRUE(document.apply(std::make_unique<DeleteFrame>(0)));
  EXPECT_EQ(document.frameIndex(), 0) << "the frame now at its place";
  // Two frames are left here, so this delete still succeeds and the next one is refused.
  ASSERT_TRUE(document.apply(std::make_unique<DeleteFrame>(0)));
  EXPECT_FALSE(document.apply(std::make_unique<DeleteFrame>(0))) << "the last frame stays";
  EXPECT_EQ(document.currentPixelData().width(), 16);
  EXPECT_FALSE(document.history().canUndo()) << "frame commands leave the history as it is";
}

TEST(DocumentState, UndoFollowsItsFrameAndSkipsDeletedOnes) {
  // The order of painting matters: the stroke on frame 0 comes second, so its entry lies on top of
  // the one for frame 1.
  DocumentState document = withFrames(2);
  document.selectFrame(1);
  paint(document, 1, 1);
  document.selectFrame(0);
  paint(document, 2, 2);

  ASSERT_TRUE(document.apply(std::make_unique<DeleteFrame>(0)));
  // The newest entry belonged to the deleted frame: it is passed over.
  ASSERT_TRUE(document.undo());
  // The surviving frame was at index 1 and moved to 0 when the first one was deleted. Its entry is
  // found through the frame itself, so the shown index is its present one.
  EXPECT_EQ(document.frameIndex(), 0);
  EXPECT_EQ(document.currentPixelData().getPixel(1, 1), 0u);
  EXPECT_TRUE(document.hasUnsavedChanges());
  // The entry passed over was discarded and the other one used, so nothing is left to undo.
  EXPECT_FALSE(document.undo());
}

TEST(DocumentState, ReplacingStartsAtFrameZeroWithAHistorySizedForTheNewDocument) {
  DocumentState document = withFrames(2);
  document.selectFrame(1);
  paint(document, 0, 0);
  // The stroke above left an undo entry and set the unsaved flag, so the checks below show that
  // replacing clears both.
  document.replace(Document(AnimationData::empty(2048, 2048)));
  EXPECT_EQ(document.frameIndex(), 0);
  EXPECT_FALSE(document.history().canUndo());
  EXPECT_EQ(document.history().maxHistory(), UndoRedoManager::calculateMaxHistory(2048, 2048));
  EXPECT_FALSE(document.hasUnsavedChanges());
}

// What marks the work unsaved: every edit (a stroke's every cell event, frame commands, undo,
// redo), but not the settings a project file merely remembers, and not a refused command.
TEST(DocumentState, UnsavedFollowsEditsButNotSettings) {
  struct Case {
    const char* name;
    std::function<bool(DocumentState&)> change;  // whether it did anything
    // Expected flag after the change. It can differ from what the change returns: setting the
    // frame rate succeeds and still leaves the work saved.
    bool marksUnsaved;
  };
  const Case cases[] = {
      {"a pencil tap",
       [](DocumentState& d) {
         paint(d, 0, 0);
         return true;
       },
       true},
      {"a pencil tap off the grid",
       [](DocumentState& d) {
         // Column -1 lies outside the grid. The flag follows the reported cell event, so it is set
         // even here.
         paint(d, -1, 0);
         return true;
       },
       true},
      {"an eyedropper tap",
       [](DocumentState& d) {
         EyedropperTool eyedropper;
         d.beginStroke(eyedropper, Cell{0, 0});
         d.strokeCell(eyedropper, CellEvent::Tap, Cell{0, 0}, kBlack);
         d.endStroke(eyedropper);
         return true;
       },
       true},
      {"add frame", [](DocumentState& d) { return d.apply(std::make_unique<AddFrame>()); }, true},
      {"duplicate frame",
       [](DocumentState& d) { return d.apply(std::make_unique<DuplicateFrame>(0)); }, true},
      {"delete frame", [](DocumentState& d) { return d.apply(std::make_unique<DeleteFrame>(1)); },
       true},
      {"a refused delete",
       [](DocumentState& d) { return d.apply(std::make_unique<DeleteFrame>(7)); }, false},
      {"undo", [](DocumentState& d) { return d.undo(); }, true},
      {"the frame rate",
       [](DocumentState& d) { return d.apply(std::make_unique<SetFrameRate>(12)); }, false},
      {"a recent colour",
       [](DocumentState& d) { return d.apply(std::make_unique<AddRecentColor>(kBlack)); }, false},
      {"checkerboard colours",
       [](DocumentState& d) { return d.apply(std::make_unique<SetCheckerColors>(1, 2)); }, false},
      {"selecting a frame", [](DocumentState& d) { return d.selectFrame(0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentState document = withFrames(2);
    // The stroke has to come before markSaved: it leaves an entry for the undo case, while the
    // flag is clear again when the change runs.
    paint(document, 3, 3);  // something to undo
    document.markSaved();
    const std::uint64_t revision = document.document().revision();
    const bool changed = c.change(document);
    EXPECT_EQ(document.hasUnsavedChanges(), c.marksUnsaved);
    if (!changed) {
      EXPECT_EQ(document.document().revision(), revision) << "refused: no change";
    }
  }
}

// The revisions the views and the recovery copy compare: each change advances the document's,
// and only a change wider than one frame's cells the frames revision.
TEST(DocumentState, RevisionsTellWhatChanged) {
  DocumentState document = withFrames(2);
  // A reference to the live document, so each later read through it sees the current revisions,
  // while the numbers copied below stay as baselines.
  const Document& d = document.document();
  std::uint64_t revision = d.revision();
  const std::uint64_t frames = d.framesRevision();
  const std::uint64_t colors = d.colorsRevision();

  paint(document, 0, 0);
  EXPECT_GT(d.revision(), revision);
  EXPECT_EQ(d.framesRevision(), frames) << "a stroke leaves the frame list";
  // The baseline is taken again after the stroke, so the undo must go beyond the stroke's
  // revision. Going back to old cells does not bring back an old revision.
  revision = d.revision();
  ASSERT_TRUE(document.undo());
  EXPECT_GT(d.revision(), revision);
  EXPECT_EQ(d.framesRevision(), frames);

  // The frame rate counts towards the frames revision though no frame is added or removed, and the
  // colours revision stays where it was.
  ASSERT_TRUE(document.apply(std::make_unique<SetFrameRate>(3)));
  EXPECT_GT(d.framesRevision(), frames);
  EXPECT_EQ(d.colorsRevision(), colors);
  ASSERT_TRUE(document.apply(std::make_unique<AddRecentColor>(kBlack)));
  EXPECT_GT(d.colorsRevision(), colors);

  // Documents never share a revision, so a view of the old one sees the new one as new.
  const Document other;
  EXPECT_NE(other.revision(), d.revision());
}

// The history as it behaved before undo exchanged buffers and before frame commands went through
// the document: whole copies both ways, entries of missing frames dropped when reached. Frames
// are plain cell arrays keyed like the real ones.
class CopyingHistory {
 public:
  using Cells = std::vector<std::uint32_t>;
  explicit CopyingHistory(int maxHistory) : m_maxHistory(maxHistory) {}

  // Must be called before the cells change, since the copy taken here is the state that undo
  // returns to.
  void capture(const Cells& cells, FrameKey key) {
    m_undo.push_back({key, cells});
    // With a bound of 3, a fourth capture drops the first entry. Undo and redo need no such check:
    // redo is emptied here, and a move carries at most one entry across, so both stacks together
    // stay within the bound.
    if (static_cast<int>(m_undo.size()) > m_maxHistory) m_undo.erase(m_undo.begin());
    m_redo.clear();
  }
  // Changes the cells in frames directly and returns the key of the frame it restored, or nothing
  // if no entry could be used.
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
  // Exchanges the newest usable entry with the frame's present cells. If the undo stack ends in
  // cells A for a frame that now holds B, the frame gets A and B goes on the redo stack, so a redo
  // through the same code puts B back.
  static std::optional<FrameKey> moveTop(std::vector<Entry>& from, std::vector<Entry>& to,
                                         std::map<FrameKey, Cells>& frames) {
    while (!from.empty()) {
      Entry entry = from.back();
      from.pop_back();
      const auto frame = frames.find(entry.key);
      // The entry is already popped and goes on neither stack, so it is lost for good. One undo
      // can therefore lower the undo count by several while the redo count rises by one.
      if (frame == frames.end()) continue;
      // The present cells have to be saved before the next line overwrites them.
      to.push_back({entry.key, frame->second});
      frame->second = entry.cells;
      return entry.key;
    }
    // Also reached when every entry left belonged to a missing frame; the stack is then empty
    // although nothing was restored.
    return std::nullopt;
  }

  // In both stacks the newest entry is at the back, so the front is the one to drop when the bound
  // is passed.
  std::vector<Entry> m_undo;
  std::vector<Entry> m_redo;
  int m_maxHistory;
};

// Random editing sessions (strokes on any frame, undo, redo, frames added, duplicated and
// deleted, saves) give the same cells, frame order, shown frame, history
// counts and unsaved flag as the copying model after every step.
TEST(DocumentState, RandomSessionsMatchTheCopyingModel) {
  constexpr int kWidth = 3;
  constexpr int kHeight = 2;
  PencilTool pencil;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    // The generator gives the same numbers for the same seed, so the seed and step in a failure's
    // trace are enough to repeat the session.
    std::mt19937 random(seed);
    DocumentState document;
    document.replace(Document(AnimationData::empty(kWidth, kHeight)));
    // The editor's history is sized for the canvas; the model's bound is set to match.
    CopyingHistory model(document.history().maxHistory());
    // The expected state: order lists the frame keys as they are shown, and cells holds the
    // contents for each key. Both must always have the same keys.
    std::vector<FrameKey> order = {document.currentPixelData().id()};
    std::map<FrameKey, CopyingHistory::Cells> cells = {
        {order.front(), CopyingHistory::Cells(kWidth * kHeight, 0)}};
    int shown = 0;
    bool unsaved = false;
    // A new frame's key cannot be predicted, so it is read from the document right after the frame
    // is made.
    const auto keyAt = [&](int index) {
      return document.animation().frame(index).pixelData().id();
    };

    for (int step = 0; step < 300; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
      // Out of 24 values, 0 to 7 paint, 8 to 11 undo, 12 to 15 redo, 16 and 17 delete, 18 and 19
      // add, 20 and 21 duplicate, 22 saves and 23 does nothing. With six frames, 18 to 21 do
      // nothing either.
      const unsigned action = random() % 24;
      const int frameCount = static_cast<int>(order.size());
      if (action < 8) {
        const int index = static_cast<int>(random() % order.size());
        ASSERT_TRUE(document.selectFrame(index));
        shown = index;
        const FrameKey key = order[static_cast<std::size_t>(index)];
        // One capture for the whole stroke, before any of its one to three cells is written to the
        // model.
        model.capture(cells[key], key);
        // Starting a stroke here paints nothing, so the model leaves this cell alone; only the
        // cells reported by strokeCell change.
        const Cell first{static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight)};
        document.beginStroke(pencil, first);
        for (unsigned n = 1 + random() % 3; n > 0; --n) {
          const Cell cell{static_cast<int>(random() % kWidth),
                          static_cast<int>(random() % kHeight)};
          const std::uint32_t color = 0xFF000000u | (random() & 0xFFFFFFu);
          document.strokeCell(pencil, CellEvent::Tap, cell, color);
          // Cells are stored row by row: column 2 of row 1 is at 1 * 3 + 2 = 5, the last of six.
          cells[key][static_cast<std::size_t>(cell.row * kWidth + cell.col)] = color;
        }
        document.endStroke(pencil);
        unsaved = true;
      } else if (action < 16) {
        const bool undo = action < 12;
        const bool done = undo ? document.undo() : document.redo();
        const std::optional<FrameKey> expected = undo ? model.undo(cells) : model.redo(cells);
        ASSERT_EQ(done, expected.has_value());
        if (expected) {
          // Undo and redo show the frame they changed. Its place is looked up by key, since it may
          // have moved after the entry was made.
          shown =
              static_cast<int>(std::find(order.begin(), order.end(), *expected) - order.begin());
          unsaved = true;
        }
      } else if (action < 18) {
        const int index = static_cast<int>(random() % order.size());
        const bool done = document.apply(std::make_unique<DeleteFrame>(index));
        // The index is in range by construction, so the only refusal is for the sole remaining
        // frame.
        ASSERT_EQ(done, frameCount > 1);
        if (done) {
          // The key is read from order, so the cells must go before the order entry does. History
          // entries with this key stay in the model until an undo or redo reaches them.
          cells.erase(order[static_cast<std::size_t>(index)]);
          order.erase(order.begin() + index);
          // Deleting index 2 of three frames shows index 1, the new last one; deleting index 0
          // keeps 0, now the next frame.
          shown =
              index < static_cast<int>(order.size()) ? index : static_cast<int>(order.size()) - 1;
          unsaved = true;
        }
      } else if (action < 20 && frameCount < 6) {
        ASSERT_TRUE(document.apply(std::make_unique<AddFrame>()));
        order.push_back(keyAt(frameCount));
        cells[order.back()] = CopyingHistory::Cells(kWidth * kHeight, 0);
        shown = frameCount;
        unsaved = true;
      } else if (action < 22 && frameCount < 6) {
        const int index = static_cast<int>(random() % order.size());
        ASSERT_TRUE(document.apply(std::make_unique<DuplicateFrame>(index)));
        // The copy goes right behind its source, so index still names the source on the next
        // lines. It has a key of its own, so the source's history entries do not touch it.
        order.insert(order.begin() + index + 1, keyAt(index + 1));
        cells[order[static_cast<std::size_t>(index + 1)]] =
            cells[order[static_cast<std::size_t>(index)]];
        shown = index + 1;
        unsaved = true;
      } else if (action == 22) {
        // Saving clears only the flag; the history counts are still expected to match the model's.
        document.markSaved();
        unsaved = false;
      }

      ASSERT_EQ(document.history().undoCount(), model.undoCount());
      ASSERT_EQ(document.history().redoCount(), model.redoCount());
      ASSERT_EQ(document.frameIndex(), shown);
      ASSERT_EQ(document.hasUnsavedChanges(), unsaved);
      ASSERT_EQ(document.animation().frameCount(), static_cast<int>(order.size()));
      for (int i = 0; i < document.animation().frameCount(); ++i) {
        const PixelData& grid = document.animation().frame(i).pixelData();
        ASSERT_EQ(grid.id(), order[static_cast<std::size_t>(i)]);
        // A key missing from the model makes at() throw, where operator[] would quietly add an
        // empty array.
        ASSERT_EQ(grid.pixels(), cells.at(grid.id()));
      }
    }
  }
}

}  // namespace
}  // namespace mosalint
