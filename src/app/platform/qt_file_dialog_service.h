#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "app/platform/file_dialog_service.h"
#include "app/settings/settings_store.h"

namespace mosalint {

/// The file dialogs over QFileDialog: the platform's own dialogs where Qt has them, Qt's
/// otherwise. Each is window-modal over its parent's window and opened without a nested event
/// loop, so the editor keeps painting. Each kind of file (projects, pictures, PNG exports) has
/// its own last folder, remembered in the settings, where its dialogs start.
class QtFileDialogService final : public FileDialogService {
 public:
  /// settings remembers the folders (missing: in memory).
  explicit QtFileDialogService(std::shared_ptr<SettingsStore> settings = {});

  std::optional<QString> openFile(const OpenRequest& request, Chosen done) override;
  std::optional<QString> saveFile(const SaveRequest& request, Chosen done) override;

  /// The filter entries of a dialog restricted to extensions ("json" gives one entry matching
  /// *.json in either case).
  static QStringList nameFiltersFor(const QStringList& extensions);
  /// The kind of file a dialog for extensions is about, which names its last folder: "project"
  /// for json, "picture" for the pictures an import reads, else the extensions ("png").
  static QString fileKindOf(const QStringList& extensions);
  /// Where a dialog for this kind starts: its last folder while it exists, else the documents
  /// folder, else home.
  QString startFolder(const QString& kind) const;
  /// The filter entries of given file types, in order ("GIMP palette (*.gpl *.GPL)").
  static QStringList nameFiltersFor(const std::vector<Filter>& filters);

 private:
  // Shared with the dialogs' completions, which may outlive the service.
  std::shared_ptr<SettingsStore> m_settings;
};

}  // namespace mosalint
