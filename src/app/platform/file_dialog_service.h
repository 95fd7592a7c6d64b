#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace mosalint {

/// The platform's file dialogs. Each call starts a dialog and returns at once; the UI keeps
/// running while the dialog is open, and the answer comes later on the UI thread.
class FileDialogService {
 public:
  /// The chosen file's full path, or nothing when the user cancelled.
  using Chosen = std::function<void(std::optional<QString> path)>;

  /// One entry of a dialog's list of file types: "GIMP palette" for *.gpl.
  struct Filter {
    QString name;
    QStringList extensions;  // without the dot
    friend bool operator==(const Filter&, const Filter&) = default;
  };

  struct OpenRequest {
    QWidget* parent = nullptr;  // the dialog opens over this widget's window
    QString title;
    QStringList extensions;  // without the dot: "json"; the dialog offers only these
    /// The dialog's list of file types, in place of the one entry made from extensions; the
    /// first is chosen at the start.
    std::vector<Filter> filters = {};
  };

  struct SaveRequest {
    QWidget* parent = nullptr;
    QString title;
    QString suggestedName;
    QStringList extensions;  // empty: no filter
    /// As OpenRequest's; choosing one makes a bare name take its first extension.
    std::vector<Filter> filters = {};
  };

  virtual ~FileDialogService() = default;

  /// Lets the user choose one existing file. Nothing when the dialog started, and then done runs
  /// exactly once; otherwise why the service is not available, and done never runs.
  [[nodiscard]] virtual std::optional<QString> openFile(const OpenRequest& request,
                                                        Chosen done) = 0;

  /// Lets the user choose where to save; the path may lack the extension. Writes nothing itself.
  /// Returns as openFile does.
  [[nodiscard]] virtual std::optional<QString> saveFile(const SaveRequest& request,
                                                        Chosen done) = 0;
};

}  // namespace mosalint
