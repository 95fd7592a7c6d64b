#include "app/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

namespace mosalint {
namespace {

const QString kSetAsideSuffix = QStringLiteral(".unreadable");
// Far more than the editor writes; a larger file is no settings file of its.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Whether the file's bytes can be settings the editor wrote: UTF-8 text without control
// characters. QSettings reads nearly anything as settings, so a damaged file would otherwise
// give whatever its bytes happen to spell.
bool looksLikeSettings(const QString& path) {
  QFile file(path);
  if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 && code != '\n' && code != '\r' && code != '\t') return false;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  return !utf8.hasError();
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString& path) : m_path(path) {
  openFile();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::userFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Mosalint/settings.ini");
}

void SettingsStore::openFile() {
  const QFileInfo info(m_path);
  if (info.exists() && !info.isFile()) {
    m_problem = QStringLiteral("The settings file %1 is not a file; settings are not remembered.")
                    .arg(QDir::toNativeSeparators(m_path));
    return;
  }
  if (info.exists() && !info.isReadable()) {
    m_problem = QStringLiteral("The settings file %1 cannot be read; settings are not remembered.")
                    .arg(QDir::toNativeSeparators(m_path));
    return;
  }
  auto file = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
  if (file->status() == QSettings::FormatError || (info.exists() && !looksLikeSettings(m_path))) {
    // Kept for the user to look at; a new file takes its place.
    file.reset();
    const QString aside = m_path + kSetAsideSuffix;
    QFile::remove(aside);
    if (!QFile::rename(m_path, aside)) {
      m_problem = QStringLiteral("The settings file %1 is damaged; settings are not remembered.")
                      .arg(QDir::toNativeSeparators(m_path));
      return;
    }
    m_problem = QStringLiteral(
                    "The settings file was damaged and the defaults are used; the old "
                    "file is kept as %1.")
                    .arg(QDir::toNativeSeparators(aside));
    file = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
  }
  if (file->status() != QSettings::NoError) {
    m_problem = QStringLiteral("The settings file %1 cannot be read; settings are not remembered.")
                    .arg(QDir::toNativeSeparators(m_path));
    return;
  }
  QDir().mkpath(info.absolutePath());
  m_file = std::move(file);
}

std::optional<QVariant> SettingsStore::raw(const QString& key) const {
  const auto kept = m_memory.find(key);
  if (kept != m_memory.end()) return kept->second;
  if (!m_file || !m_file->contains(key)) return std::nullopt;
  return m_file->value(key);
}

void SettingsStore::write(const QString& key, const QVariant& value) {
  if (!m_file) {
    m_memory[key] = value;
    return;
  }
  m_file->setValue(key, value);
  checkWritten();
}

void SettingsStore::remove(const QString& key) {
  m_memory.erase(key);
  if (!m_file) return;
  m_file->remove(key);
  checkWritten();
}

void SettingsStore::checkWritten() {
  m_file->sync();
  if (m_file->status() == QSettings::NoError) return;
  // The values stay in memory for this run; the file keeps what it had.
  for (const QString& key : m_file->allKeys())
    m_memory.try_emplace(key, m_file->value(key));
  m_file.reset();
  m_problem = QStringLiteral("The settings file %1 cannot be written; settings are not remembered.")
                  .arg(QDir::toNativeSeparators(m_path));
}

}  // namespace mosalint
