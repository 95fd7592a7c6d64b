// Document-core hot paths at the largest canvas: run build/bench/core_bench.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/history/undo_redo_manager.h"
#include "core/tools/bucket_fill_tool.h"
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
  PixelData grid(side, side);
  UndoRedoManager history(UndoRedoManager::calculateMaxHistory(side, side));
  // Start from a full history, the steady state of a long session.
  for (int i = 0; i < history.maxHistory(); ++i)
    history.captureBeforeStroke(grid, grid.id());
  for (auto _ : state)
    history.captureBeforeStroke(grid, grid.id());
}
BENCHMARK(BM_CaptureBeforeStroke)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_UndoAndRestore(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  PixelData grid(side, side);
  UndoRedoManager history(UndoRedoManager::calculateMaxHistory(side, side));
  const auto lookup = [&](FrameKey) -> const PixelData* { return &grid; };
  for (auto _ : state) {
    state.PauseTiming();
    history.captureBeforeStroke(grid, grid.id());
    state.ResumeTiming();
    auto entry = history.undo(lookup);
    grid.restore(entry->pixels);
    benchmark::DoNotOptimize(entry);
  }
}
BENCHMARK(BM_UndoAndRestore)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mosalint
