/*
 * Reads, imports, saves and exports files for the editor screen. Dialogs on the UI thread settle
 * the path or size, m_context.busy runs the reading, resizing and writing on a worker thread, and
 * the worker hands back a continuation that runs on the UI thread, the place where the open
 * document is changed. Loading, a new canvas and both imports end in replaceAfterAsking, which
 * goes through onWillPop and so may save the old document first. Callbacks given to the file
 * pickers and save dialogs hold their own guarded pointer to the owner widget and do nothing once
 * it is gone.
 */
#include "app/screens/file_commands.h"

#include <QFileInfo>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "app/dialogs/import_image_dialog.h"
#include "app/dialogs/load_error_dialog.h"
#include "app/dialogs/new_canvas_dialog.h"
#include "app/dialogs/sprite_sheet_dialog.h"
#include "app/dialogs/unsaved_changes_dialog.h"
#include "app/platform/download_helper.h"
#include "app/platform/file_picker_helper.h"
#include "app/screens/busy_work.h"
#include "app/widgets/plain_label.h"
#include "core/editor/document.h"
#include "core/project/project.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "interchange/animation_decoder.h"
#include "interchange/atomic_file_writer.h"
#include "interchange/export_png.h"
#include "interchange/native_path.h"
#include "interchange/picture_decoder.h"
#include "interchange/resize_and_extract.h"

namespace mosalint {
namespace {

const QString kLoading = QStringLiteral("Loading\u2026");
const QString kSaving = QStringLiteral("Saving\u2026");
const QString kImporting = QStringLiteral("Importing\u2026");
// The sizes behind a save are estimates, so the ratio of written to total can pass 1 before the
// end. Holding it here keeps the progress from showing a finished job while work remains.
constexpr double kMostBeforeTheEnd = 0.99;

// The project's JSON size, near enough for a percentage: one line per cell of "," + line feed +
// 8 blanks + the value's digits, whose average length comes from a sample of the cells.
double estimatedJsonBytes(const Project& project) {
  double digits = 0;
  double sampled = 0;
  double cells = 0;
  for (const LayerData& layer : project.frames()) {
    const std::vector<std::uint32_t>& pixels = layer.pixels();
    cells += static_cast<double>(pixels.size());
    // A layer of 10000 cells gets a stride of 2 and 5000 samples; one under 8192 cells is sampled
    // in full. Below 4096 cells the division gives 0, and without the lower bound of 1 the loop
    // would never advance.
    const std::size_t stride = std::max<std::size_t>(1, pixels.size() / 4096);
    for (std::size_t i = 0; i < pixels.size(); i += stride) {
      // The logarithm of 0 is minus infinity, so 0 counts as its one digit apart. For 255 the
      // logarithm is about 2.4, floored to 2, plus 1 gives 3 digits.
      digits += pixels[i] == 0 ? 1 : std::floor(std::log10(static_cast<double>(pixels[i]))) + 1;
      ++sampled;
    }
  }
  // With no cells at all there is no sample, and dividing would give NaN.
  const double averageDigits = sampled > 0 ? digits / sampled : 1;
  // One frame of 256 cells, all 0, gives 1024 + 128 + 256 * (10 + 1) = 3968. The fixed part also
  // keeps the result above zero, which writeProjectFile relies on when it divides by it.
  return 1024 + 128 * static_cast<double>(project.frames().size()) + cells * (10 + averageDigits);
}

// Streams the project to path, telling progress how much of it is written.
std::optional<QString> writeProjectFile(const QString& path, const Project& project,
                                        std::atomic<double>& progress) {
  const double total = estimatedJsonBytes(project);
  double written = 0;
  // The JSON is passed on chunk by chunk as it is produced, so the whole text is never gathered
  // here. The returned value is empty on success, else the reason of the failure.
  return AtomicFileWriter::write(path, [&](const ChunkWriter& writeChunk) {
    writeProjectJson(project, [&](std::string_view chunk) {
      writeChunk(chunk);
      written += static_cast<double>(chunk.size());
      // Relaxed order is enough for a lone number that is only displayed; the result of the write
      // travels back through the continuation instead.
      progress.store(std::min(kMostBeforeTheEnd, written / total), std::memory_order_relaxed);
    });
  });
}

}  // namespace

// m_alive follows context.owner, the widget the dialogs open over, and is what tells later
// callbacks whether the screen still exists.
FileCommands::FileCommands(CommandContext& context, std::shared_ptr<FileDialogService> dialogs,
                           std::function<void()> discarded)
    : m_context(context),
      m_dialogs(std::move(dialogs)),
      m_discarded(std::move(discarded)),
      m_alive(context.owner) {}

bool FileCommands::isBusy() const {
  return m_context.busy.isBusy();
}

void FileCommands::addTo(CommandRegistry& registry) {
  // The registry gets this as the condition of each command. The public paths test isBusy again
  // themselves, since work may have begun by the time they run and they can be called without the
  // registry. The handlers keep a bare this, so they must not be run after this object is gone.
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
      CommandId::ImportAnimation, [this] { importAnimation(); }, idle);
  registry.add(
      CommandId::ExportPng, [this] { exportPng(); }, idle);
}

