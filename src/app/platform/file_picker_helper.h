#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/platform/file_dialog_service.h"

class QWidget;

// Opening a project file or a picture through the open dialog.
namespace mosalint {

/// A file the user chose: its full path and its name (the path's last part, "cat.png"). The
/// caller reads it, as suits its size.
struct PickedFile {
  QString path;
  QString name;
};
using PickedFileAction = std::function<void(const PickedFile& file)>;

/// The extensions each picker offers.
QStringList projectExtensions();  // json
QStringList pictureExtensions();  // png, jpg, jpeg, gif, bmp, webp

/// Starts the open dialog for project files and returns at once: nothing when it started, else
/// why the dialog service is not available. A chosen file reaches onPicked exactly once, later;
/// cancelling never calls it.
[[nodiscard]] std::optional<QString> pickFileInternal(FileDialogService& dialogs, QWidget* parent,
                                                      PickedFileAction onPicked);

/// The same for pictures.
[[nodiscard]] std::optional<QString> pickImageFilePlatform(FileDialogService& dialogs,
                                                           QWidget* parent,
                                                           PickedFileAction onPicked);

/// The same for a picture to import as frames: an animation or a sprite sheet.
[[nodiscard]] std::optional<QString> pickAnimationFile(FileDialogService& dialogs, QWidget* parent,
                                                       PickedFileAction onPicked);

}  // namespace mosalint
