#pragma once

// The Linux desktop's list of recently used files (the freedesktop.org desktop bookmark format,
// "recently-used.xbel" in the user's data folder), which file choosers and launchers show. An
// update reads the whole list, adds or refreshes one file's entry, writes the result to a
// temporary file and renames it over the list, so a failure never leaves the list half written;
// every other entry, and every other program's part of this file's entry, is kept as it was. A
// list that is not well-formed XML is left alone.
#include <QDateTime>
#include <QString>
#include <optional>

namespace mosalint {

class RecentlyUsedList {
 public:
  struct Use {
    /// The file's absolute path.
    QString filePath;
    QString mimeType;
    /// The program that used it, as its desktop entry names it: "Mosalint".
    QString applicationName;
    /// How the desktop starts the program on the file: "'mosalint %f'".
    QString exec;
    /// When (UTC is written).
    QDateTime time;
  };

  /// The list of the user who runs this: $XDG_DATA_HOME/recently-used.xbel, or
  /// ~/.local/share/recently-used.xbel when XDG_DATA_HOME is unset or not absolute.
  static QString standardPath();

  /// The MIME type of a project file at path: the editor's own for "*.mosalint.json", JSON for
  /// other names.
  static QString projectMimeType(const QString& path);

  /// Records use in the list at listPath (created when missing). Nothing on success; otherwise
  /// why the list was not changed.
  [[nodiscard]] static std::optional<QString> add(const QString& listPath, const Use& use);
};

}  // namespace mosalint