QString FileCommands::timestamp(const QDateTime& localTime) {
  // HH counts 24 hours, so 2:07:09 in the afternoon ends in "140709". Without colons the text is
  // valid in file names on Windows too, and the names sort by time.
  return localTime.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// Whichever way the work ends, the outcome goes to written: empty on success, else the reason. The
// write function runs on the worker thread and must therefore own or share what it reads.
void FileCommands::writeInBackground(
    std::function<std::optional<QString>(std::atomic<double>&)> write,
    std::function<void(std::optional<QString>)> written, const QString& text) {
  const bool started = m_context.busy.run(
      text.isEmpty() ? kSaving : text,
      [write = std::move(write), written](std::atomic<double>& progress, const std::atomic<bool>&) {
        std::optional<QString> failure = write(progress);
        // The outcome is carried back rather than reported here, because written touches the
        // screen and has to run on the UI thread.
        return BackgroundTask::Continuation([written, failure] { written(failure); });
      },
      [written](const QString& reason) { written(reason); });
  // Other work can have started while the save dialog was open. The refusal is reported as a
  // failure, since the caller is waiting for written and would otherwise hear nothing.
  if (!started) written(QStringLiteral("another file is being read or written"));
}

// Asks for a place, writes a snapshot of the project there and then records the document as saved.
// The optional done hears true only after a completed write; onWillPop uses it to decide whether
// the old document may be replaced.
void FileCommands::saveProject(std::function<void(bool)> done) {
  // What a file is written from or replaced by is the document with the floating piece put down.
  m_context.state.document().commitFloating();
  // done may be empty, as when the command is run from the registry.
  const auto answer = [done](bool written) {
    if (done) done(written);
  };
  if (isBusy()) {
    answer(false);
    return;
  }
  // A copy of the guarded pointer is captured because the dialog can outlast this object. It has
  // to be tested before anything is reached through this, m_alive included.
  const QPointer<QWidget> alive = m_alive;
  const QString suggestedName = timestamp(m_clock()) + QStringLiteral(".mosalint.json");
  downloadFile(
      *m_dialogs, m_context.owner, suggestedName,
      [this, alive](const QString& path, std::function<void(std::optional<QString>)> written) {
        if (!alive) return;
        // The content is taken once the place is known, on this thread, and nothing changes the
        // document until it is written, so the saved flag below is true of what is shown.
        std::shared_ptr<const Project> project;
        try {
          // The worker reads this snapshot and not the live document. It is shared so that the
          // closures holding it can be copied without copying the pixels.
          project = std::make_shared<const Project>(
              Project::fromDocument(m_context.state.document().document()));
        } catch (const std::exception& error) {
          // A project that cannot be built takes the same way out as a failed write, so the result
          // handler below ends as Failed and still answers.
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
            m_context.state.document().markSaved();
            // The document keeps the bare name, so "art/walk.mosalint.json" becomes
            // "walk.mosalint.json", while m_projectFileUsed gets the full path. Both the saved
            // mark and the name are set before rebuild so that it draws the new state.
            m_context.state.document().setFileName(QFileInfo(result.path).fileName().toStdString());
            if (m_projectFileUsed) m_projectFileUsed(result.path);
            m_context.rebuild();
            m_context.showSnack(QStringLiteral("Project saved!"));
            // The answer comes last: through onWillPop it can replace the document at once, and
            // the saved mark and file name belong to the one just written.
            answer(true);
            break;
          case DownloadResult::Status::Cancelled:
            // Giving up the save dialog is no error and shows no message, but it counts as not
            // saved, so a replacement waiting on the save is dropped too.
            answer(false);
            break;
          case DownloadResult::Status::Failed:
            m_context.showSnack(QStringLiteral("Save error: ") + result.failure);
            answer(false);
            break;
        }
      });
}

void FileCommands::loadProject() {
  pickThen(pickFileInternal, [this](const PickedFile& file) { loadFile(file.path, file.name); });
}

// The common start of loading and of both imports. The picker returns a value only when it could
// not open; a file that is picked arrives later through the callback.
void FileCommands::pickThen(FilePicker pick, PickedFileAction use) {
  m_context.state.document().commitFloating();
  if (isBusy()) return;
  const QPointer<QWidget> alive = m_alive;
  const std::optional<QString> unavailable =
      pick(*m_dialogs, m_context.owner, [alive, use = std::move(use)](const PickedFile& file) {
        if (alive) use(file);
      });
  if (unavailable) m_context.showSnack(QStringLiteral("File picker not available"));
}

// Reads the project on the worker thread and installs it on the UI thread. The caller may pass its
// own endings: refused and installed take the place of the default dialog and messages, while
// cancelled runs in addition to the message.
void FileCommands::loadFile(const QString& path, const QString& name, LoadEnds ends) {
  m_context.state.document().commitFloating();
  // Copied into several closures, since a refusal can come from the reader's continuation or from
  // the failure handler of the background work.
  const auto refused = [this, name, refused = std::move(ends.refused)](const QString& message,
                                                                       const QString& kind) {
    if (refused) {
      refused(message, kind);
    } else {
      showLoadError(name, message, kind);
    }
  };
  // Where the file has no colours of its own, those in use now stay; nothing changes them while
  // the file is read.
  const ColorState current = m_context.state.document().colors();
  // A cancelled read leaves everything as it was; it is no failure.
  BackgroundTask::Continuation cancelled = [this, then = std::move(ends.cancelled)] {
    showLoadingCancelled();
    if (then) then();
  };
  m_context.busy.runCancellable(
      kLoading,
      [this, path, name, current, installed = std::move(ends.installed), refused](
          std::atomic<double>& progress,
          const std::atomic<bool>& stop) -> BackgroundTask::Continuation {
        try {
          Project project = projectFromFile(
              toNativePath(path),
              [&progress](std::uint64_t done, std::uint64_t size) {
                // A size of 0 would make the division meaningless, so the progress then stays as
                // it is. With 50 of 200 bytes read it becomes 0.25, and a full read stops at 0.99
                // because the document is still to be built.
                if (size > 0) {
                  progress.store(std::min(kMostBeforeTheEnd, static_cast<double>(done) / size),
                                 std::memory_order_relaxed);
                }
              },
              &stop);
          // The costly conversion is done here on the worker, which leaves only the swap to the UI
          // thread.
          auto loaded =
              std::make_shared<Document>(Document::fromProject(std::move(project), current));
          return [this, loaded, path, name, installed] {
            // Passing false keeps the current view transform; a new canvas and the imports pass
            // true and reset it.
            replaceAfterAsking(loaded, false, [this, path, name, installed] {
              if (installed) {
                // With a caller's own ending the file name is not set and the file is not reported
                // to m_projectFileUsed; that is left to the caller.
                installed();
              } else {
                // The window's title names the file from now on.
                m_context.state.document().setFileName(name.toStdString());
                if (m_projectFileUsed) m_projectFileUsed(path);
                m_context.rebuild();
                m_context.showSnack(QStringLiteral("Loaded: ") + name);
              }
            });
          };
        } catch (const ProjectLoadException& error) {
          // The texts are copied out now, because the exception no longer exists when the
          // continuation runs. The kind given by the reader goes along to the dialog, where other
          // exceptions are just "error".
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
      },
      std::move(cancelled));
}

void FileCommands::showLoadingCancelled() {
  m_context.showSnack(QStringLiteral("Loading cancelled"));
}

void FileCommands::showLoadError(const QString& fileName, const QString& message,
                                 const QString& kind) {
  // The dialog needs the owner widget as its parent, so without it the error is dropped.
  if (!m_alive) return;
  showLoadErrorDialog(m_context.theme, m_context.owner, fileName, message, kind);
}

void FileCommands::newCanvas() {
  m_context.state.document().commitFloating();
  if (isBusy()) return;
  showNewCanvasDialog(m_context.theme, m_context.owner, [this](std::optional<CanvasSize> size) {
    // An empty choice means the dialog was left without a size, and the document stays.
    if (!size) return;
    // The colours stay as they are.
    auto blank = std::make_shared<Document>(AnimationData::empty(size->width, size->height),
                                            m_context.state.document().colors());
    replaceAfterAsking(blank, true, [this, size = *size] {
      // Runs after the replacement, so nothing is announced when the user keeps the old document.
      m_context.showSnack(QStringLiteral("New canvas: ") + sizeText(size.width, size.height));
    });
  });
}

void FileCommands::importImage() {
  pickThen(pickImageFilePlatform,
           [this](const PickedFile& file) { decodeAndImport(file.path, file.name); });
}

// Reads a picture of either kind and passes it to shown on the UI thread. A failure arrives there
// as well, as an empty Picture with its error set, so shown has to look at the error. Picture
// therefore needs a default constructor and an error that takes a QString.
template <typename Picture>
void FileCommands::readInBackground(std::function<Picture(const std::atomic<bool>& stop)> read,
                                    std::function<void(Picture)> shown) {
  m_context.busy.runCancellable(
      kLoading,
      [read, shown](std::atomic<double>&,
                    const std::atomic<bool>& stop) -> BackgroundTask::Continuation {
        auto picture = std::make_shared<Picture>(read(stop));
        // Behind a pointer the picture can be moved out of a closure that is not mutable. It is
        // empty afterwards, so the continuation is good for one run.
        return [picture, shown] { shown(std::move(*picture)); };
      },
      [shown](const QString& reason) {
        Picture failed;
        failed.error = reason;
        shown(std::move(failed));
      },
      [this] { showLoadingCancelled(); });
}

void FileCommands::decodeAndImport(const QString& path, const QString& name) {
  const auto shown = [this, name](DecodedPicture picture) {
    // Taken before picture is moved into the dialog, since the import needs the pixels once a size
    // is chosen. Copying a QImage shares its pixels, so this costs little.
    auto image = std::make_shared<const QImage>(picture.image);
    showImportImageDialog(m_context.theme, m_context.owner, std::move(picture),
                          [this, image, name](std::optional<ImportImageChoice> choice) {
                            if (choice) {
                              importPicture(image, name, choice->width, choice->height,
                                            choice->filter);
                            }
                          });
  };
  readInBackground<DecodedPicture>(
      [path](const std::atomic<bool>& stop) { return decodePictureFile(path, &stop); }, shown);
}

// Resizes on the worker thread and wraps the cells in an animation of a single frame. The document
// itself is put together in the continuation, because it takes the colours of the open document.
void FileCommands::importPicture(std::shared_ptr<const QImage> picture, const QString& name,
                                 int width, int height, ResampleFilter filter) {
  const auto failed = [this](const QString& reason) {
    m_context.showSnack(QStringLiteral("Import error: ") + reason);
  };
  m_context.busy.run(
      kImporting,
      [this, picture, name, width, height, filter, failed](
          std::atomic<double>&, const std::atomic<bool>&) -> BackgroundTask::Continuation {
        // An empty result means the resize was refused; it ends in the same "Import error: "
        // message as a failure of the background work.
        std::optional<std::vector<std::uint32_t>> cells =
            resizeAndExtract(*picture, width, height, filter);
        if (!cells) {
          return [failed] { failed(QStringLiteral("The picture could not be resized.")); };
        }
        auto frame = std::make_shared<PixelData>(width, height, std::move(*cells));
        return [this, frame, name, width, height] {
          std::vector<AnimationFrame> frames;
          frames.emplace_back(AnimationData::kFirstFrameName, std::move(*frame));
          // The colours stay as they are.
          auto imported = std::make_shared<Document>(
              AnimationData(width, height, AnimationData::kDefaultFrameRate, std::move(frames)),
              m_context.state.document().colors());
          installImported(imported, name, sizeText(width, height));
        };
      },
      failed);
}

// The shared last step of picture and animation imports. The message follows only if the user lets
// the old document go.
void FileCommands::installImported(std::shared_ptr<Document> imported, const QString& name,
                                   const QString& detail) {
  replaceAfterAsking(std::move(imported), true, [this, name, detail] {
    m_context.showSnack(QStringLiteral("Imported: ") + name + QStringLiteral(" \u2192 ") + detail);
  });
}

void FileCommands::importAnimation() {
  pickThen(pickAnimationFile,
           [this](const PickedFile& file) { readAndImportAnimation(file.path, file.name); });
}

void FileCommands::readAndImportAnimation(const QString& path, const QString& name) {
  // Three outcomes part here: a refused file shows its error, an animation goes straight to the
  // size dialog, and a still picture is first cut by a grid. The last two meet again in
  // askFrameSize.
  const auto shown = [this, name](AnimationPicture picture) {
    if (!picture.ok()) {
      // Refused before any frame is decoded: the size dialog says why, as for a picture.
      showImportAnimationDialog(m_context.theme, m_context.owner,
                                DecodedPicture{QImage(), picture.error}, 0, {});
      return;
    }
    if (picture.isAnimated()) {
      askFrameSize(
          std::make_shared<const AnimationSource>(AnimationSource::ofAnimation(std::move(picture))),
          name);
      return;
    }
    // A still picture is a sprite sheet: how it is cut comes first.
    const QImage sheet = picture.firstFrame;
    showSpriteSheetDialog(m_context.theme, m_context.owner, sheet.size(),
                          [this, sheet, name](std::optional<SheetGrid> grid) {
                            if (!grid) return;
                            askFrameSize(std::make_shared<const AnimationSource>(
                                             AnimationSource::ofSheet(sheet, *grid)),
                                         name);
                          });
  };
  readInBackground<AnimationPicture>(
      [path](const std::atomic<bool>& stop) { return readAnimationPictureFile(path, &stop); },
      shown);
}

// Takes frames from an animation or a sheet alike. The source is shared and constant because the
// dialog callback and later the worker both hold it.
void FileCommands::askFrameSize(std::shared_ptr<const AnimationSource> source,
                                const QString& name) {
  showImportAnimationDialog(
      m_context.theme, m_context.owner, DecodedPicture{source->firstFrame(), QString()},
      source->frameCount(), [this, source, name](std::optional<ImportImageChoice> choice) {
        if (choice) importFrames(source, name, choice->width, choice->height, choice->filter);
      });
}

void FileCommands::importFrames(std::shared_ptr<const AnimationSource> source, const QString& name,
                                int width, int height, ResampleFilter filter) {
  const auto failed = [this](const QString& reason) {
    m_context.showSnack(QStringLiteral("Import error: ") + reason);
  };
  m_context.busy.run(
      kImporting,
      [this, source, name, width, height, filter, failed](
          std::atomic<double>& progress, const std::atomic<bool>&) -> BackgroundTask::Continuation {
        // The namespace is spelled out because the member importAnimation would otherwise hide the
        // free function of that name.
        std::variant<AnimationData, QString> frames =
            mosalint::importAnimation(*source, width, height, filter, &progress);
        if (const QString* refusal = std::get_if<QString>(&frames)) {
          // The reason is copied, since refusal points into frames, which ends with this function.
          return [failed, reason = *refusal] { failed(reason); };
        }
        // The colours stay as they are; they are taken on the UI thread.
        auto animation =
            std::make_shared<AnimationData>(std::move(std::get<AnimationData>(frames)));
        return [this, animation, name, width, height] {
          // Counted before the animation is moved into the document on the next line, for the
          // message at the end.
          const int count = animation->frameCount();
          auto imported = std::make_shared<Document>(std::move(*animation),
                                                     m_context.state.document().colors());
          installImported(imported, name,
                          sizeText(width, height) + QStringLiteral(", ") + frameCountText(count));
        };
      },
      failed);
}

// Encodes the current frame on the UI thread before asking for a place, unlike saveProject, which
// takes its content once the place is known. What gets written is thus the picture as it was when
// the command ran. The document is not marked as saved by it.
void FileCommands::exportPng() {
  m_context.state.document().commitFloating();
  if (isBusy()) return;
  std::optional<QByteArray> png;
  try {
    // What the frame shows: every visible layer.
    png = exportToPng(*m_context.state.document().currentPicture().toGrid());
  } catch (const std::exception& error) {
    m_context.showSnack(QStringLiteral("Export error: ") + QString::fromUtf8(error.what()));
    return;
  }
  // An encoder that returns nothing gives no reason, hence the plain message; one that throws is
  // reported with its text above.
  if (!png) {
    m_context.showSnack(QStringLiteral("Failed to export PNG"));
    return;
  }
  const QPointer<QWidget> alive = m_alive;
  const QByteArray bytes = *png;
  downloadFile(
      *m_dialogs, m_context.owner, timestamp(m_clock()) + QStringLiteral(".png"),
      [this, alive, bytes](const QString& path,
                           std::function<void(std::optional<QString>)> written) {
        if (!alive) return;
        writeInBackground(
            [path, bytes](std::atomic<double>&) { return AtomicFileWriter::write(path, bytes); },
            std::move(written));
      },
      [this, alive](const DownloadResult& result) {
        if (!alive) return;
        // A cancelled dialog matches neither branch and passes silently.
        if (result.status == DownloadResult::Status::Written) {
          m_context.showSnack(QStringLiteral("PNG exported!"));
        } else if (result.status == DownloadResult::Status::Failed) {
          m_context.showSnack(QStringLiteral("Export error: ") + result.failure);
        }
      });
}

void FileCommands::replaceAfterAsking(std::shared_ptr<Document> document, bool resetView,
                                      std::function<void()> installed) {
  // Asked only now that the new document is ready: the work is never thrown away for a
  // replacement that then fails.
  onWillPop(
      [this, document = std::move(document), resetView, installed = std::move(installed)](bool go) {
        // The answer may come long after the question, for instance after a save, so the screen is
        // checked once more before it is changed.
        if (!go || !m_alive) return;
        if (resetView) m_context.state.view().transform().set(QTransform());
        // The document is moved out, so this can happen once. The view is reset before the swap,
        // so the new picture is not shown under the old transform.
        m_context.replaceDocument(std::move(*document));
        // Must follow the replacement: loadFile's callback sets the file name on the document then
        // open, which has to be the new one.
        installed();
      });
}

// Decides whether the open document may be given up. With nothing unsaved it answers at once,
// before returning; otherwise the answer waits for the dialog and perhaps for a save.
void FileCommands::onWillPop(std::function<void(bool)> answer) {
  if (!m_context.state.document().hasUnsavedChanges()) {
    answer(true);
    return;
  }
  if (!m_alive) {
    // With no screen left to ask on, the unsaved changes are kept rather than dropped.
    answer(false);
    return;
  }
  // The dialog answers only while the screen exists.
  showUnsavedChangesDialog(m_context.theme, m_context.owner,
                           [this, answer](std::optional<UnsavedChoice> choice) {
                             // Closing the dialog without a choice counts as Cancel.
                             if (!choice || *choice == UnsavedChoice::Cancel) {
                               answer(false);
                             } else if (*choice == UnsavedChoice::Discard) {
                               // Told before the answer, while the document being discarded is
                               // still the open one.
                               if (m_discarded) m_discarded();
                               answer(true);
                             } else {
                               // The outcome of the save is the answer, so a cancelled or failed
                               // save keeps the old document open.
                               saveProject([answer](bool written) { answer(written); });
                             }
                           });
}

}  // namespace mosalint
