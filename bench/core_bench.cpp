// Document-core hot paths at the largest canvas: run build/bench/core_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "bench_data.h"
#include "core/editor/canvas_resize.h"
#include "core/editor/document.h"
#include "core/editor/document_state.h"
#include "core/editor/undo_redo_manager.h"
#include "core/tools/bucket_fill_tool.h"
#include "core/tools/ellipse_tool.h"
#include "core/tools/shift_tool.h"

namespace {

// Heap accounting, so a benchmark can report the extra memory an operation needs.
std::atomic<std::size_t> g_liveBytes{0};
std::atomic<std::size_t> g_peakBytes{0};

void noteAllocation(std::size_t bytes) {
  const std::size_t live = g_liveBytes.fetch_add(bytes) + bytes;
  std::size_t peak = g_peakBytes.load();
  while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
  }
}

}  // namespace

void* operator new(std::size_t bytes) {
  void* block = std::malloc(bytes + 16);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = bytes;
  noteAllocation(bytes);
  return static_cast<char*>(block) + 16;
}
void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - 16;
  g_liveBytes.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}
void operator delete(void* pointer, std::size_t) noexcept {
  operator delete(pointer);
}

namespace mosalint {
namespace {

void BM_BucketFillWholeCanvas(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  PixelData grid(side, side);
  std::uint32_t color = 0xFF000001u;
  std::size_t extraBytes = 0;
  for (auto _ : state) {
    const std::size_t before = g_liveBytes.load();
    g_peakBytes = before;
    BucketFillTool().onCellTap(grid, side / 2, side / 2, ++color);
    extraBytes = std::max(extraBytes, g_peakBytes.load() - before);
  }
  state.counters["extraBytesPerCell"] =
      static_cast<double>(extraBytes) / static_cast<double>(grid.cellCount());
}
BENCHMARK(BM_BucketFillWholeCanvas)->Arg(2048)->Unit(benchmark::kMillisecond);

// A perfect maze of one-cell-wide corridors (0) between walls: passages on even columns and rows,
// carved by a depth-first walk, so every passage is connected to (0, 0). The worst case for a
// span fill: most spans are one cell long.
PixelData oneCellMaze(int side) {
  constexpr std::uint32_t kWall = 0xFF000000u;
  PixelData grid(side, side);
  std::fill(grid.pixels().begin(), grid.pixels().end(), kWall);
  const int rooms = (side + 1) / 2;
  std::vector<bool> seen(static_cast<std::size_t>(rooms) * rooms, false);
  std::vector<std::pair<int, int>> path{{0, 0}};
  seen[0] = true;
  grid.pixels()[0] = 0;
  std::mt19937 random(8);
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!path.empty()) {
    const auto [x, y] = path.back();
    int options[4];
    int count = 0;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kSteps[d][0];
      const int ny = y + kSteps[d][1];
      if (nx >= 0 && ny >= 0 && nx < rooms && ny < rooms && !seen[ny * rooms + nx])
        options[count++] = d;
    }
    if (count == 0) {
      path.pop_back();
      continue;
    }
    const int d = options[random() % count];
    const int nx = x + kSteps[d][0];
    const int ny = y + kSteps[d][1];
    seen[ny * rooms + nx] = true;
    grid.pixels()[static_cast<std::size_t>(y + ny) * side + (x + nx)] = 0;  // the wall between
    grid.pixels()[static_cast<std::size_t>(2 * ny) * side + 2 * nx] = 0;
    path.push_back({nx, ny});
  }
  return grid;
}

