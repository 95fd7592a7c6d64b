// The theme's share of start-up, on the off-screen platform. The first Theme::standard() +
// applyTo in a fresh process (font lookup, style, palette, sheet parsing) is printed once before
// the loops; the loops then give the steady costs and the colour maths done at build time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <chrono>
#include <cstdio>

#include "app/theme/theme.h"
#include "app/theme/tonal_spot_scheme.h"

namespace mosalint {
namespace {

void BM_ThemeStandard(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(Theme::standard());
}
BENCHMARK(BM_ThemeStandard);

void BM_ThemeApplyTo(benchmark::State& state) {
  const Theme theme = Theme::standard();
  for (auto _ : state)
    theme.applyTo(*qApp);
}
BENCHMARK(BM_ThemeApplyTo)->Unit(benchmark::kMicrosecond);

// What Theme::standard() would cost if it ran the colour maths at start.
void BM_TonalSpotLightSchemeAtRunTime(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(tonalSpotLightScheme(Theme::kSeedColor));
}
BENCHMARK(BM_TonalSpotLightSchemeAtRunTime)->Unit(benchmark::kMicrosecond);

// Polishing a themed text field: the style sheet's cost per standard widget.
void BM_PolishThemedLineEdit(benchmark::State& state) {
  for (auto _ : state) {
    QLineEdit field;
    field.ensurePolished();
    benchmark::DoNotOptimize(field.sizeHint());
  }
}
BENCHMARK(BM_PolishThemedLineEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mosalint

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const auto start = std::chrono::steady_clock::now();
  mosalint::Theme::standard().applyTo(application);
  const auto end = std::chrono::steady_clock::now();
  std::printf("first Theme::standard() + applyTo in this process: %.3f ms\n",
              std::chrono::duration<double, std::milli>(end - start).count());
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
