#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "app/commands/command_registry.h"
#include "app/platform/file_dialog_service.h"
#include "app/screens/command_context.h"
#include "core/model/animation_data.h"
#include "interchange/animation_export.h"

namespace mosalint {

class AnimationExportDialog;
class FileCommands;
class SheetExportDialog;
struct SheetExportChoice;

/// The animated formats the editor exports to.
enum class AnimationFormat { Gif, Webp, Apng };

/// The exports of the whole animation from the More menu: "Export GIF", "Export WebP", "Export
/// APNG" and "Export Sprite Sheet". Each asks for its options in a dialog, prepares the export on
/// the worker thread behind "Exporting…" (a refusal is an "Export error: " snack and nothing is
/// asked or written), asks where to save it and writes the file there on the worker thread.
/// Nothing changes the document. While other file work runs every export refuses.
class ExportCommands {
 public:
  /// A prepared export that writes its file (or files) to a path: nothing on success, else why
  /// it failed.
  using FileWrite = std::function<std::optional<QString>(const QString& path)>;
  /// A prepared export, or the message refusing it.
  using Prepared = std::variant<FileWrite, QString>;

  /// files runs the writes; dialogs choose where.
  ExportCommands(CommandContext& context, FileCommands& files,
                 std::shared_ptr<FileDialogService> dialogs);

  void addTo(CommandRegistry& registry);

  /// Opens the options dialog of the format; null while file work runs.
  AnimationExportDialog* exportAnimation(AnimationFormat format);
  /// Opens the "Export Sprite Sheet" dialog; null while file work runs.
  SheetExportDialog* exportSheet();

  /// The data file written beside a sheet: its path with ".json" in place of the picture's
  /// extension ("walk.png": "walk.json"); never a name a project is saved under ("*.mosalint.json":
  /// "walk.mosalint.png" gets "walk.mosalint.sheet.json").
  static QString dataFileBeside(const QString& imagePath);

 private:
  /// What the messages and the save dialog call an export's file.
  struct FileKind {
    QString name;       // "GIF", in "GIF exported!"
    QString extension;  // "gif"
    QString note;       // said after "GIF exported!" when the file differs from the document
  };

  bool idle() const;
  void exportAnimationWith(AnimationFormat format, const AnimationExportOptions& options);
  void exportSheetWith(const SheetExportChoice& choice);
  /// Runs prepare on the worker thread, then asks where to save and writes there.
  void prepareThenSave(const FileKind& kind, std::function<Prepared()> prepare);
  /// Asks where to save the export prepared from the document at revision, and writes it there.
  void save(const FileKind& kind, FileWrite write, std::function<Prepared()> prepare,
            std::uint64_t revision);
  void showFailure(const QString& reason);

  CommandContext& m_context;
  FileCommands& m_files;
  std::shared_ptr<FileDialogService> m_dialogs;
};

}  // namespace mosalint
