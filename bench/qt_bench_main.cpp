// The benchmarks of widgets run in one QApplication, on the off-screen platform unless told
// otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "qt_bench.h"

namespace mosalint::bench {
namespace {

std::vector<std::shared_ptr<void>>& keptObjects() {
  static std::vector<std::shared_ptr<void>> objects;
  return objects;
}

}  // namespace

void keep(std::shared_ptr<void> object) {
  keptObjects().push_back(std::move(object));
}

}  // namespace mosalint::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The shared editors and widgets go before the application does; newest first, as they may
  // use what was made before them.
  std::vector<std::shared_ptr<void>>& kept = mosalint::bench::keptObjects();
  while (!kept.empty())
    kept.pop_back();
  return 0;
}
