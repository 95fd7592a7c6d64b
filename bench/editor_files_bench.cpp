// The editor loading and saving a project on the off-screen platform, timed from the moment the
// file dialog hands over its choice: loading to the first repaint of the new canvas, saving to
// the moment the file is written and the editor says so.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/platform/app_services.h"
#include "app/platform/file_dialog_service.h"
#include "app/screens/home_screen.h"
#include "app/theme/theme.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/busy_layer.h"
#include "bench_data.h"
#include "bench_scene.h"
#include "core/project/project.h"
#include "interchange/atomic_file_writer.h"

namespace mosalint {
namespace {

// Dialogs that choose at once: the open dialog a given file, the save dialog a given path.
class ChoosingDialogs final : public FileDialogService {
 public:
  QString openPath;
  QString savePath;

  std::optional<QString> openFile(const OpenRequest&, Chosen done) override {
    done(openPath);
    return std::nullopt;
  }
  std::optional<QString> saveFile(const SaveRequest&, Chosen done) override {
    done(savePath);
    return std::nullopt;
  }
};

// Notes when a widget's paint events happen, those for which counts() holds (all by default).
class PaintClock : public QObject {
 public:
  explicit PaintClock(QObject* watched) { watched->installEventFilter(this); }
  std::vector<std::chrono::steady_clock::time_point> paints;
  std::function<bool()> counts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && (!counts || counts()))
      paints.push_back(std::chrono::steady_clock::now());
    return false;
  }
};

// The editor, with dialogs that choose at once.
struct Editor : bench::ShownEditor {
  std::shared_ptr<ChoosingDialogs> dialogs;

  Editor() : Editor(std::make_shared<ChoosingDialogs>()) {}
  explicit Editor(std::shared_ptr<ChoosingDialogs> choosing)
      : ShownEditor(AppServices{choosing, nullptr, nullptr}), dialogs(std::move(choosing)) {}

  template <typename Done>
  void runUntil(Done done) {
    while (!done())
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
};

QString scratch(const char* name) {
  return QDir::temp().filePath(QString::fromLatin1(name));
}

// Loads path into the editor; returns the seconds from the choice to the canvas's first repaint.
double loadIntoEditor(Editor& editor, const QString& path, PaintClock& canvasPaints) {
  editor.dialogs->openPath = path;
  const std::uint64_t before = editor.screen.state().document().currentPixelData().id();
  // Only repaints that show the new document count.
  canvasPaints.paints.clear();
  canvasPaints.counts = [&] {
    return editor.screen.state().document().currentPixelData().id() != before;
  };
  const auto start = std::chrono::steady_clock::now();
  editor.screen.file().loadProject();
  editor.runUntil([&] { return !canvasPaints.paints.empty(); });
  canvasPaints.counts = [] { return false; };
  return std::chrono::duration<double>(canvasPaints.paints.front() - start).count();
}

void BM_EditorLoadProject(benchmark::State& state) {
  const QString path = scratch("mosalint_bench_editor_256.json");
  {
    ColorState colors;
    colors.setPalette({0xFF000000});
    const Project project =
        Project::fromDocument(Document(bench::pixelArtFrames(256, 256, 40), colors));
    if (AtomicFileWriter::writeProject(path, project)) state.SkipWithError("cannot write");
  }
  Editor editor;
  PaintClock canvasPaints(editor.screen.canvasViewport());
  for (auto _ : state)
    state.SetIterationTime(loadIntoEditor(editor, path, canvasPaints));
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
  QFile::remove(path);
}
BENCHMARK(BM_EditorLoadProject)
    ->Name("BM_EditorLoadProject/256x256x40")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_EditorSaveProject(benchmark::State& state) {
  const QString path = scratch("mosalint_bench_editor_save_256.json");
  Editor editor;
  editor.screen.replaceDocument(Document(bench::pixelArtFrames(256, 256, 40)));
  editor.dialogs->savePath = path;
  for (auto _ : state) {
    editor.screen.state().document().markUnsaved();
    const auto start = std::chrono::steady_clock::now();
    editor.screen.file().saveProject();
    editor.runUntil([&] {
      return !editor.screen.file().isBusy() &&
             !editor.screen.state().document().hasUnsavedChanges();
    });
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
  QFile::remove(path);
}
BENCHMARK(BM_EditorSaveProject)
    ->Name("BM_EditorSaveProject/256x256x40")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The largest project, loaded once into a fresh editor: time to the first repaint, how often the
// window repainted meanwhile (the longest pause between two repaints once the progress overlay
// showed) and the process's peak resident memory.
void BM_EditorLoadLargeProject(benchmark::State& state, QString path) {
  Editor editor;
  PaintClock canvasPaints(editor.screen.canvasViewport());
  PaintClock windowPaints(editor.screen.busyLayer());
  double seconds = 0;
  for (auto _ : state)
    seconds = loadIntoEditor(editor, path, canvasPaints);
  state.SetIterationTime(seconds);
  const std::vector<std::chrono::steady_clock::time_point>& paints = windowPaints.paints;
  double longestPause = 0;
  for (std::size_t i = 1; i < paints.size(); ++i)
    longestPause =
        std::max(longestPause, std::chrono::duration<double>(paints[i] - paints[i - 1]).count());
  state.counters["seconds"] = seconds;
  state.counters["overlayRepaints"] = static_cast<double>(paints.size());
  state.counters["repaintsPerSecond"] = static_cast<double>(paints.size()) / seconds;
  state.counters["longestPauseMs"] = longestPause * 1000;
  state.counters["peakRssMB"] = bench::peakResidentMegabytes();
}

[[maybe_unused]] const bool kLargeRegistered = [] {
  const char* path = std::getenv("MOSALINT_BENCH_LARGE_FILE");
  if (path == nullptr || *path == '\0') return false;
  benchmark::RegisterBenchmark("BM_EditorLoadProject/2048x2048x40", BM_EditorLoadLargeProject,
                               QString::fromLocal8Bit(path))
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace
}  // namespace mosalint