// The breadth-first fill the span fill replaced, kept to compare against on the same maze.
void breadthFirstFill(PixelData& pixelData, int col, int row, std::uint32_t target,
                      std::uint32_t fill) {
  if (!pixelData.contains(col, row)) return;
  const std::uint32_t w = static_cast<std::uint32_t>(pixelData.width());
  const std::uint32_t h = static_cast<std::uint32_t>(pixelData.height());
  const std::size_t cells = static_cast<std::size_t>(w) * h;
  const std::uint32_t* values = pixelData.pixels().data();
  std::vector<std::uint64_t> visited((cells + 63) / 64, 0);
  const auto queue = std::make_unique_for_overwrite<std::uint32_t[]>(cells);
  std::size_t head = 0;
  std::size_t tail = 0;
  const auto enqueueIfTarget = [&](std::uint32_t i) {
    std::uint64_t& word = visited[i >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    if ((word & bit) != 0 || values[i] != target) return;
    word |= bit;
    queue[tail++] = i;
  };
  const std::uint32_t start = static_cast<std::uint32_t>(row) * w + static_cast<std::uint32_t>(col);
  visited[start >> 6] |= std::uint64_t{1} << (start & 63);
  queue[tail++] = start;
  while (head < tail) {
    const std::uint32_t i = queue[head++];
    const std::uint32_t y = i / w;
    const std::uint32_t x = i - y * w;
    pixelData.setPixel(static_cast<int>(x), static_cast<int>(y), fill);
    if (y > 0) enqueueIfTarget(i - w);
    if (y + 1 < h) enqueueIfTarget(i + w);
    if (x > 0) enqueueIfTarget(i - 1);
    if (x + 1 < w) enqueueIfTarget(i + 1);
  }
}

// Each run fills the whole maze again with the next colour, so every run paints the same cells.
template <typename Fill>
void fillMaze(benchmark::State& state, Fill fill) {
  const int side = static_cast<int>(state.range(0));
  PixelData grid = oneCellMaze(side);
  std::uint32_t color = 0;
  std::size_t extraBytes = 0;
  for (auto _ : state) {
    const std::size_t before = g_liveBytes.load();
    g_peakBytes = before;
    fill(grid, color, color + 1);
    ++color;
    extraBytes = std::max(extraBytes, g_peakBytes.load() - before);
  }
  state.counters["extraBytesPerCell"] =
      static_cast<double>(extraBytes) / static_cast<double>(grid.cellCount());
}

void BM_BucketFillMaze(benchmark::State& state) {
  fillMaze(state, [](PixelData& grid, std::uint32_t target, std::uint32_t fill) {
    BucketFillTool::floodFill(grid, 0, 0, target, fill);
  });
}
BENCHMARK(BM_BucketFillMaze)->Arg(2048)->Unit(benchmark::kMillisecond);

// The space between the dots of a one-in-four dither: the most segments waiting at once of the
// patterns tried (the memory counter is the figure to watch).
void BM_BucketFillDither(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  PixelData grid(side, side);
  for (int row = 1; row < side; row += 2) {
    for (int col = 1; col < side; col += 2)
      grid.setPixel(col, row, 0xFF000000u);
  }
  std::uint32_t color = 0;
  std::size_t extraBytes = 0;
  for (auto _ : state) {
    const std::size_t before = g_liveBytes.load();
    g_peakBytes = before;
    BucketFillTool::floodFill(grid, 0, 0, color, color + 1);
    ++color;
    extraBytes = std::max(extraBytes, g_peakBytes.load() - before);
  }
  state.counters["extraBytesPerCell"] =
      static_cast<double>(extraBytes) / static_cast<double>(grid.cellCount());
}
BENCHMARK(BM_BucketFillDither)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_BreadthFirstFillMaze(benchmark::State& state) {
  fillMaze(state, [](PixelData& grid, std::uint32_t target, std::uint32_t fill) {
    breadthFirstFill(grid, 0, 0, target, fill);
  });
}
BENCHMARK(BM_BreadthFirstFillMaze)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_ShiftStep(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  PixelData grid(side, side);
  for (std::size_t i = 0; i < grid.pixels().size(); ++i)
    grid.pixels()[i] = i;
  ShiftTool tool;
  tool.startDrag(0, 0, grid);
  int col = 0;
  for (auto _ : state) {
    col = col == 7 ? 1 : col + 1;  // every event lands in a new cell: a full rewrite each
    tool.onCellDrag(grid, col, col / 2, 0);
  }
  tool.endDrag();
}
BENCHMARK(BM_ShiftStep)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_CaptureBeforeStroke(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Document document(AnimationData::empty(side, side));
  const PixelData& grid = *document.animation().frame(0).cel(0);
  UndoRedoManager history(UndoRedoManager::calculateMaxHistory(side, side));
  // Start from a full history, the steady state of a long session.
  for (int i = 0; i < history.maxHistory(); ++i)
    history.captureBeforeStroke(grid);
  for (auto _ : state)
    history.captureBeforeStroke(grid);
}
BENCHMARK(BM_CaptureBeforeStroke)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_UndoAndRestore(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Document document(AnimationData::empty(side, side));
  PixelData& grid = *document.mutableAnimation().frame(0).cel(0);
  UndoRedoManager history(UndoRedoManager::calculateMaxHistory(side, side));
  history.captureBeforeStroke(grid);
  grid.setPixel(0, 0, 0xFF000000u);
  // Each run restores the other state into the grid: an undo, then a redo, and so on.
  bool undo = true;
  for (auto _ : state) {
    const Command* restored = undo ? history.undo(document) : history.redo(document);
    benchmark::DoNotOptimize(restored);
    undo = !undo;
  }
}
BENCHMARK(BM_UndoAndRestore)->Arg(2048)->Unit(benchmark::kMicrosecond);

// Resize Canvas of a full document, 40 frames of side x side, to one cell less each way and back
// in turn, centred: every frame's grid made anew and its cells copied over. The replaced grids
// go with the command, as once the history lets the entry go.
void BM_ResizeCanvas(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Document document(bench::pixelArtFrames(side, side, AnimationData::kMaxFrames));
  for (auto _ : state) {
    const int next = document.width() == side ? side - 1 : side;
    std::unique_ptr<Command> resize = resizeCanvas(document, next, next, CanvasAnchor::Center);
    benchmark::DoNotOptimize(resize->apply(document));
    state.PauseTiming();
    resize.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ResizeCanvas)->Arg(2048)->Unit(benchmark::kMillisecond);

// The release of a filled ellipse dragged over the whole grid: the history's copy of the frame
// and the painting of its spans, as one undo entry. The drag that shows it is not measured.
void BM_FilledEllipseCommit(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  DocumentState document;
  std::vector<AnimationFrame> frames;
  frames.emplace_back("Frame 1", PixelData(side, side));
  document.replace(
      Document(AnimationData(side, side, AnimationData::kDefaultFrameRate, std::move(frames))));
  EllipseTool ellipse;
  ToolOptions options;
  options.filled = true;
  ellipse.setOptions(options);
  std::uint32_t color = 0xFF000000;
  for (auto _ : state) {
    state.PauseTiming();
    ++color;
    document.beginStroke(ellipse, Cell{0, 0});
    document.strokeCell(ellipse, CellEvent::Drag, Cell{side - 1, side - 1}, color);
    state.ResumeTiming();
    const StrokeEffect effect = document.endStroke(ellipse);
    benchmark::DoNotOptimize(effect);
  }
  if (document.currentCel()->getPixel(side / 2, side / 2) != color)
    state.SkipWithError("the ellipse was not painted");
}
BENCHMARK(BM_FilledEllipseCommit)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace mosalint
