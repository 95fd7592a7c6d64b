/*
 * Asks for a target path, settles its extension and hands it to the caller's writer, which stores
 * the content. downloadFile turns the suggested name into a one-extension list and goes through
 * downloadBytes. From there the answer arrives by callbacks, and each way out (cancelled, failed
 * or written) ends in a call of done.
 */
#include "app/platform/download_helper.h"

#include <algorithm>
#include <utility>

namespace mosalint {

std::optional<QString> extensionOf(const QString& suggestedName) {
  const qsizetype dot = suggestedName.lastIndexOf(QLatin1Char('.'));
  // A leading dot counts: ".json" gives "json", while "name" and "name." give nothing.
  if (dot < 0 || dot + 1 == suggestedName.size()) return std::nullopt;
  return suggestedName.mid(dot + 1);
}

QString withExtension(const QString& path, const std::optional<QString>& extension) {
  if (!extension) return path;
  const QString ending = QLatin1Char('.') + *extension;
  return path.endsWith(ending, Qt::CaseSensitive) ? path : path + ending;
}

void downloadFile(FileDialogService& dialogs, QWidget* parent, const QString& suggestedName,
                  ContentWriter write, DownloadDone done) {
  const std::optional<QString> extension = extensionOf(suggestedName);
  std::optional<QStringList> extensions;
  if (extension) extensions = QStringList{*extension};
  downloadBytes(dialogs, parent, suggestedName, extensions, std::move(write), std::move(done));
}

void downloadBytes(FileDialogService& dialogs, QWidget* parent, const QString& suggestedName,
                   const std::optional<QStringList>& extensions, ContentWriter write,
                   DownloadDone done, std::vector<FileDialogService::Filter> filters) {
  FileDialogService::SaveRequest request;
  request.parent = parent;
  request.title = QString::fromLatin1(kSaveDialogTitle);
  request.suggestedName = suggestedName;
  request.extensions = extensions.value_or(QStringList());
  // Both sources of extensions are gathered before filters is moved into the request, since the
  // check in chosen needs them once the dialog has answered.
  QStringList offered = request.extensions;
  for (const FileDialogService::Filter& filter : filters)
    offered += filter.extensions;
  request.filters = std::move(filters);
  // done is copied, not moved, because the unavailable case below still needs it.
  const auto chosen = [suggestedName, offered, write = std::move(write),
                       done](std::optional<QString> path) {
    if (!path) {
      done(DownloadResult{DownloadResult::Status::Cancelled, {}, {}});
      return;
    }
    // A path that ends with one of the offered extensions keeps it.
    const bool ends = std::any_of(offered.begin(), offered.end(), [&](const QString& extension) {
      return path->endsWith(QLatin1Char('.') + extension, Qt::CaseSensitive);
    });
    // With "a.png" suggested and only png offered, "cat.jpg" becomes "cat.jpg.png" and "cat.png"
    // stays as it is.
    const QString target = ends ? *path : withExtension(*path, extensionOf(suggestedName));
    write(target, [done, target](std::optional<QString> failure) {
      if (failure) {
        done(DownloadResult{DownloadResult::Status::Failed, {}, *failure});
      } else {
        done(DownloadResult{DownloadResult::Status::Written, target, {}});
      }
    });
  };
  // A returned reason means chosen never runs, so done is not called twice.
  if (const std::optional<QString> unavailable = dialogs.saveFile(request, chosen)) {
    done(DownloadResult{DownloadResult::Status::Failed, {}, *unavailable});
  }
}

}  // namespace mosalint
