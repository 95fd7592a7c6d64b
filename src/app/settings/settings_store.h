#pragma once

// The editor's remembered settings, behind one small interface: typed reads that check what they
// read, and writes that reach the file at once. A file that cannot be read as settings never
// stops the editor: it is set aside (kept beside, as "<name>.unreadable") and the editor starts
// with the defaults, which it then remembers in a new file; a file that cannot be opened at all
// leaves the settings in memory for this run.
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>

#include "app/settings/setting.h"
#include "app/settings/setting_codec.h"

class QSettings;

namespace mosalint {

class SettingsStore {
 public:
  /// Settings kept in memory only: nothing is read or written (tools, tests).
  SettingsStore();
  /// The settings in the file at path (created when missing, with its folder).
  explicit SettingsStore(const QString& path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The user's settings file: "Mosalint/settings.ini" in the system's configuration folder
  /// ($XDG_CONFIG_HOME or ~/.config on Linux, %LOCALAPPDATA% on Windows). Works before the
  /// application object exists.
  static QString userFilePath();

  /// The stored value when it decodes and passes the setting's check; the fallback otherwise.
  template <typename T>
  T value(const Setting<T>& setting) const {
    const std::optional<QVariant> stored = raw(setting.key);
    if (!stored) return setting.fallback;
    const std::optional<T> decoded = SettingCodec<T>::decode(*stored);
    if (!decoded || !setting.accepts(*decoded)) return setting.fallback;
    return *decoded;
  }

  /// Remembers value (written to the file at once).
  template <typename T>
  void setValue(const Setting<T>& setting, const T& value) {
    write(setting.key, SettingCodec<T>::encode(value));
  }

  /// Forgets the setting: it reads as its fallback again.
  void remove(const QString& key);

  /// The file the settings are kept in; empty for settings in memory.
  QString filePath() const { return m_path; }
  /// What went wrong with the file at start or at the last write, as a sentence for the user;
  /// empty when nothing did.
  const QString& problem() const { return m_problem; }

 private:
  std::optional<QVariant> raw(const QString& key) const;
  void write(const QString& key, const QVariant& value);
  void openFile();
  void checkWritten();

  QString m_path;
  std::unique_ptr<QSettings> m_file;
  // In use when there is no file, or the file failed.
  std::map<QString, QVariant> m_memory;
  QString m_problem;
};

}  // namespace mosalint
