#pragma once

#include <QString>
#include <vector>

namespace mosalint {

class SettingsStore;

/// The project files last opened or saved, newest first, at most ten, kept in the settings. Each
/// path is absolute and appears once; what the file holds says nothing wrong about the list.
class RecentFiles {
 public:
  static constexpr int kMaxEntries = 10;

  struct Entry {
    QString path;
    /// The file is there now (looked at when the list was asked for).
    bool exists = false;
    /// The path's last part: "drawing.mosalint.json".
    QString name() const;
  };

  /// store must outlive the list.
  explicit RecentFiles(SettingsStore& store);

  /// The files, newest first; stored entries that are not absolute paths are left out.
  std::vector<Entry> entries() const;
  bool isEmpty() const;
  /// Puts path first (moving it from further down), keeping ten.
  void add(const QString& path);
  /// Takes path off the list.
  void remove(const QString& path);

 private:
  QStringList paths() const;

  SettingsStore& m_store;
};

}  // namespace mosalint
