// Every case but the last four runs on the off-screen platform in a 1280 x 720 editor whose
// document has 40 frames of 2048 x 2048 cells, each frame with its own picture. The pre-render of
// 40 such frames of 8 layers at 50 % opacity has an editor of its own. The last three
// show many one-cell frames, as a small version-1 file can hold: in a strip alone, 1280 wide, and
// in an editor of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "app/panels/frame_panel.h"
#include "app/panels/thumbnail_cache.h"
#include "app/screens/home_screen.h"
#include "app/theme/theme.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/progress_overlay.h"
#include "bench_data.h"
#include "bench_scene.h"
#include "core/model/animation_data.h"
#include "qt_bench.h"

namespace mosalint {
namespace {

constexpr int kGridSide = 2048;
constexpr int kFrames = 40;

AnimationData largeDocument() {
  std::vector<AnimationFrame> frames;
  for (int i = 0; i < kFrames; ++i) {
    PixelData grid(kGridSide, kGridSide);
    std::vector<std::uint32_t>& cells = grid.pixels();
    // A diagonal band that moves from frame to frame over a transparent ground.
    for (int row = 0; row < kGridSide; ++row)
      for (int col = 0; col < kGridSide; col += 1)
        if (((col + row + i * 50) / 64) % 4 == 0)
          cells[static_cast<std::size_t>(row) * kGridSide + col] = 0xFF000000u | (i * 0x060504u);
    grid.markChanged();
    frames.emplace_back("Frame " + std::to_string(i + 1), std::move(grid));
  }
  return AnimationData(kGridSide, kGridSide, AnimationData::kDefaultFrameRate, std::move(frames));
}

using bench::settle;

// One editor for all cases; made on first use, after QApplication exists.
HomeScreen& editor() {
  static HomeScreen& screen = []() -> HomeScreen& {
    HomeScreen& made = bench::keepUntilExit(std::make_unique<bench::ShownEditor>()).screen;
    made.replaceDocument(Document(largeDocument()));
    settle();
    return made;
  }();
  return screen;
}

// Resident memory of the process in bytes.
double residentBytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// From the play request to the first frame playing: every frame drawn into its image, the window
// repainting the progress in between. Memory held while playing and what stopping gives back.
void BM_PreRenderFortyFrames(benchmark::State& state) {
  HomeScreen& screen = editor();
  PaintCounter overlayPaints(screen.preRenderOverlay());
  const double before = residentBytes();
  double held = 0;
  double afterStop = 0;
  double stopMs = 0;
  for (auto _ : state) {
    screen.playback().onPlaybackToggle(true);
    while (!screen.state().playback().isPlaying())
      QApplication::processEvents();
    state.PauseTiming();
    held = static_cast<double>(screen.state().playback().imageBytes());
    QElapsedTimer stopping;
    stopping.start();
    screen.playback().stopPlayback();
    settle();
    stopMs = static_cast<double>(stopping.nsecsElapsed()) / 1e6;
    afterStop = residentBytes();
    state.ResumeTiming();
  }
  state.counters["held_MiB"] = held / (1 << 20);
  state.counters["held_per_frame_bytes"] = held / kFrames;
  state.counters["rss_after_stop_minus_before_MiB"] = (afterStop - before) / (1 << 20);
  state.counters["stop_and_release_ms"] = stopMs;
  state.counters["overlay_paints_per_frame"] =
      static_cast<double>(overlayPaints.count) / (kFrames * state.iterations());
}
BENCHMARK(BM_PreRenderFortyFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

constexpr int kLayers = 8;
// The cels share 16 grids of 2048 x 2048 (256 MiB) rather than each holding its own (5 GiB):
// every cel is still read for every frame, from memory far larger than any cache.
constexpr int kDistinctCels = 16;

// From the play request to the first frame playing, each frame the composite of 8 layers; the
// memory the images hold while playing, against one image a frame.
void BM_PreRenderFortyFramesOfEightLayers(benchmark::State& state) {
  static HomeScreen& screen = []() -> HomeScreen& {
    HomeScreen& made = bench::keepUntilExit(std::make_unique<bench::ShownEditor>()).screen;
    made.replaceDocument(Document(
        bench::pixelArtLayers(kGridSide, kGridSide, kFrames, kLayers, 0.5, kDistinctCels)));
    settle();
    return made;
  }();
  double held = 0;
  double growth = 0;
  for (auto _ : state) {
    const double before = residentBytes();
    screen.playback().onPlaybackToggle(true);
    while (!screen.state().playback().isPlaying())
      QApplication::processEvents();
    state.PauseTiming();
    held = static_cast<double>(screen.state().playback().imageBytes());
    growth = residentBytes() - before;
    screen.playback().stopPlayback();
    settle();
    state.ResumeTiming();
  }
  const double image = 4.0 * kGridSide * kGridSide;
  state.counters["held_images_per_frame"] = held / (kFrames * image);
  state.counters["rss_growth_images_per_frame"] = growth / (kFrames * image);
}
BENCHMARK(BM_PreRenderFortyFramesOfEightLayers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ThumbnailOf2048Frame(benchmark::State& state) {
  const PixelData& grid = *editor().state().document().animation().frame(7).cel(0);
  for (auto _ : state) {
    QImage image = ThumbnailCache::renderThumbImage(grid);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ThumbnailOf2048Frame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The strip shown with a new current frame: 40 tiles, all pictures up to date, and its repaint.
void BM_StripRebuildFortyTiles(benchmark::State& state) {
  HomeScreen& screen = editor();
  FramePanel* strip = screen.framePanel();
  settle();  // the pictures are made
  FramePanelInput input = strip->input();
  int step = 0;
  for (auto _ : state) {
    input.currentFrameIndex = step % kFrames;
    strip->setInput(input);
    strip->repaint();
    ++step;
  }
  state.counters["pictures_made"] = strip->thumbnails().renderCount();
}
BENCHMARK(BM_StripRebuildFortyTiles)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// One tick of the frame timer during playback: the next frame selected, the editor rebuilt, and
// the window repainted (canvas image swapped, two tiles and the counter).
void BM_PlaybackTick(benchmark::State& state) {
  HomeScreen& screen = editor();
  screen.playback().onPlaybackToggle(true);
  while (!screen.state().playback().isPlaying())
    QApplication::processEvents();
  settle();
  QTimer& timer = screen.framePanel()->playbackTimer();
  int frames = 0;
  for (auto _ : state) {
    QTimerEvent tick(timer.timerId());
    QApplication::sendEvent(&timer, &tick);
    QApplication::processEvents();
    ++frames;
  }
  state.counters["frames_shown"] = frames;
  screen.playback().stopPlayback();
  settle();
}
BENCHMARK(BM_PlaybackTick)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// A pencil drag event on a 2048 x 2048 frame with the strip shown, through the event loop: the
// edit, the rebuild, the repaint, and the edited frame's new picture with its tile's repaint.
void BM_PencilDragWithStrip(benchmark::State& state) {
  HomeScreen& screen = editor();
  const int pictures = screen.framePanel()->thumbnails().renderCount();
  const int step =
      bench::dragPencil(state, screen.canvasViewport(), [] { QApplication::processEvents(); });
  state.counters["pictures_per_event"] =
      static_cast<double>(screen.framePanel()->thumbnails().renderCount() - pictures) / step;
}
BENCHMARK(BM_PencilDragWithStrip)->Apply(bench::repeatedRealTime<benchmark::kMillisecond>);

// count one-cell frames, each its own grid.
FramePanelInput manyFrames(int count, std::uint64_t framesKey) {
  auto grids = std::make_shared<FrameImages>();
  grids->reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto grid = std::make_shared<PixelData>(1, 1);
    grids->push_back(FrameImage{grid->id(), FramePicture::ofCel(grid, 1, 1), std::nullopt});
  }
  FramePanelInput input;
  input.frames = std::move(grids);
  input.framesKey = framesKey;
  return input;
}

const Theme& stripTheme() {
  static const Theme theme = Theme::standard();
  return theme;
}

// A shown 1280-wide window that holds a strip alone, given its first input before it is shown.
class StripWindow {
 public:
  explicit StripWindow(const FramePanelInput& input) {
    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_strip = new FramePanel(stripTheme(), FramePanelActions{});
    layout->addWidget(m_strip);
    m_strip->setInput(input);
    m_window.resize(1280, FramePanel::kHeight);
    m_window.show();
    settle();
  }
  FramePanel& strip() { return *m_strip; }

 private:
  QWidget m_window;
  FramePanel* m_strip;
};

// From as many frames as a current project may hold to the 100,000 of a small version-1 file.
void manyFrameCounts(benchmark::internal::Benchmark* run) {
  run->Arg(AnimationData::kMaxFrames)
      ->Arg(1000)
      ->Arg(10000)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

// A strip made for a document of range(0) one-cell frames and shown in a 1280-wide window, to its
// first repaint with the pictures of the tiles made.
void BM_StripWithManyFrames(benchmark::State& state) {
  const FramePanelInput input = manyFrames(static_cast<int>(state.range(0)), 1);
  int pictures = 0;
  for (auto _ : state) {
    auto window = std::make_unique<StripWindow>(input);
    pictures = window->strip().thumbnails().renderCount();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["pictures_made"] = pictures;
}
BENCHMARK(BM_StripWithManyFrames)->Apply(manyFrameCounts);

// A document of range(0) one-cell frames replaced by another of as many (a new frames key), on a
// shown 1280-wide strip: the tiles shown anew, the repaint and the new pictures.
void BM_StripNewDocumentOfManyFrames(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::uint64_t framesKey = 1;
  StripWindow window(manyFrames(count, framesKey));
  for (auto _ : state) {
    state.PauseTiming();
    const FramePanelInput input = manyFrames(count, ++framesKey);
    state.ResumeTiming();
    window.strip().setInput(input);
    settle();
  }
}
BENCHMARK(BM_StripNewDocumentOfManyFrames)->Apply(manyFrameCounts);

// A document of range(0) one-cell frames opened in a shown 1280 x 720 editor (as a load ends), to
// its first repaint with the strip's pictures made. Building the document is not timed.
void BM_EditorWithManyFrames(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  HomeScreen screen(stripTheme());
  screen.resize(1280, 720);
  screen.show();
  settle();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<AnimationFrame> frames;
    frames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
      frames.emplace_back("Frame " + std::to_string(i + 1), PixelData(1, 1));
    Document document(AnimationData(1, 1, AnimationData::kDefaultFrameRate, std::move(frames)));
    state.ResumeTiming();
    screen.replaceDocument(std::move(document));
    settle();
  }
  state.counters["tiles"] = static_cast<double>(screen.framePanel()->tiles().size());
}
BENCHMARK(BM_EditorWithManyFrames)->Apply(manyFrameCounts);

}  // namespace
}  // namespace mosalint
