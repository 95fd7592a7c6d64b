/*
 * Builds each palette change as a complete new colour list, usually from a copy of the document's
 * palette, and hands it to setPalette, which applies it as one command and rebuilds the screen if
 * anything changed. Loading and saving pass through a file dialog and then busy work, so their
 * results arrive in callbacks after the starting method has returned; a QPointer to the owner
 * tells those callbacks whether the screen is still there. Replace Color goes to the document
 * directly, because it changes cells and not the palette.
 */
#include "app/screens/palette_commands.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "app/dialogs/load_error_dialog.h"
#include "app/platform/download_helper.h"
#include "app/screens/busy_work.h"
#include "app/screens/file_commands.h"
#include "core/editor/palette_commands.h"
#include "core/editor/replace_color.h"
#include "core/palette/frame_colors.h"
#include "core/palette/palette_edits.h"
#include "core/project/color_code.h"
#include "core/util/input_file.h"
#include "interchange/atomic_file_writer.h"
#include "interchange/native_path.h"
#include "interchange/palette_formats.h"

namespace mosalint {
namespace {

QString codeText(std::uint32_t color) {
  return QString::fromStdString(colorToDisplayCode(color));
}

// Only a count of exactly 1 takes the singular: 1 gives "1 color", 0 gives "0 colors".
QString countText(std::uint64_t count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

QStringList extensionsOf(const PaletteFormat& format) {
  QStringList extensions;
  // The length is passed along because a string_view need not end in a null character.
  for (const std::string_view extension : format.extensions())
    extensions << QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
  return extensions;
}

QString nameOf(const PaletteFormat& format) {
  return QString::fromUtf8(format.name().data(), static_cast<qsizetype>(format.name().size()));
}

}  // namespace

// The context and the file commands are kept as references and must outlive this object; the
// dialog service is shared.
PaletteCommands::PaletteCommands(CommandContext& context, FileCommands& files,
                                 std::shared_ptr<FileDialogService> dialogs)
    : m_context(context), m_files(files), m_dialogs(std::move(dialogs)) {}

bool PaletteCommands::idle() const {
  return !m_context.busy.isBusy();
}

void PaletteCommands::addTo(CommandRegistry& registry) {
  // Only loading and saving are tied to this condition, as both need the busy work to be free. The
  // other commands are registered without one and decide for themselves when they run.
  const auto idle = [this] { return this->idle(); };
  registry.add(
      CommandId::LoadPalette, [this] { loadPalette(); }, idle);
  registry.add(
      CommandId::SavePalette, [this] { savePalette(); }, idle);
  registry.add(CommandId::AddColorToPalette,
               [this] { addColor(m_context.state.tools().drawingColor()); });
  registry.add(CommandId::SortPaletteByHue, [this] { sortByHue(); });
  registry.add(CommandId::SortPaletteByLightness, [this] { sortByLightness(); });
  registry.add(CommandId::PaletteFromFrame, [this] { paletteFromFrames(false); });
  registry.add(CommandId::PaletteFromAllFrames, [this] { paletteFromFrames(true); });
}

// The first filter starts with an empty list and collects the extensions of all formats, each one
// once even if two formats share it. loadPalette relies on this filter being at the front.
std::vector<FileDialogService::Filter> PaletteCommands::loadFilters() {
  std::vector<FileDialogService::Filter> filters = {{QStringLiteral("Palette files"), {}}};
  for (const PaletteFormat* format : paletteFormats()) {
    const QStringList extensions = extensionsOf(*format);
    for (const QString& extension : extensions) {
      if (!filters.front().extensions.contains(extension)) filters.front().extensions << extension;
    }
    filters.push_back({nameOf(*format), extensions});
  }
  return filters;
}

// Formats that can only be read are left out, and there is no combined first entry as in
// loadFilters.
std::vector<FileDialogService::Filter> PaletteCommands::saveFilters() {
  std::vector<FileDialogService::Filter> filters;
  for (const PaletteFormat* format : paletteFormats()) {
    if (format->canWrite()) filters.push_back({nameOf(*format), extensionsOf(*format)});
  }
  return filters;
}

void PaletteCommands::loadPalette() {
  if (!idle()) return;
  FileDialogService::OpenRequest request;
  request.parent = m_context.owner;
  request.title = QStringLiteral("Load Palette");
  request.filters = loadFilters();
  request.extensions = request.filters.front().extensions;
  const QPointer<QWidget> alive = m_context.owner;
  const std::optional<QString> unavailable =
      m_dialogs->openFile(request, [this, alive](std::optional<QString> path) {
        // alive is tested first, since this may be used only while the owner exists. A missing or
        // empty path ends the request without a message.
        if (alive && path && !path->isEmpty()) loadPaletteFile(*path, QFileInfo(*path).fileName());
      });
  if (unavailable) m_context.showSnack(QStringLiteral("File picker not available"));
}

void PaletteCommands::loadPaletteFile(const QString& path, const QString& name) {
  const QPointer<QWidget> alive = m_context.owner;
  // Shared by both ways a load can fail, a refused file and an unexpected error, so that each ends
  // in the same dialog under the file's name.
  const auto refused = [this, alive, name](const QString& message) {
    if (alive) showLoadErrorDialog(m_context.theme, m_context.owner, name, message, "palette");
  };
  // The work function only reads the file. What touches the document or shows a message is in the
  // continuation it returns, and the stop flag goes to the reader so that a cancelled load can end
  // early.
  m_context.busy.runCancellable(
      QStringLiteral("Loading\u2026"),
      [this, path, name, refused](std::atomic<double>&,
                                  const std::atomic<bool>& stop) -> BackgroundTask::Continuation {
        try {
          // Held through a shared_ptr so that the continuation, whose captures are const, can
          // still move the colours out.
          auto colors = std::make_shared<std::vector<std::uint32_t>>(
              readPaletteFile(paletteFormats(), toNativePath(path), &stop));
          return [this, colors, name] {
            // Taken before the move below, after which the vector no longer holds the colours to
            // count.
            const std::size_t count = colors->size();
            if (setPalette(std::move(*colors))) {
              m_context.showSnack(QStringLiteral("Loaded palette: %1 (%2)")
                                      .arg(name, countText(count, "color", "colors")));
            } else {
              m_context.showSnack(QStringLiteral("The palette is already %1.").arg(name));
            }
          };
        } catch (const PaletteRefusal& refusal) {
          // The text is copied into the continuation because the exception is gone by the time the
          // continuation runs.
          return [refused, message = QString::fromUtf8(refusal.what())] { refused(message); };
        }
      },
      [refused](const QString& reason) { refused(QStringLiteral("Unexpected error: ") + reason); },
      [this] { m_files.showLoadingCancelled(); });
}

void PaletteCommands::savePalette() {
  if (!idle()) return;
  // A copy made before the dialog opens: the file gets the palette as it was when saving was
  // requested, even if it changes in the meantime.
  const std::vector<std::uint32_t> colors = m_context.state.document().colors().palette();
  const QPointer<QWidget> alive = m_context.owner;
  downloadBytes(
      *m_dialogs, m_context.owner, FileCommands::timestamp(QDateTime::currentDateTime()) + ".gpl",
      std::nullopt,
      [this, alive, colors](const QString& path,
                            std::function<void(std::optional<QString>)> written) {
        if (!alive) return;
        // The extension of the chosen path alone decides the format, whichever filter was selected
        // in the dialog. One that has no writer is reported through written, and no file is
        // touched.
        const std::string extension = paletteExtensionOf(toNativePath(path));
        const PaletteFormat* format = paletteWriterFor(paletteFormats(), extension);
        if (!format) {
          written(QStringLiteral("Palettes are saved as .gpl, .hex, .pal or .ase files."));
          return;
        }
        std::string bytes;
        try {
          // The palette is named after the file without its last extension only: "sea.v2.gpl"
          // gives "sea.v2".
          bytes = format->write(colors, QFileInfo(path).completeBaseName().toStdString());
        } catch (const PaletteRefusal& refusal) {
          written(QString::fromUtf8(refusal.what()));
          return;
        }
        const QByteArray data = QByteArray::fromStdString(bytes);
        // The bytes are complete before this point, so the background function needs just the path
        // and the data and never reads the document.
        m_files.writeInBackground(
            [path, data](std::atomic<double>&) { return AtomicFileWriter::write(path, data); },
            std::move(written));
      },
      [this, alive](const DownloadResult& result) {
        if (!alive) return;
        // Any status other than these two passes without a message.
        if (result.status == DownloadResult::Status::Written) {
          m_context.showSnack(QStringLiteral("Palette saved: ") +
                              QFileInfo(result.path).fileName());
        } else if (result.status == DownloadResult::Status::Failed) {
          m_context.showSnack(QStringLiteral("Save error: ") + result.failure);
        }
      },
      saveFilters());
}

// The result tells callers which message fits: false means that the document took no change, and
// then the screen is not rebuilt either.
bool PaletteCommands::setPalette(std::vector<std::uint32_t> colors) {
  if (!m_context.state.document().apply(std::make_unique<SetPalette>(std::move(colors))))
    return false;
  m_context.rebuild();
  return true;
}

void PaletteCommands::addColor(std::uint32_t color) {
  std::vector<std::uint32_t> colors = m_context.state.document().colors().palette();
  // Comes before the size check, so a colour already present in a full palette is reported as
  // present, not as a lack of room.
  if (std::find(colors.begin(), colors.end(), color) != colors.end()) {
    m_context.showSnack(codeText(color) + QStringLiteral(" is already in the palette."));
    return;
  }
  if (static_cast<int>(colors.size()) >= kMaxPaletteColors) {
    m_context.showSnack(
        QStringLiteral("The palette is full: it holds %1 colors.").arg(kMaxPaletteColors));
    return;
  }
  colors.push_back(color);
  setPalette(std::move(colors));
}

// Edits a copy, so the document changes only through setPalette. An index outside the palette is
// ignored without a message.
void PaletteCommands::removeColor(int index) {
  std::vector<std::uint32_t> colors = m_context.state.document().colors().palette();
  // The last colour stays: a palette is never empty.
  if (index < 0 || index >= static_cast<int>(colors.size()) || colors.size() < 2) return;
  colors.erase(colors.begin() + index);
  setPalette(std::move(colors));
}

// The result of setPalette is not used: a move that leaves the order as it was passes silently.
void PaletteCommands::moveColor(int from, int to) {
  setPalette(movedColor(m_context.state.document().colors().palette(), from, to));
}

// Sorts first and lets setPalette compare: if it reports no change, the order was already right.
// Sorting by lightness works the same way.
void PaletteCommands::sortByHue() {
  if (!setPalette(sortedByHue(m_context.state.document().colors().palette())))
    m_context.showSnack(QStringLiteral("The palette is already sorted by hue."));
}

void PaletteCommands::sortByLightness() {
  if (!setPalette(sortedByLightness(m_context.state.document().colors().palette())))
    m_context.showSnack(QStringLiteral("The palette is already sorted by lightness."));
}

void PaletteCommands::paletteFromFrames(bool allFrames) {
  const DocumentState& document = m_context.state.document();
  // With 12 frames and the frame at index 4 current, this collects from 0 for 12 frames, or from 4
  // for 1 frame.
  const int first = allFrames ? 0 : document.frameIndex();
  const int count = allFrames ? document.animation().frameCount() : 1;
  const FrameColors found = collectFrameColors(document.animation(), first, count);
  const QString frames =
      allFrames ? QStringLiteral("The frames have") : QStringLiteral("The frame has");
  if (found.tooMany()) {
    // Counting may stop at a limit. The number is then only a lower bound, and the message says
    // "more than" it instead of giving it as exact.
    const QString many = found.countIsLowerBound()
                             ? QStringLiteral("more than %1").arg(FrameColors::kMostCounted)
                             : QString::number(found.count);
    // The two texts fill %1 and %2 in one call; the number needs a call of its own, which fills
    // the lowest place left, %3.
    m_context.showSnack(QStringLiteral("%1 %2 colors; a palette holds at most %3.")
                            .arg(frames, many)
                            .arg(kMaxPaletteColors));
    return;
  }
  if (found.colors.empty()) {
    m_context.showSnack(frames + QStringLiteral(" no colors."));
    return;
  }
  // Passed as a copy, not moved, because the message below still needs the number of colours.
  if (setPalette(found.colors)) {
    m_context.showSnack(QStringLiteral("Palette from %1: %2")
                            .arg(allFrames ? QStringLiteral("all frames") : QStringLiteral("frame"),
                                 countText(found.colors.size(), "color", "colors")));
  } else {
    m_context.showSnack(QStringLiteral("The palette holds these colors already."));
  }
}

void PaletteCommands::replaceColor(std::uint32_t color, bool allFrames) {
  DocumentState& document = m_context.state.document();
  const std::uint32_t from = m_context.state.tools().drawingColor();
  // An empty frame index stands for every frame; otherwise only the current frame is searched.
  auto command = std::make_unique<ReplaceColor>(
      from, color, allFrames ? std::nullopt : std::optional<int>(document.frameIndex()));
  // Kept because the command is moved into apply but its cell count is wanted afterwards. It may
  // be read only when apply returned true; after a refusal the command may no longer exist.
  const ReplaceColor* replace = command.get();
  const QString where = allFrames ? QStringLiteral("any frame") : QStringLiteral("this frame");
  // Replacing a colour with itself ends here, before playback is stopped, so such a request leaves
  // a running animation alone.
  if (from == color) return;
  // The frames' pictures prepared for playback would show the cells as they were.
  if (m_context.state.playback().isActive()) m_context.state.playback().stop();
  if (!document.apply(std::move(command))) {
    m_context.showSnack(QStringLiteral("No cell of %1 in %2.").arg(codeText(from), where));
    return;
  }
  // The count is known only once the command has run, so this message has to follow apply.
  m_context.showSnack(QStringLiteral("Replaced %1 of %2 with %3.")
                          .arg(countText(replace->changedCells(), "cell", "cells"), codeText(from),
                               codeText(color)));
  m_context.rebuild();
}

}  // namespace mosalint
