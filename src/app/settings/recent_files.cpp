/*
 * Keeps the list of recent projects in the settings store, newest first. The store is read at each
 * call and no copy is held here. Reading goes through paths(), which filters the stored list, and
 * add and remove write back that filtered list.
 */
#include "app/settings/recent_files.h"

#include <QDir>
#include <QFileInfo>

#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"

namespace mosalint {
namespace {

QString cleaned(const QString& path) {
  // Gives one file one spelling, so that duplicates can be found by comparing text: /a/./b/../c
  // becomes /a/c.
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

QString RecentFiles::Entry::name() const {
  return QFileInfo(path).fileName();
}

RecentFiles::RecentFiles(SettingsStore& store) : m_store(store) {}

QStringList RecentFiles::paths() const {
  QStringList kept;
  for (const QString& path : m_store.value(settings::recentProjects)) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) continue;
    const QString clean = QDir::cleanPath(path);
    // The first of several equal paths stays, which is the most recent one.
    if (!kept.contains(clean)) kept << clean;
    if (kept.size() == kMaxEntries) break;
  }
  return kept;
}

std::vector<RecentFiles::Entry> RecentFiles::entries() const {
  std::vector<Entry> entries;
  for (const QString& path : paths())
    entries.push_back(Entry{path, QFileInfo(path).isFile()});
  return entries;
}

bool RecentFiles::isEmpty() const {
  return paths().isEmpty();
}

void RecentFiles::add(const QString& path) {
  if (path.isEmpty()) return;
  const QString clean = cleaned(path);
  QStringList list = paths();
  // Taking the path out before putting it in front moves a known file to the top instead of
  // listing it twice.
  list.removeAll(clean);
  list.prepend(clean);
  while (list.size() > kMaxEntries)
    list.removeLast();
  m_store.setValue(settings::recentProjects, list);
}

void RecentFiles::remove(const QString& path) {
  QStringList list = paths();
  // The settings are written only if the path was in the list.
  if (list.removeAll(QDir::cleanPath(path)) > 0) m_store.setValue(settings::recentProjects, list);
}

}  // namespace mosalint
