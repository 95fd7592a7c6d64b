#include "interchange/recovery_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/project/project.h"
#include "core/project/project_io.h"
#include "interchange/atomic_file_writer.h"
#include "interchange/disk_sync.h"
#include "interchange/recovery_lock.h"

namespace mosalint {
namespace {

// Unique among running editors by the process id, among the stores of one process by the
// count, and among editors that ran before by the time.
QString makeId() {
  static std::atomic<int> count{0};
  return QStringLiteral("%1-%2-%3")
      .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
      .arg(QCoreApplication::applicationPid())
      .arg(count.fetch_add(1));
}

// The names of the store's files, the id (as makeId makes it) caught first: a copy, its note,
// its lock, and a temporary file of each: the temporaries AtomicFileWriter writes a copy or a
// note through (the target's name, a dot and up to six digits; on Windows QSaveFile's six
// letters and digits) and RecoveryLock's probe (the lock's name, a dot and six digits). The
// guard QLockFile takes while it replaces a stale lock ("<id>.lock.rmlock") is its own.
const QRegularExpression& storeFileName() {
#ifdef _WIN32
  const QString temporary = QStringLiteral("[0-9A-Za-z]{6}");
#else
  const QString temporary = QStringLiteral("[0-9]{1,6}");
#endif
  static const QRegularExpression pattern(
      QStringLiteral("^([0-9]{8}-[0-9]{6}-[0-9]+-[0-9]+)(?:%1|%2|%3)(?:\\.%4)?$")
          .arg(QRegularExpression::escape(QLatin1String(RecoveryStore::kLockSuffix)),
               QRegularExpression::escape(QLatin1String(RecoveryStore::kProjectSuffix)),
               QRegularExpression::escape(QLatin1String(RecoveryStore::kNoteSuffix)), temporary));
  return pattern;
}

}  // namespace

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)), m_ownId(makeId()) {}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::pathOf(const QString& id, const char* suffix) const {
  return m_folder + QLatin1Char('/') + id + QLatin1String(suffix);
}

std::optional<QString> RecoveryStore::write(const Project& project, int frameIndex,
                                            const std::atomic<bool>* stop) {
  if (!QDir().mkpath(m_folder))
    return QStringLiteral("Cannot make the folder \"%1\"").arg(m_folder);
  if (!m_ownLock) {
    auto lock = std::make_unique<RecoveryLock>(pathOf(m_ownId, kLockSuffix));
    if (lock->state() != RecoveryLock::State::Taken) return lock->failure();
    m_ownLock = std::move(lock);
  }
  const std::optional<QString> failure =
      AtomicFileWriter::write(ownProjectPath(), [&project, stop](const ChunkWriter& writeChunk) {
        writeProjectJson(project, [&writeChunk, stop](std::string_view chunk) {
          if (stop && stop->load(std::memory_order_relaxed)) throw std::runtime_error("stopped");
          writeChunk(chunk);
        });
      });
  if (failure) return failure;
  // The copy's new name is on disk before anything else is written.
  syncToDisk(m_folder);
  m_hasOwnCopy = true;
  return writeNote(Note{frameIndex, project.width(), project.height(),
                        static_cast<int>(project.frames().size())});
}

std::optional<QString> RecoveryStore::writeFrameIndex(int frameIndex) {
  if (!m_hasOwnCopy) return QStringLiteral("No recovery copy to note the frame in");
  Note note = m_ownNote;
  note.frameIndex = frameIndex;
  return writeNote(note);
}

std::optional<QString> RecoveryStore::writeNote(const Note& note) {
  const QJsonObject object{{QStringLiteral("frameIndex"), note.frameIndex},
                           {QStringLiteral("width"), note.width},
                           {QStringLiteral("height"), note.height},
                           {QStringLiteral("frameCount"), note.frameCount}};
  const std::optional<QString> failure = AtomicFileWriter::write(
      pathOf(m_ownId, kNoteSuffix), QJsonDocument(object).toJson(QJsonDocument::Compact));
  if (!failure) m_ownNote = note;
  return failure;
}

void RecoveryStore::discardOwn() {
  QFile::remove(ownProjectPath());
  QFile::remove(pathOf(m_ownId, kNoteSuffix));
  m_hasOwnCopy = false;
}

