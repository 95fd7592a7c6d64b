#pragma once

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/commands/command_registry.h"
#include "app/platform/background_task.h"
#include "app/platform/file_dialog_service.h"
#include "app/platform/file_picker_helper.h"
#include "app/screens/command_context.h"
#include "core/image/resample.h"
#include "interchange/animation_import.h"

namespace mosalint {

/// What happens once a project file has been read, in place of the user's load's own ends.
struct LoadEnds {
  /// The document and colours are in place; instead of the "Loaded: " snack.
  std::function<void()> installed;
  /// The file was refused with this message and kind; instead of the load-error dialog.
  std::function<void(const QString& message, const QString& kind)> refused;
  /// The user cancelled the read, which changed nothing; after the "Loading cancelled" snack.
  std::function<void()> cancelled;
};

/// The commands that connect the editor with files: saving and loading projects, a new canvas,
/// importing a picture, exporting the current frame as PNG, and the unsaved-changes check.
/// Reading, writing and decoding run as the context's busy work; the result is applied on the UI
/// thread in one state change. While that runs every file command refuses.
class FileCommands {
 public:
  /// discarded runs when the user chooses to throw the unsaved work away ("Discard" when
  /// leaving).
  FileCommands(CommandContext& context, std::shared_ptr<FileDialogService> dialogs,
               std::function<void()> discarded);

  void addTo(CommandRegistry& registry);

  /// Saves the document and the colour settings to a project file the user names. done, when
  /// given, learns whether the file was written (false when cancelled or failed).
  void saveProject(std::function<void(bool written)> done = {});
  /// Lets the user choose a project file and loads it.
  void loadProject();
  /// Loads the project file at path, named name in messages, as if the user had chosen it; ends
  /// replaces what follows the read. The read can be cancelled (Escape, the indicator's
  /// "Cancel", leaving the editor), also while it waits on a pipe that gives nothing.
  void loadFile(const QString& path, const QString& name, LoadEnds ends = {});
  void newCanvas();
  void importImage();
  /// Lets the user choose an animated GIF or WebP, or a still picture cut as a sprite sheet, and
  /// imports its frames as a new document, each with its own duration.
  void importAnimation();
  void exportPng();

  /// Whether the editor may be left: at once when nothing is unsaved, otherwise as the user
  /// answers the "Unsaved Changes" dialog ("Save" answers yes only when the file was written).
  void onWillPop(std::function<void(bool mayLeave)> answer);

  /// A file is being read or written.
  bool isBusy() const;

  /// Runs write on the worker thread behind text ("Saving…" when empty), then written with its
  /// failure, if any.
  void writeInBackground(std::function<std::optional<QString>(std::atomic<double>&)> write,
                         std::function<void(std::optional<QString>)> written,
                         const QString& text = {});
  /// A read the user cancelled: nothing changed, and nothing failed.
  void showLoadingCancelled();

  /// The local date and time as YYYYMMDD-HHMMSS, which names saved files.
  static QString timestamp(const QDateTime& localTime);
  /// The name the save dialog suggests for a file written now: the time stamp and extension.
  QString suggestedName(const QString& extension) const {
    return timestamp(m_clock()) + QLatin1Char('.') + extension;
  }
  /// Where the time stamps' time comes from (tests fix it).
  void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
  /// Runs with the path of each project file the user opened (a load with its own ends is not
  /// the user's) or saved, once it is in place.
  void setOnProjectFile(std::function<void(const QString& path)> used) {
    m_projectFileUsed = std::move(used);
  }

 private:
  using FilePicker = std::optional<QString> (*)(FileDialogService&, QWidget*, PickedFileAction);
  /// Opens the dialog of pick unless a file is being read or written, and gives the chosen file
  /// to use unless the editor has gone meanwhile; says so when there is no file dialog.
  void pickThen(FilePicker pick, PickedFileAction use);
  void showLoadError(const QString& fileName, const QString& message, const QString& kind);
  /// Installs document in place of the open one (resetView: with the identity view transform),
  /// first asking as onWillPop does when there is unsaved work; installed runs once it is in
  /// place. Nothing happens when the user keeps the open work ("Cancel", or a save that was
  /// cancelled or failed).
  void replaceAfterAsking(std::shared_ptr<Document> document, bool resetView,
                          std::function<void()> installed);
  /// Reads a picture with read on the worker thread behind "Loading…", which the user may cancel,
  /// then gives shown what was read, or a Picture whose error says why nothing was.
  template <typename Picture>
  void readInBackground(std::function<Picture(const std::atomic<bool>& stop)> read,
                        std::function<void(Picture)> shown);
  void decodeAndImport(const QString& path, const QString& name);
  void importPicture(std::shared_ptr<const QImage> picture, const QString& name, int width,
                     int height, ResampleFilter filter);
  void readAndImportAnimation(const QString& path, const QString& name);
  /// Asks for the size of the frames of source (the sprite sheet's cut already chosen), then
  /// imports them.
  void askFrameSize(std::shared_ptr<const AnimationSource> source, const QString& name);
  void importFrames(std::shared_ptr<const AnimationSource> source, const QString& name, int width,
                    int height, ResampleFilter filter);
  /// Installs imported after asking about unsaved work, then says so: "Imported: " name, " → "
  /// and what shows (detail).
  void installImported(std::shared_ptr<Document> imported, const QString& name,
                       const QString& detail);

  CommandContext& m_context;
  std::shared_ptr<FileDialogService> m_dialogs;
  std::function<void()> m_discarded;
  QPointer<QWidget> m_alive;
  std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
  std::function<void(const QString&)> m_projectFileUsed;
};

}  // namespace mosalint
