#pragma once

#include <QLockFile>
#include <QString>

namespace mosalint {

/// The lock an editor holds on a recovery copy for as long as it runs: a QLockFile beside the
/// copy, naming the editor's process. A lock whose editor has gone is stale and taken over: one
/// naming a process that no longer runs (or ran before the machine last started), and one that
/// names no process at all (empty, cut short, garbage, unreadable). Age alone never makes one
/// stale. Where no file can be made (a read-only or full folder) nothing is taken, but whether a
/// running editor holds the lock there is still told.
class RecoveryLock {
 public:
  enum class State {
    /// This object holds the lock, and it is on disk; it goes with this object.
    Taken,
    /// A running editor holds it.
    Held,
    /// No running editor holds it, but no lock can be made there.
    CannotBeMade,
  };

  /// Tries to take the lock at path.
  explicit RecoveryLock(const QString& path);
  RecoveryLock(const RecoveryLock&) = delete;
  RecoveryLock& operator=(const RecoveryLock&) = delete;

  State state() const { return m_state; }
  /// For a lock not taken: why, naming the file and giving the system's own words where there
  /// are any ("Read-only file system"). Finding them makes (and removes) a temporary file beside
  /// the lock, named as the lock, a dot and six digits.
  QString failure() const;

 private:
  State takeOverStale();

  QString m_path;
  QLockFile m_lock;
  State m_state;
};

}  // namespace mosalint