RecoveryCopy RecoveryStore::describe(const QString& id) const {
  RecoveryCopy copy;
  copy.id = id;
  copy.projectPath = pathOf(id, kProjectSuffix);
  const QFileInfo project(copy.projectPath);
  copy.written = project.lastModified();
  copy.fileSize = project.size();
  QFile noteFile(pathOf(id, kNoteSuffix));
  // A note is a few dozen bytes; anything far larger is not one.
  if (noteFile.open(QIODevice::ReadOnly) && noteFile.size() < 4096) {
    const QJsonObject note = QJsonDocument::fromJson(noteFile.readAll()).object();
    const auto count = [&note](const char* key) {
      return std::max(0, note.value(QLatin1String(key)).toInt(0));
    };
    copy.frameIndex = count("frameIndex");
    copy.width = count("width");
    copy.height = count("height");
    copy.frameCount = count("frameCount");
  }
  return copy;
}

std::vector<RecoveryCopy> RecoveryStore::claimOrphans() {
  const QDir folder(m_folder);
  std::map<QString, QStringList> filesById;
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
    const QRegularExpressionMatch match = storeFileName().match(name);
    if (match.hasMatch()) filesById[match.captured(1)] << name;
  }
  std::vector<RecoveryCopy> copies;
  for (const auto& [id, files] : filesById) {
    if (id == m_ownId || m_claimed.count(id) > 0) continue;
    auto lock = std::make_unique<RecoveryLock>(pathOf(id, kLockSuffix));
    if (lock->state() == RecoveryLock::State::Held) continue;  // its editor runs
    // Where no lock can be made the copy is offered without one (an editor started meanwhile
    // may offer it too), and what cannot be removed stays.
    if (lock->state() == RecoveryLock::State::CannotBeMade) lock.reset();
    const QString project = id + QLatin1String(kProjectSuffix);
    const QString note = id + QLatin1String(kNoteSuffix);
    const bool hasProject = files.contains(project);
    for (const QString& file : files) {
      const bool kept = file == id + QLatin1String(kLockSuffix) ||
                        (hasProject && (file == project || file == note));
      if (!kept) QFile::remove(folder.filePath(file));
    }
    if (!hasProject) continue;  // the lock goes with it
    copies.push_back(describe(id));
    m_claimed[id] = std::move(lock);
  }
  std::sort(copies.begin(), copies.end(),
            [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.written > b.written; });
  return copies;
}

void RecoveryStore::release(const QString& id) {
  m_claimed.erase(id);
}

void RecoveryStore::remove(const QString& id) {
  if (m_claimed.count(id) == 0) return;
  QFile::remove(pathOf(id, kProjectSuffix));
  QFile::remove(pathOf(id, kNoteSuffix));
  release(id);
}

std::optional<QString> RecoveryStore::keepAside(const QString& id) {
  if (m_claimed.count(id) == 0) return std::nullopt;
  const QString aside = m_folder + QLatin1Char('/') + QLatin1String(kUnreadableFolder);
  std::optional<QString> moved;
  if (QDir().mkpath(aside)) {
    for (int number = 1; number < 1000; ++number) {
      const QString base = aside + QLatin1Char('/') +
                           (number == 1 ? id : QStringLiteral("%1 (%2)").arg(id).arg(number));
      const QString target = base + QLatin1String(kProjectSuffix);
      const QString targetNote = base + QLatin1String(kNoteSuffix);
      if (QFileInfo::exists(target) || QFileInfo::exists(targetNote)) continue;
      if (QFile::rename(pathOf(id, kProjectSuffix), target)) {
        moved = target;
        QFile::rename(pathOf(id, kNoteSuffix), targetNote);
      }
      break;
    }
  }
  release(id);
  return moved;
}

void RecoveryStore::adopt(const RecoveryCopy& copy) {
  const auto claimed = m_claimed.find(copy.id);
  if (claimed == m_claimed.end()) return;
  discardOwn();
  m_ownLock = std::move(claimed->second);
  m_claimed.erase(claimed);
  m_ownId = copy.id;
  m_hasOwnCopy = true;
  m_ownNote = Note{copy.frameIndex, copy.width, copy.height, copy.frameCount};
}

}  // namespace mosalint
