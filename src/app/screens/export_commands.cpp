/*
 * Exports the document as GIF, WebP, APNG or a sprite sheet. Every format is reduced to a
 * Prepared, either a function that writes the file or a text saying why it is refused, so the rest
 * of the path is shared. prepareThenSave makes it on the worker thread; back on the UI thread,
 * save asks for a path and sends the write to the background again. The document's revision is
 * carried along, so that a result made from an older state is prepared anew before it is written.
 */
#include "app/screens/export_commands.h"

#include <QFileInfo>
#include <QPointer>
#include <utility>

#include "app/dialogs/animation_export_dialog.h"
#include "app/dialogs/sheet_export_dialog.h"
#include "app/platform/download_helper.h"
#include "app/screens/busy_work.h"
#include "app/screens/file_commands.h"
#include "interchange/export_apng.h"
#include "interchange/export_files.h"
#include "interchange/export_gif.h"
#include "interchange/export_sheet.h"
#include "interchange/export_webp.h"

namespace mosalint {
namespace {

const QString kExporting = QStringLiteral("Exporting\u2026");
const QString kRoundedDelays = QStringLiteral(
    "GIF delays are in hundredths of a second, at least 2: frame durations were "
    "rounded to them.");

// A prepared export as the file write it makes, or its refusal.
template <typename Export>
ExportCommands::Prepared fileWriteOf(std::variant<Export, QString> prepared) {
  // The refusal is looked for first, since taking the export out of a variant that holds the text
  // would throw.
  if (auto* refusal = std::get_if<QString>(&prepared)) return std::move(*refusal);
  // Shared because a std::function must be copyable and the write is copied on its way to the
  // worker: each copy then points at the one prepared export.
  auto exported = std::make_shared<const Export>(std::get<Export>(std::move(prepared)));
  return ExportCommands::FileWrite(
      [exported](const QString& path) { return writeExportFile(*exported, path); });
}

ExportCommands::Prepared prepareGif(const AnimationData& document,
                                    const AnimationExportOptions& options) {
  return fileWriteOf(GifExport::prepare(document, options));
}

ExportCommands::Prepared prepareWebp(const AnimationData& document,
                                     const AnimationExportOptions& options) {
  return fileWriteOf(WebpExport::prepare(document, options));
}

ExportCommands::Prepared prepareApng(const AnimationData& document,
                                     const AnimationExportOptions& options) {
  return fileWriteOf(ApngExport::prepare(document, options));
}

// One animated format as the editor offers it.
struct AnimationFormatInfo {
  AnimationFormat format;
  CommandId command;
  // Plain character pointers keep the table constexpr; they become QString where they are used.
  const char* title;
  // Shown in the message after a successful export, as in "GIF exported!".
  const char* name;
  // Without the dot, for the suggested file name. APNG files go by png.
  const char* extension;
  // Called on the worker thread, so it must not touch widgets.
  ExportCommands::Prepared (*prepare)(const AnimationData&, const AnimationExportOptions&);
};

constexpr AnimationFormatInfo kAnimationFormats[] = {
    {AnimationFormat::Gif, CommandId::ExportGif, "Export GIF", "GIF", "gif", prepareGif},
    {AnimationFormat::Webp, CommandId::ExportWebp, "Export WebP", "WebP", "webp", prepareWebp},
    {AnimationFormat::Apng, CommandId::ExportApng, "Export APNG", "APNG", "png", prepareApng},
};

const AnimationFormatInfo& infoOf(AnimationFormat format) {
  for (const AnimationFormatInfo& info : kAnimationFormats)
    if (info.format == format) return info;
  // The fallback gives the reference something valid to name for a format without a row; the three
  // in the table are found above.
  return kAnimationFormats[0];
}

}  // namespace

ExportCommands::ExportCommands(CommandContext& context, FileCommands& files,
                               std::shared_ptr<FileDialogService> dialogs)
    : m_context(context), m_files(files), m_dialogs(std::move(dialogs)) {}

void ExportCommands::addTo(CommandRegistry& registry) {
  // Written with this-> because the bare name would mean the lambda being declared, not the
  // member.
  const auto idle = [this] { return this->idle(); };
  for (const AnimationFormatInfo& info : kAnimationFormats) {
    // The format is copied into the lambda, which outlives the loop's reference.
    registry.add(
        info.command, [this, format = info.format] { exportAnimation(format); }, idle);
  }
  registry.add(
      CommandId::ExportSheet, [this] { exportSheet(); }, idle);
}

bool ExportCommands::idle() const {
  return !m_files.isBusy();
}

AnimationExportDialog* ExportCommands::exportAnimation(AnimationFormat format) {
  if (!idle()) return nullptr;
  // Used only for the sizes the dialog shows. The callback reads the document afresh once the
  // options are chosen.
  const AnimationData& document = m_context.state.document().animation();
  return showAnimationExportDialog(
      m_context.theme, m_context.owner, QString::fromLatin1(infoOf(format).title), document.width(),
      document.height(), [this, format](std::optional<AnimationExportOptions> options) {
        if (options) exportAnimationWith(format, *options);
      });
}

SheetExportDialog* ExportCommands::exportSheet() {
  if (!idle()) return nullptr;
  const AnimationData& document = m_context.state.document().animation();
  return showSheetExportDialog(m_context.theme, m_context.owner, document.width(),
                               document.height(), document.frameCount(),
                               [this](std::optional<SheetExportChoice> choice) {
                                 if (choice) exportSheetWith(*choice);
                               });
}

void ExportCommands::exportAnimationWith(AnimationFormat format,
                                         const AnimationExportOptions& options) {
  const AnimationFormatInfo& info = infoOf(format);
  const HomeScreenState& state = m_context.state;
  // Only GIF has this limit on delays. By the note's rule a 10 ms frame, one hundredth of a
  // second, would come out as 20 ms, and the user is told so after the export.
  const bool rounded =
      format == AnimationFormat::Gif && GifExport::roundsDurations(state.document().animation());
  prepareThenSave({QString::fromLatin1(info.name), QString::fromLatin1(info.extension),
                   rounded ? kRoundedDelays : QString()},
                  [&state, prepare = info.prepare, options] {
                    // Reads the document through the state at the time of the call, so a second
                    // call prepares what is open then.
                    return prepare(state.document().animation(), options);
                  });
}

void ExportCommands::exportSheetWith(const SheetExportChoice& choice) {
  const HomeScreenState& state = m_context.state;
  prepareThenSave(
      {QStringLiteral("Sprite sheet"), QStringLiteral("png"), QString()},
      [&state, choice]() -> Prepared {
        auto prepared =
            SpriteSheet::prepare(state.document().animation(), choice.columns, choice.scale);
        // A refusal ends here as text; the sheet is taken out of the variant only when there is
        // one.
        if (auto* refusal = std::get_if<QString>(&prepared)) return std::move(*refusal);
        auto sheet =
            std::make_shared<const SpriteSheet>(std::get<SpriteSheet>(std::move(prepared)));
        // The data file's path can be worked out only now, from the image path the user picked.
        // Without writeData no path is passed.
        return FileWrite([sheet, writeData = choice.writeData](const QString& path) {
          return writeSheetFiles(*sheet, path, writeData ? dataFileBeside(path) : QString());
        });
      });
}

QString ExportCommands::dataFileBeside(const QString& imagePath) {
  // For "walk.png" the suffix has 3 characters, so 4 are cut with the dot and the result is
  // "walk.json". A name without a suffix is kept whole. "hero.mosalint.png" leaves "hero.mosalint"
  // and so becomes "hero.mosalint.sheet.json".
  const QString suffix = QFileInfo(imagePath).suffix();
  const QString base =
      suffix.isEmpty() ? imagePath : imagePath.left(imagePath.size() - suffix.size() - 1);
  // A project's own name would be replaced by the data.
  if (base.endsWith(QStringLiteral(".mosalint"), Qt::CaseInsensitive))
    return base + QStringLiteral(".sheet.json");
  return base + QStringLiteral(".json");
}

void ExportCommands::prepareThenSave(const FileKind& kind, std::function<Prepared()> prepare) {
  // The document cannot change while the worker reads it: the busy layer holds every input.
  const std::uint64_t revision = m_context.state.document().document().revision();
  const bool started = m_context.busy.run(
      kExporting,
      [this, kind, prepare, revision](std::atomic<double>&,
                                      const std::atomic<bool>&) -> BackgroundTask::Continuation {
        // Runs on the worker. The result is held by a shared pointer so that the continuation can
        // be copied without copying what was prepared.
        auto prepared = std::make_shared<Prepared>(prepare());
        // This part runs on the UI thread after the indicator has gone, so it may show a message
        // or open the save dialog.
        return [this, kind, prepare, prepared, revision] {
          if (const auto* refusal = std::get_if<QString>(prepared.get())) {
            showFailure(*refusal);
            return;
          }
          // prepare goes along with its result, in case the document changes before a path is
          // chosen.
          save(kind, std::get<FileWrite>(*prepared), prepare, revision);
        };
      },
      [this](const QString& reason) { showFailure(reason); });
  // A refused start calls neither of the callbacks above, so it has to be reported here.
  if (!started) showFailure(QStringLiteral("another file is being read or written"));
}

void ExportCommands::save(const FileKind& kind, FileWrite write, std::function<Prepared()> prepare,
                          std::uint64_t revision) {
  // Becomes null when the screen is destroyed. The callbacks below also hold this, which goes with
  // the screen, so they test alive before they use any member.
  const QPointer<QWidget> alive = m_context.owner;
  downloadFile(
      *m_dialogs, m_context.owner, m_files.suggestedName(kind.extension),
      [this, alive, write, prepare, revision](const QString& path,
                                              std::function<void(std::optional<QString>)> written) {
        if (!alive) return;
        // A copy, because the captured write is const inside the lambda and may have to be
        // replaced below.
        FileWrite current = write;
        // What was prepared is of the document as it was then; one changed since the save dialog
        // opened is prepared again, and may be refused now.
        if (m_context.state.document().document().revision() != revision) {
          // If the export was prepared at revision 7 and the document is now at 9, this write
          // takes the place of the old one. It prepares again when it is called, so that work is
          // done in the background too.
          current = [prepare](const QString& target) -> std::optional<QString> {
            Prepared again = prepare();
            // A refusal is returned as the write's error text and so reaches the user the way a
            // failed write does.
            if (const auto* refusal = std::get_if<QString>(&again)) return *refusal;
            return std::get<FileWrite>(again)(target);
          };
        }
        // The path is captured by value, since the write runs after this callback has returned.
        // written carries the outcome on to the result callback below.
        m_files.writeInBackground([current, path](std::atomic<double>&) { return current(path); },
                                  std::move(written), kExporting);
      },
      [this, alive, kind](const DownloadResult& result) {
        if (!alive) return;
        // An outcome that is neither Written nor Failed shows no message.
        if (result.status == DownloadResult::Status::Written) {
          const QString done = kind.name + QStringLiteral(" exported!");
          // The note, when there is one, follows the success message after a space.
          m_context.showSnack(kind.note.isEmpty() ? done : done + QLatin1Char(' ') + kind.note);
        } else if (result.status == DownloadResult::Status::Failed) {
          showFailure(result.failure);
        }
      });
}

void ExportCommands::showFailure(const QString& reason) {
  m_context.showSnack(QStringLiteral("Export error: ") + reason);
}

}  // namespace mosalint
