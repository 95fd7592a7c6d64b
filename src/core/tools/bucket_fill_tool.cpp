#include "core/tools/bucket_fill_tool.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>

namespace mosalint {
namespace {

// A piece of a row to look for target cells in: columns left..right of row `row`, where the row
// `row - direction` holds a painted run over at least those columns.
struct Segment {
  int row;
  int left;
  int right;
  int direction;  // +1 downwards, -1 upwards
};

// The widest run that is followed into the row ahead before the queue's turn.
constexpr int kCorridorWidth = 16;

std::uint64_t twoCells(const std::uint32_t* cells) {
  std::uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return word;
}

// The first column at or after from, before end, whose cell is not target; end when there is
// none. After the first cell, four are compared per step, as two 64-bit words: a run of one cell
// (a corridor) is told by one look, without reading the cells beyond it.
int endOfRun(const std::uint32_t* line, int from, int end, std::uint32_t target) {
  if (from >= end || line[from] != target) return from;
  const std::uint64_t pair = (std::uint64_t{target} << 32) | target;
  int col = from + 1;
  while (col + 4 <= end && ((twoCells(line + col) ^ pair) | (twoCells(line + col + 2) ^ pair)) == 0)
    col += 4;
  while (col < end && line[col] == target)
    ++col;
  return col;
}

// The first column of the run of target cells that ends just before `from`: from itself when
// line[from - 1] is not target. The same steps, leftwards.
int startOfRun(const std::uint32_t* line, int from, std::uint32_t target) {
  if (from == 0 || line[from - 1] != target) return from;
  const std::uint64_t pair = (std::uint64_t{target} << 32) | target;
  int col = from - 1;
  while (col >= 4 && ((twoCells(line + col - 4) ^ pair) | (twoCells(line + col - 2) ^ pair)) == 0)
    col -= 4;
  while (col > 0 && line[col - 1] == target)
    --col;
  return col;
}

}  // namespace

StrokeEffect BucketFillTool::onCellTap(PixelData& pixelData, int col, int row,
                                       std::uint32_t color) {
  if (color == 0) return {};
  // With mirror axes on, the fill starts again at each reflection of the cell, on the grid as
  // the fills before it left it.
  CellSpans starts;
  starts.add(Cell{col, row});
  starts = starts.mirrored(pixelData.width(), pixelData.height(), mirrorAxes())
               .clipped(pixelData.width(), pixelData.height());
  StrokeEffect effect;
  for (const CellSpan& span : starts.spans()) {
    for (int startCol = span.left; startCol <= span.right; ++startCol) {
      const std::uint32_t target = pixelData.getPixel(startCol, span.row);
      if (color == target) continue;
      floodFill(pixelData, startCol, span.row, target, color);
      effect.painted = true;
    }
  }
  return effect;
}

// A span fill: each run of target cells in a row is found by one scan and painted as one block,
// and the rows above and below are searched only along it. A painted cell no longer holds
// target, so the grid itself records what was visited; the only extra memory is the list of
// segments still to search. It is worked first in, first out: last in, first out, one run often
// paints over the segments its siblings left, which then pile up (a fill between the dots of a
// one-in-four dither held 6 bytes of segments per cell that way, a picture of random noise 1.5;
// in this order, under 0.02). Only a lone narrow run's row ahead jumps the queue (see below),
// which keeps the speed of last in, first out along a maze's corridors without its pile-up.
void BucketFillTool::floodFill(PixelData& pixelData, int col, int row, std::uint32_t target,
                               std::uint32_t fill) {
  if (!pixelData.contains(col, row)) return;
  const int width = pixelData.width();
  const int height = pixelData.height();
  std::uint32_t* const cells = pixelData.pixels().data();
  const auto lineOf = [&](int y) {
    return cells + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  };
  // revision counts painted cells, one change each, as cell-by-cell painting would.
  const auto paint = [&](std::uint32_t* line, int from, int end) {
    std::fill(line + from, line + end, fill);
    for (int painted = from; painted < end; ++painted)
      pixelData.markChanged();
  };

  // The start cell is painted whatever it holds; its run spreads over target cells both ways.
  std::uint32_t* startLine = lineOf(row);
  const int startLeft = startOfRun(startLine, col, target);
  const int startEnd = endOfRun(startLine, col + 1, width, target);
  paint(startLine, startLeft, startEnd);
  // Painted with the target colour, the area would not show where the scan has been; it already
  // has that colour anyway.
  if (fill == target) return;

  std::deque<Segment> pending;
  const auto push = [&](int y, int left, int right, int direction) {
    if (y >= 0 && y < height && left <= right) pending.push_back({y, left, right, direction});
  };
  push(row - 1, startLeft, startEnd - 1, -1);
  push(row + 1, startLeft, startEnd - 1, +1);

  while (!pending.empty()) {
    Segment segment = pending.front();
    pending.pop_front();
    for (;;) {
      std::uint32_t* line = lineOf(segment.row);
      int x = segment.left;
      // Only a run that reaches the segment's left end can continue left of it.
      if (line[x] == target) x = startOfRun(line, x, target);
      int runs = 0;
      int runWidth = 0;
      while (x <= segment.right) {
        if (line[x] != target) {
          ++x;
          continue;
        }
        const int runEnd = endOfRun(line, x + 1, width, target);
        paint(line, x, runEnd);
        ++runs;
        runWidth = runEnd - x;
        // Where the run reaches past the row it came from (by more than the cell beside that
        // row's run, which is not target), the row behind must be searched there too.
        push(segment.row - segment.direction, x, segment.left - 2, -segment.direction);
        push(segment.row - segment.direction, segment.right + 2, runEnd - 1, -segment.direction);
        push(segment.row + segment.direction, x, runEnd - 1, segment.direction);
        x = runEnd + 1;
      }
      // A lone narrow run goes on into the row ahead at once, the way a corridor leads: that
      // row is still at hand, where its turn in the queue would come after the whole front has
      // been worked. A wide one waits its turn, so that the segments its row ahead will leave
      // come after those already waiting, which it has often painted over by then.
      if (runs != 1 || runWidth > kCorridorWidth || pending.empty() ||
          pending.back().row != segment.row + segment.direction ||
          pending.back().direction != segment.direction) {
        break;
      }
      segment = pending.back();
      pending.pop_back();
    }
  }
}

}  // namespace mosalint
