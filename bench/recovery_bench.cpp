// The parts of one recovery write, as RecoveryKeeper runs them: the worker makes the copy's
// memory, the UI thread copies the cells into it (and notes what it copied), the worker writes
// the copy through the store, with its fsync.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/screens/home_screen_state.h"
#include "app/screens/recovery_keeper.h"
#include "bench_data.h"
#include "interchange/recovery_store.h"

namespace mosalint {
namespace {

// The frames of pixel art the file benchmarks use, as unsaved work.
std::unique_ptr<HomeScreenState> makeState(int side, int frameCount) {
  auto state = std::make_unique<HomeScreenState>();
  state->document().replace(Document(bench::pixelArtFrames(side, side, frameCount)));
  state->document().markUnsaved();
  return state;
}

const HomeScreenState& state(int side) {
  static std::unique_ptr<HomeScreenState> small;
  static std::unique_ptr<HomeScreenState> large;
  std::unique_ptr<HomeScreenState>& made = side == 256 ? small : large;
  if (!made) made = makeState(side, 40);
  return *made;
}

// Timed by hand: only the copy, not making the memory before it (the worker's part) nor giving it
// back after the write (also the worker's).
void BM_RecoveryUiThreadCopy(benchmark::State& bench, int side) {
  const HomeScreenState& s = state(side);
  for (auto _ : bench) {
    std::vector<std::vector<std::uint32_t>> buffers = recoveryCellBuffers(40, side * side);
    const auto start = std::chrono::steady_clock::now();
    Project project = recoveryProject(s.document().document(), std::move(buffers));
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(project);
    bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

// The copy without memory made beforehand, for comparison: what the UI thread would pay.
void BM_RecoveryUiThreadCopyIntoFreshMemory(benchmark::State& bench, int side) {
  const HomeScreenState& s = state(side);
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    Project project = recoveryProject(s.document().document(), {});
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(project);
    bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void BM_RecoveryWorkerMakesMemory(benchmark::State& bench, int side) {
  for (auto _ : bench) {
    std::vector<std::vector<std::uint32_t>> buffers = recoveryCellBuffers(40, side * side);
    benchmark::DoNotOptimize(buffers);
  }
}

void BM_RecoveryWorkerWrites(benchmark::State& bench, int side, QString folder) {
  const Project project = recoveryProject(state(side).document().document(), {});
  RecoveryStore store(folder);
  for (auto _ : bench) {
    if (std::optional<QString> failure = store.write(project, 0)) {
      bench.SkipWithError(failure->toStdString().c_str());
      break;
    }
  }
  store.discardOwn();
}

}  // namespace
}  // namespace mosalint

int main(int argc, char** argv) {
  using namespace mosalint;
  QCoreApplication application(argc, argv);
  const QTemporaryDir scratch;
  benchmark::RegisterBenchmark("BM_RecoveryUiThreadCopy/256x256x40", BM_RecoveryUiThreadCopy, 256)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("BM_RecoveryUiThreadCopyIntoFreshMemory/256x256x40",
                               BM_RecoveryUiThreadCopyIntoFreshMemory, 256)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("BM_RecoveryWorkerMakesMemory/256x256x40",
                               BM_RecoveryWorkerMakesMemory, 256)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_RecoveryWorkerWrites/256x256x40", BM_RecoveryWorkerWrites, 256,
                               scratch.filePath("recovery"))
      ->Unit(benchmark::kMillisecond);
  if (const char* large = std::getenv("MOSALINT_BENCH_LARGE_RECOVERY")) {
    const QString folder = QString::fromLocal8Bit(large);
    benchmark::RegisterBenchmark("BM_RecoveryUiThreadCopy/2048x2048x40", BM_RecoveryUiThreadCopy,
                                 2048)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_RecoveryUiThreadCopyIntoFreshMemory/2048x2048x40",
                                 BM_RecoveryUiThreadCopyIntoFreshMemory, 2048)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_RecoveryWorkerMakesMemory/2048x2048x40",
                                 BM_RecoveryWorkerMakesMemory, 2048)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_RecoveryWorkerWrites/2048x2048x40", BM_RecoveryWorkerWrites,
                                 2048, folder)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
