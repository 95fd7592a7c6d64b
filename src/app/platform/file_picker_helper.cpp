/*
 * Starts the open dialog for a project, a picture or an animation. The three public pickers differ
 * only in title and extensions and share pick, which returns the service's reason when no dialog
 * could start and otherwise passes a chosen file on later. No file is read here.
 */
#include "app/platform/file_picker_helper.h"

#include <QFileInfo>
#include <utility>

namespace mosalint {
namespace {

std::optional<QString> pick(FileDialogService& dialogs, QWidget* parent, const QString& title,
                            const QStringList& extensions, PickedFileAction onPicked) {
  FileDialogService::OpenRequest request;
  request.parent = parent;
  request.title = title;
  request.extensions = extensions;
  return dialogs.openFile(request, [onPicked = std::move(onPicked)](std::optional<QString> path) {
    // Cancelling ends here in silence, so a caller must not wait for onPicked.
    if (!path || path->isEmpty()) return;
    onPicked(PickedFile{*path, QFileInfo(*path).fileName()});
  });
}

}  // namespace

QStringList projectExtensions() {
  return {QStringLiteral("json")};
}

// The order counts: QtFileDialogService compares whole lists to find the "picture" folder, and the
// same extensions reordered would get another.
QStringList pictureExtensions() {
  return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
          QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("webp")};
}

std::optional<QString> pickFileInternal(FileDialogService& dialogs, QWidget* parent,
                                        PickedFileAction onPicked) {
  return pick(dialogs, parent, QStringLiteral("Load Project"), projectExtensions(),
              std::move(onPicked));
}

std::optional<QString> pickImageFilePlatform(FileDialogService& dialogs, QWidget* parent,
                                             PickedFileAction onPicked) {
  return pick(dialogs, parent, QStringLiteral("Import Image"), pictureExtensions(),
              std::move(onPicked));
}

// Same extensions as for an image, so both share one last folder.
std::optional<QString> pickAnimationFile(FileDialogService& dialogs, QWidget* parent,
                                         PickedFileAction onPicked) {
  return pick(dialogs, parent, QStringLiteral("Import Animation"), pictureExtensions(),
              std::move(onPicked));
}

}  // namespace mosalint
