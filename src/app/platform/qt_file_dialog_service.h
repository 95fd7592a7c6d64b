#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "app/platform/file_dialog_service.h"

namespace mosalint {

/// The file dialogs over QFileDialog: the platform's own dialogs where Qt has them, Qt's
/// otherwise. Each is window-modal over its parent's window and opened without a nested event
/// loop, so the editor keeps painting. The dialogs start in the folder last chosen in either.
class QtFileDialogService final : public FileDialogService {
 public:
  std::optional<QString> openFile(const OpenRequest& request, Chosen done) override;
  std::optional<QString> saveFile(const SaveRequest& request, Chosen done) override;

  /// The filter entries of a dialog restricted to extensions ("json" gives one entry matching
  /// *.json in either case).
  static QStringList nameFiltersFor(const QStringList& extensions);
  /// The filter entries of given file types, in order ("GIMP palette (*.gpl *.GPL)").
  static QStringList nameFiltersFor(const std::vector<Filter>& filters);

 private:
  QString startFolder() const;

  // Shared with the dialogs' completions, which may outlive the service.
  std::shared_ptr<QString> m_lastFolder = std::make_shared<QString>();
};

}  // namespace mosalint
