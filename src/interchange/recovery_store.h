#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace mosalint {

class Project;
class RecoveryLock;

/// A recovery copy found on disk.
struct RecoveryCopy {
  QString id;
  /// The project file, written as a save writes it.
  QString projectPath;
  /// When the copy was last written, local time.
  QDateTime written;
  qint64 fileSize = 0;
  /// The frame being edited when the copy was written; 0 when its note is missing or unreadable.
  int frameIndex = 0;
  /// The canvas and frame count its note gives; 0 when unknown.
  int width = 0;
  int height = 0;
  int frameCount = 0;
};

/// The recovery copies in one folder. A copy is a project file written exactly as a save writes
/// it, so every reader opens it (also by hand, with "Load Project"); beside it a small note holds
/// what a project file has no place for (the frame being edited, and the canvas size and frame
/// count a dialog shows before the copy is read), and a lock file (RecoveryLock) that the editor
/// writing the copy holds while it runs. Each editor keeps one copy of its own; a copy whose lock
/// no running editor holds was left by an editor that ended without closing normally.
///
/// Files: <id>.mosalint.json, <id>.note.json and <id>.lock, and the temporary files a copy or a
/// note is written through; an id is the time an editor first wrote, its process id and a count
/// ("20250102-150405-4242-0"). The store touches no other file in the folder. Copies that could
/// not be read are moved into the folder "unreadable". One call at a time, from any thread (write
/// and writeFrameIndex run on a worker thread while nothing else asks the store anything).
class RecoveryStore {
 public:
  static constexpr const char* kProjectSuffix = ".mosalint.json";
  static constexpr const char* kNoteSuffix = ".note.json";
  static constexpr const char* kLockSuffix = ".lock";
  static constexpr const char* kUnreadableFolder = "unreadable";

  /// Copies in folder, which is made when the first copy is written.
  explicit RecoveryStore(QString folder);
  /// Lets every lock go; the copies stay.
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  const QString& folder() const { return m_folder; }

  // This editor's copy.

  /// Replaces this editor's copy by project and the frame index, each file atomically: the
  /// project first, then the note. The first write makes the folder and takes the copy's lock.
  /// stop, when given, is read between pieces of the text; once it is set the write is abandoned
  /// and the previous copy stays as it was. Returns the reason a write failed.
  std::optional<QString> write(const Project& project, int frameIndex,
                               const std::atomic<bool>* stop = nullptr);
  /// Replaces only the note of this editor's copy, with another frame index.
  std::optional<QString> writeFrameIndex(int frameIndex);
  /// Deletes this editor's copy; its lock stays taken for the next one.
  void discardOwn();
  /// A copy of this editor's is on disk.
  bool hasOwnCopy() const { return m_hasOwnCopy; }
  QString ownProjectPath() const { return pathOf(m_ownId, kProjectSuffix); }

  // Copies left by editors that no longer run.

  /// Finds them and takes their locks, so no editor started meanwhile offers them too; newest
  /// first. Where no lock can be made (a read-only or full folder) they are found all the same,
  /// without a lock. What an interrupted write or delete left of such a copy (temporary files, a
  /// note or lock without a project) is removed.
  std::vector<RecoveryCopy> claimOrphans();
  /// Lets a claimed copy go: it stays and is found again at the next start.
  void release(const QString& id);
  /// Deletes a claimed copy.
  void remove(const QString& id);
  /// Moves a claimed copy into the folder "unreadable" and lets it go; the new path of its
  /// project file, or nothing when it could not be moved (it then stays where it was). A copy
  /// kept there before under the same name stays; this one gets a number: "<id> (2)".
  std::optional<QString> keepAside(const QString& id);
  /// Makes a claimed copy this editor's own, whose next write replaces it; this editor's
  /// previous copy is deleted.
  void adopt(const RecoveryCopy& copy);

 private:
  struct Note {
    int frameIndex = 0;
    int width = 0;
    int height = 0;
    int frameCount = 0;
  };

  QString pathOf(const QString& id, const char* suffix) const;
  std::optional<QString> writeNote(const Note& note);
  RecoveryCopy describe(const QString& id) const;

  QString m_folder;
  QString m_ownId;
  std::unique_ptr<RecoveryLock> m_ownLock;
  bool m_hasOwnCopy = false;
  Note m_ownNote;
  // A claimed copy's lock; null where none could be made.
  std::map<QString, std::unique_ptr<RecoveryLock>> m_claimed;
};

}  // namespace mosalint
