#include "interchange/recovery_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "interchange/disk_sync.h"

namespace mosalint {
namespace {

// A lock file is a few short lines; more than this is no lock.
constexpr qint64 kLargestLock = 64 * 1024;

// Whether lock (not held here) names a process that runs, as QLockFile judges it: the process
// id, its program, the machine and the machine's start. QLockFile tells only while it can
// replace a stale lock, so a copy of it in a scratch folder is asked, which works also where no
// file can be made.
bool namesRunningProcess(const QLockFile& lock) {
  qint64 pid = 0;
  QString hostName;
  QString appName;
  if (!lock.getLockInfo(&pid, &hostName, &appName)) return false;
  QFile original(lock.fileName());
  const QTemporaryDir scratch;
  QFile copy(scratch.filePath(QStringLiteral("judged.lock")));
  if (!original.open(QIODevice::ReadOnly) || !scratch.isValid() ||
      !copy.open(QIODevice::WriteOnly) || copy.write(original.read(kLargestLock)) < 0) {
    return true;  // cannot tell: held, so that no running editor's copy is offered
  }
  copy.close();
  QLockFile judged(copy.fileName());
  judged.setStaleLockTime(0);
  return !judged.tryLock(0);
}

// QLockFile removes a lock only once it has opened it for writing; one this user cannot open
// so is no running editor's of this user, and is deleted.
void removeUnopenable(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) file.remove();
}

}  // namespace

RecoveryLock::RecoveryLock(const QString& path) : m_path(path), m_lock(path) {
  // Held for as long as the editor runs: never stale by age alone.
  m_lock.setStaleLockTime(0);
  if (m_lock.tryLock(0)) {
    m_state = State::Taken;
  } else if (m_lock.error() == QLockFile::LockFailedError) {
    m_state = takeOverStale();
  } else {
    m_state = State::CannotBeMade;
  }
  if (m_state == State::Taken) {
    // On disk before the copy it guards, so that a power cut cannot leave an empty lock there.
    syncToDisk(path);
    syncToDisk(QFileInfo(path).absolutePath());
  }
}

// tryLock takes over a stale lock only when the lock names a process and a file can be made
// beside it; it keeps one that names none (it has no age to judge that by) for good.
RecoveryLock::State RecoveryLock::takeOverStale() {
  if (namesRunningProcess(m_lock)) return State::Held;
  // One editor at a time replaces it, under the name QLockFile replaces its own under.
  QLockFile guard(m_path + QStringLiteral(".rmlock"));
  if (!guard.tryLock(0)) {
    return guard.error() == QLockFile::LockFailedError ? State::Held : State::CannotBeMade;
  }
  if (namesRunningProcess(m_lock)) return State::Held;
  // Refused while a running process holds the file natively, as every QLockFile it took does.
  if (!m_lock.removeStaleLockFile()) removeUnopenable(m_path);
  if (m_lock.tryLock(0)) return State::Taken;
  return m_lock.error() == QLockFile::LockFailedError ? State::Held : State::CannotBeMade;
}

QString RecoveryLock::failure() const {
  if (m_state == State::Held)
    return QStringLiteral("Cannot lock \"%1\": another editor holds it").arg(m_path);
  // QLockFile keeps the system's words to itself: a file made and written beside the lock, as a
  // temporary of it, and removed again, hears them.
  QString reason = QStringLiteral("Unknown error");
  QFile probe(m_path + QLatin1Char('.') +
              QString::number(QRandomGenerator::global()->bounded(100000, 1000000)));
  if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
    reason = probe.errorString();
  } else {
    const QByteArray lines(256, '\n');
    if (probe.write(lines) != lines.size()) reason = probe.errorString();
    probe.remove();
  }
  return QStringLiteral("Cannot lock \"%1\": %2").arg(m_path, reason);
}

}  // namespace mosalint
