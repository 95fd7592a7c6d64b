#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/platform/file_dialog_service.h"

class QWidget;

// Saving a file under a name the user confirms in the save dialog.
namespace mosalint {

/// The save dialog's title.
inline constexpr const char* kSaveDialogTitle = "Save file";

/// The extension of a suggested name: the text after its last "." ("json" for
/// "20250102-030405.mosalint.json"); nothing when it has no "." or ends with one.
std::optional<QString> extensionOf(const QString& suggestedName);

/// path, followed by "." and the extension unless it ends with them already (compared with
/// case: "drawing.JSON" becomes "drawing.JSON.json").
QString withExtension(const QString& path, const std::optional<QString>& extension);

/// Writes the content to path, then calls written on the UI thread with nothing on success or
/// the reason it failed. It may take its time (a large file is written on a worker thread).
using ContentWriter = std::function<void(
    const QString& path, std::function<void(std::optional<QString> failure)> written)>;

/// How a save ended.
struct DownloadResult {
  enum class Status { Written, Cancelled, Failed };
  Status status = Status::Cancelled;
  QString path;     // the file written
  QString failure;  // why nothing was written
};
using DownloadDone = std::function<void(const DownloadResult& result)>;

/// Saves with the extension of the suggested name as the dialog's only one (none: no filter):
/// downloadBytes with that one-extension list.
void downloadFile(FileDialogService& dialogs, QWidget* parent, const QString& suggestedName,
                  ContentWriter write, DownloadDone done);

/// Asks the save dialog for a path, suggesting the name and offering the extensions (nothing: no
/// filter) or, when given, the file types of filters; appends the suggested name's extension to a
/// path that ends with none of the offered ones and has write put the content there. done runs
/// once: Cancelled when the user cancelled (nothing is written), Failed when the dialog service is
/// not available (at once) or writing failed, else Written.
void downloadBytes(FileDialogService& dialogs, QWidget* parent, const QString& suggestedName,
                   const std::optional<QStringList>& extensions, ContentWriter write,
                   DownloadDone done, std::vector<FileDialogService::Filter> filters = {});

}  // namespace mosalint
