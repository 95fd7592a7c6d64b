/*
 * Replaces one colour in the grids of one frame or of all frames, and remembers the cells as bit
 * masks. apply gathers the grids, lets parallelFor scan and repaint them, then keeps the masks of
 * those that changed. Undo and redo both go through paint, which writes a single colour into the
 * masked cells, so no old cell values need storing: they were all m_from.
 */
#include "core/editor/replace_color.h"

#include <bit>

#include "core/model/frame_grids.h"
#include "core/util/parallel_for.h"

namespace mosalint {
namespace {

constexpr unsigned kMostThreads = 8;
// Below this many cells a grid, one thread goes through all of them.
constexpr std::size_t kCellsForThreads = 1 << 18;

}  // namespace

ReplaceColor::ReplaceColor(std::uint32_t from, std::uint32_t to, std::optional<int> frameIndex)
    : m_from(from), m_to(to), m_frameIndex(frameIndex) {}

bool ReplaceColor::apply(Document& document) {
  if (m_from == m_to) return false;
  AnimationData& animation = document.mutableAnimation();
  if (m_frameIndex && (*m_frameIndex < 0 || *m_frameIndex >= animation.frameCount())) return false;
  const int first = m_frameIndex.value_or(0);
  // Without an index the range is every frame; with no frames last is -1 and the loop does not
  // run.
  const int last = m_frameIndex.value_or(animation.frameCount() - 1);
  std::vector<PixelData*> grids;
  for (int index = first; index <= last; ++index) {
    for (PixelData* grid : gridsOfFrame(animation.frame(index)))
      grids.push_back(grid);
  }

  std::vector<ChangedGrid> changed(grids.size());
  std::vector<std::uint64_t> counts(grids.size(), 0);
  const std::size_t cellsPerGrid = grids.empty() ? 0 : grids.front()->pixels().size();
  // Each call writes only the changed and counts slots of its own index, so the results need no
  // lock and keep the order of grids.
  parallelFor(grids.size(), cellsPerGrid < kCellsForThreads ? 1 : kMostThreads,
              [&](std::size_t index) {
                std::vector<std::uint32_t>& cells = grids[index]->pixels();
                std::vector<std::uint64_t> bits;
                std::uint64_t count = 0;
                for (std::size_t cell = 0; cell < cells.size(); ++cell) {
                  if (cells[cell] != m_from) continue;
                  // The mask is made at the first match, so a grid without the colour allocates
                  // nothing. The size rounds up: 130 cells need 3 words.
                  if (bits.empty()) bits.assign((cells.size() + 63) / 64, 0);
                  // Cell 70 is bit 6 of word 1.
                  bits[cell / 64] |= std::uint64_t{1} << (cell % 64);
                  cells[cell] = m_to;
                  ++count;
                }
                if (count == 0) return;
                grids[index]->markChanged();
                changed[index] = ChangedGrid{grids[index]->id(), std::move(bits)};
                counts[index] = count;
              });

  m_changed.clear();
  m_changedCells = 0;
  for (std::size_t index = 0; index < grids.size(); ++index) {
    if (counts[index] == 0) continue;
    m_changed.push_back(std::move(changed[index]));
    m_changedCells += counts[index];
  }
  if (m_changedCells == 0) return false;
  if (m_frameIndex) m_frame = animation.frame(*m_frameIndex).id();
  return true;
}

bool ReplaceColor::paint(Document& document, std::uint32_t color) const {
  AnimationData& animation = document.mutableAnimation();
  bool any = false;
  for (const ChangedGrid& changed : m_changed) {
    PixelData* grid = findGrid(animation, changed.grid);
    // A grid with more cells than the mask has bits is not the one recorded, so it is left alone.
    if (!grid || grid->pixels().size() > changed.cells.size() * 64) continue;
    std::vector<std::uint32_t>& cells = grid->pixels();
    for (std::size_t word = 0; word < changed.cells.size(); ++word) {
      // Clearing the lowest set bit each time visits only changed cells: 1010 in binary gives bit
      // 1, then bit 3.
      for (std::uint64_t bits = changed.cells[word]; bits != 0; bits &= bits - 1) {
        const std::size_t cell = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (cell < cells.size()) cells[cell] = color;
      }
    }
    grid->markChanged();
    any = true;
  }
  return any;
}

std::size_t ReplaceColor::memoryBytes() const {
  std::size_t bytes = 0;
  for (const ChangedGrid& changed : m_changed)
    bytes += changed.cells.size() * sizeof(std::uint64_t);
  return bytes;
}

}  // namespace mosalint
