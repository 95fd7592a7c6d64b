#include "app/screens/file_commands.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "app/dialogs/import_image_dialog.h"
#include "app/dialogs/load_error_dialog.h"
#include "app/dialogs/new_canvas_dialog.h"
#include "app/dialogs/unsaved_changes_dialog.h"
#include "app/platform/download_helper.h"
#include "app/platform/file_picker_helper.h"
#include "core/project/project.h"
#include "core/project/project_colors.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "interchange/atomic_file_writer.h"
#include "interchange/export_png.h"
#include "interchange/native_path.h"

namespace mosalint {
namespace {

const QString kLoading = QStringLiteral("Loading\u2026");
const QString kSaving = QStringLiteral("Saving\u2026");
constexpr double kMostBeforeTheEnd = 0.99;

QString sizeText(int width, int height) {
  return QStringLiteral("%1\u00D7%2").arg(width).arg(height);
}

// The project's JSON size, near enough for a percentage: one line per cell of "," + line feed +
// 8 blanks + the value's digits, whose average length comes from a sample of the cells.
double estimatedJsonBytes(const Project& project) {
  double digits = 0;
  double sampled = 0;
  double cells = 0;
  for (const LayerData& layer : project.frames()) {
    const std::vector<std::uint32_t>& pixels = layer.pixels();
    cells += static_cast<double>(pixels.size());
    const std::size_t stride = std::max<std::size_t>(1, pixels.size() / 4096);
    for (std::size_t i = 0; i < pixels.size(); i += stride) {
      digits += pixels[i] == 0 ? 1 : std::floor(std::log10(static_cast<double>(pixels[i]))) + 1;
      ++sampled;
    }
  }
  const double averageDigits = sampled > 0 ? digits / sampled : 1;
  return 1024 + 128 * static_cast<double>(project.frames().size()) + cells * (10 + averageDigits);
}

// Streams the project to path, telling progress how much of it is written.
std::optional<QString> writeProjectFile(const QString& path, const Project& project,
                                        std::atomic<double>& progress) {
  const double total = estimatedJsonBytes(project);
  double written = 0;
  return AtomicFileWriter::write(path, [&](const ChunkWriter& writeChunk) {
    writeProjectJson(project, [&](std::string_view chunk) {
      writeChunk(chunk);
      written += static_cast<double>(chunk.size());
      progress.store(std::min(kMostBeforeTheEnd, written / total), std::memory_order_relaxed);
    });
  });
}

// What a load reads on the worker thread, applied on the UI thread.
struct LoadedProject {
  AnimationData document;
  ProjectColors colors;
};

}  // namespace

FileCommands::FileCommands(HomeScreenState& state, const Theme& theme,
                           std::shared_ptr<FileDialogService> dialogs, FileCommandsScreen screen)
    : m_state(state),
      m_theme(theme),
      m_dialogs(std::move(dialogs)),
      m_screen(std::move(screen)),
      m_alive(m_screen.widget) {}

void FileCommands::addTo(CommandRegistry& registry) {
  const auto idle = [this] { return !isBusy(); };
  registry.add(
      CommandId::NewCanvas, [this] { newCanvas(); }, idle);
  registry.add(
      CommandId::SaveProject, [this] { saveProject(); }, idle);
  registry.add(
      CommandId::LoadProject, [this] { loadProject(); }, idle);
  registry.add(
      CommandId::ImportImage, [this] { importImage(); }, idle);
  registry.add(
      CommandId::ExportPng, [this] { exportPng(); }, idle);
}

QString FileCommands::timestamp(const QDateTime& localTime) {
  return localTime.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

bool FileCommands::runBusy(const QString& text, BackgroundTask::Work work,
                           BackgroundTask::Failed failed) {
  const bool started = m_task.start(
      [this,
       work = std::move(work)](std::atomic<double>& progress) -> BackgroundTask::Continuation {
        BackgroundTask::Continuation then = work(progress);
        return [this, then = std::move(then)] {
          m_screen.endBusy();
          if (then) then();
        };
      },
      [this, failed = std::move(failed)](const QString& reason) {
        m_screen.endBusy();
        if (failed) failed(reason);
      });
  if (started) m_screen.beginBusy(text, [this] { return m_task.progress(); });
  return started;
}

void FileCommands::writeInBackground(
    std::function<std::optional<QString>(std::atomic<double>&)> write,
    std::function<void(std::optional<QString>)> written) {
  const bool started = runBusy(
      kSaving,
      [write = std::move(write), written](std::atomic<double>& progress) {
        std::optional<QString> failure = write(progress);
        return BackgroundTask::Continuation([written, failure] { written(failure); });
      },
      [written](const QString& reason) { written(reason); });
  if (!started) written(QStringLiteral("another file is being read or written"));
}

void FileCommands::saveProject(std::function<void(bool)> done) {
  const auto answer = [done](bool written) {
    if (done) done(written);
  };
  if (isBusy()) {
    answer(false);
    return;
  }
  const QPointer<QWidget> alive = m_alive;
  const QString suggestedName = timestamp(m_clock()) + QStringLiteral(".mosalint.json");
  downloadFile(
      *m_dialogs, m_screen.widget, suggestedName,
      [this, alive](const QString& path, std::function<void(std::optional<QString>)> written) {
        if (!alive) return;
        // The content is taken once the place is known, on this thread, and nothing changes the
        // document until it is written, so the saved flag below is true of what is shown.
        std::shared_ptr<const Project> project;
        try {
          const ColorState& colors = m_state.colors();
          project = std::make_shared<const Project>(Project::fromDocument(
              m_state.document().animation(), colors.palette(), colors.recent(),
              colors.checkerColor1(), colors.checkerColor2()));
        } catch (const std::exception& error) {
          written(QString::fromUtf8(error.what()));
          return;
        }
        writeInBackground(
            [path, project](std::atomic<double>& progress) {
              return writeProjectFile(path, *project, progress);
            },
            std::move(written));
      },
      [this, alive, answer](const DownloadResult& result) {
        if (!alive) return;
        switch (result.status) {
          case DownloadResult::Status::Written:
            m_state.document().markSaved();
            m_screen.rebuild();
            m_screen.showSnack(QStringLiteral("Project saved!"));
            answer(true);
            break;
          case DownloadResult::Status::Cancelled:
            answer(false);
            break;
          case DownloadResult::Status::Failed:
            m_screen.showSnack(QStringLiteral("Save error: ") + result.failure);
            answer(false);
            break;
        }
      });
}

void FileCommands::loadProject() {
  if (isBusy()) return;
  const QPointer<QWidget> alive = m_alive;
  const std::optional<QString> unavailable =
      pickFileInternal(*m_dialogs, m_screen.widget, [this, alive](const PickedFile& file) {
        if (alive) loadFile(file.path, file.name);
      });
  if (unavailable) m_screen.showSnack(QStringLiteral("File picker not available"));
}

void FileCommands::loadFile(const QString& path, const QString& name, LoadEnds ends) {
  const auto refused = [this, name, refused = std::move(ends.refused)](const QString& message,
                                                                       const QString& kind) {
    if (refused) {
      refused(message, kind);
    } else {
      showLoadError(name, message, kind);
    }
  };
  runBusy(
      kLoading,
      [this, path, name, installed = std::move(ends.installed),
       refused](std::atomic<double>& progress) -> BackgroundTask::Continuation {
        try {
          Project project = projectFromFile(
              toNativePath(path), [&progress](std::uint64_t done, std::uint64_t size) {
                if (size > 0) {
                  progress.store(std::min(kMostBeforeTheEnd, static_cast<double>(done) / size),
                                 std::memory_order_relaxed);
                }
              });
          ProjectColors colors = ProjectColors::fromProject(project);
          auto loaded = std::make_shared<LoadedProject>(
              LoadedProject{AnimationData::fromProject(std::move(project)), std::move(colors)});
          return [this, loaded, name, installed] {
            // One state change: colours, then the document, which rebuilds.
            ColorState& colors = m_state.colors();
            ProjectColors& read = loaded->colors;
            if (!read.palette.empty()) colors.setPalette(std::move(read.palette));
            colors.setRecent(std::move(read.recentColors));
            colors.setCheckerColors(read.checkerColor1.value_or(colors.checkerColor1()),
                                    read.checkerColor2.value_or(colors.checkerColor2()));
            m_screen.replaceDocument(std::move(loaded->document));
            if (installed) {
              installed();
            } else {
              m_screen.showSnack(QStringLiteral("Loaded: ") + name);
            }
          };
        } catch (const ProjectLoadException& error) {
          return [refused, message = QString::fromStdString(error.message()),
                  kind = QString::fromStdString(error.type())] { refused(message, kind); };
        } catch (const std::exception& error) {
          return [refused, reason = QString::fromUtf8(error.what())] {
            refused(QStringLiteral("Unexpected error: ") + reason, QStringLiteral("error"));
          };
        }
      },
      [refused](const QString& reason) {
        refused(QStringLiteral("Unexpected error: ") + reason, QStringLiteral("error"));
      });
}

void FileCommands::showLoadError(const QString& fileName, const QString& message,
                                 const QString& kind) {
  if (!m_alive) return;
  showLoadErrorDialog(m_theme, m_screen.widget, fileName, message, kind);
}

void FileCommands::newCanvas() {
  if (isBusy()) return;
  showNewCanvasDialog(m_theme, m_screen.widget, [this](std::optional<CanvasSize> size) {
    if (!size) return;
    m_state.view().transform().set(QTransform());
    m_screen.replaceDocument(AnimationData::empty(size->width, size->height));
    m_screen.showSnack(QStringLiteral("New canvas: ") + sizeText(size->width, size->height));
  });
}

void FileCommands::importImage() {
  if (isBusy()) return;
  const QPointer<QWidget> alive = m_alive;
  const std::optional<QString> unavailable =
      pickImageFilePlatform(*m_dialogs, m_screen.widget, [this, alive](const PickedFile& file) {
        if (!alive) return;
        showImportImageDialog(
            m_theme, m_screen.widget, file.path,
            [this, name = file.name](std::optional<ImportImageResult> result) {
              if (!result) return;
              try {
                const int width = result->width;
                const int height = result->height;
                std::vector<AnimationFrame> frames;
                frames.emplace_back(AnimationData::kFirstFrameName,
                                    PixelData(width, height, std::move(result->pixels)));
                AnimationData document(width, height, AnimationData::kDefaultFrameRate,
                                       std::move(frames));
                m_state.view().transform().set(QTransform());
                m_screen.replaceDocument(std::move(document));
                m_screen.showSnack(QStringLiteral("Imported: ") + name +
                                   QStringLiteral(" \u2192 ") + sizeText(width, height));
              } catch (const std::exception& error) {
                m_screen.showSnack(QStringLiteral("Import error: ") +
                                   QString::fromUtf8(error.what()));
              }
            });
      });
  if (unavailable) m_screen.showSnack(QStringLiteral("File picker not available"));
}

void FileCommands::exportPng() {
  if (isBusy()) return;
  std::optional<QByteArray> png;
  try {
    png = exportToPng(m_state.document().currentPixelData());
  } catch (const std::exception& error) {
    m_screen.showSnack(QStringLiteral("Export error: ") + QString::fromUtf8(error.what()));
    return;
  }
  if (!png) {
    m_screen.showSnack(QStringLiteral("Failed to export PNG"));
    return;
  }
  const QPointer<QWidget> alive = m_alive;
  const QByteArray bytes = *png;
  downloadFile(
      *m_dialogs, m_screen.widget, timestamp(m_clock()) + QStringLiteral(".png"),
      [this, alive, bytes](const QString& path,
                           std::function<void(std::optional<QString>)> written) {
        if (!alive) return;
        writeInBackground(
            [path, bytes](std::atomic<double>&) { return AtomicFileWriter::write(path, bytes); },
            std::move(written));
      },
      [this, alive](const DownloadResult& result) {
        if (!alive) return;
        if (result.status == DownloadResult::Status::Written) {
          m_screen.showSnack(QStringLiteral("PNG exported!"));
        } else if (result.status == DownloadResult::Status::Failed) {
          m_screen.showSnack(QStringLiteral("Export error: ") + result.failure);
        }
      });
}

void FileCommands::onWillPop(std::function<void(bool)> answer) {
  if (!m_state.document().hasUnsavedChanges()) {
    answer(true);
    return;
  }
  if (!m_alive) {
    answer(false);
    return;
  }
  // The dialog answers only while the screen exists.
  showUnsavedChangesDialog(m_theme, m_screen.widget,
                           [this, answer](std::optional<UnsavedChoice> choice) {
                             if (!choice || *choice == UnsavedChoice::Cancel) {
                               answer(false);
                             } else if (*choice == UnsavedChoice::Discard) {
                               if (m_screen.discarded) m_screen.discarded();
                               answer(true);
                             } else {
                               saveProject([answer](bool written) { answer(written); });
                             }
                           });
}

}  // namespace mosalint
