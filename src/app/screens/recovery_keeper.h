#pragma once

#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/platform/background_task.h"
#include "app/screens/home_screen_state.h"
#include "core/project/project.h"

namespace mosalint {

class RecoveryStore;
struct RecoveryCopy;
class FloatingPiece;

/// Memory for a copy of every frame's cells, made and first touched off the UI thread.
std::vector<std::vector<std::uint32_t>> recoveryCellBuffers(int frameCount, int cellCount);
/// The recovery copy's content: the project a save would write, its cells copied into buffers
/// (the only work a recovery write does on the UI thread).
Project recoveryProject(const Document& document,
                        std::vector<std::vector<std::uint32_t>> cellBuffers);
/// project with piece put down on the cel of frameIndex and layerIndex, as committing it would:
/// cells lifted and floating are in the copy, never the hole they left.
Project withPieceDown(Project project, const FloatingPiece& piece, int frameIndex, int layerIndex);

/// Keeps a recovery copy of the editor's work while it has unsaved changes. A change starts the
/// interval; when it ends a worker thread makes memory ready, the UI thread copies the cells into
/// it, and the worker writes the copy through the store. So a change is in the copy at most one
/// interval (and the write) after it was made, and copies are written at most once an interval.
/// A failed write is logged and tried again an interval later; the first of the keeper's life is
/// also told through cannotKeep, so the user hears of it once. The copy is deleted
/// as soon as nothing is unsaved (a save, a new canvas, a load, an import), when the user
/// discards the work, and when the keeper ends with nothing unsaved.
class RecoveryKeeper {
 public:
  static constexpr int kIntervalSeconds = 30;
  /// The interval: 30 s, shortened to MOSALINT_RECOVERY_SECONDS (1 to 30) when that is set.
  static int intervalMs();

  /// cannotKeep hears the reason of the first write that fails.
  RecoveryKeeper(const HomeScreenState& state, RecoveryStore& store, int intervalMs,
                 std::function<void(const QString& reason)> cannotKeep = {});
  /// Stops a write in progress; deletes the copy unless unsaved work that was not discarded is
  /// left (the editor then ended without the unsaved-changes check, and the copy is offered at
  /// the next start).
  ~RecoveryKeeper();
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

  /// After every state change: starts the interval when the work changed since its copy, or
  /// deletes the copy when nothing is unsaved any more. Cheap when nothing changed.
  void noteState();
  /// The user threw the unsaved work away: its copy goes, and no other is written until the work
  /// changes again.
  void discard();
  /// The work now shown was just recovered from copy, a claimed copy of the store: it becomes
  /// this editor's copy, up to date until the next change.
  void adopt(const RecoveryCopy& copy);

  /// The interval's timer; tests end it through its own event.
  QTimer& timer() { return m_timer; }
  /// A copy is being prepared or written.
  bool isWriting() const { return m_task->isRunning(); }

 private:
  void onInterval();
  void prepare();
  void copyAndWrite(std::vector<std::vector<std::uint32_t>> buffers);
  void writeFrameIndex();
  /// Every job ends here: a deletion asked for meanwhile is done now, else the result is noted.
  void ended(std::optional<QString> failure, std::optional<std::uint64_t> revision, int frameIndex);
  void deleteCopy();
  bool upToDate() const;

  const HomeScreenState& m_state;
  RecoveryStore& m_store;
  QTimer m_timer;
  std::unique_ptr<BackgroundTask> m_task = std::make_unique<BackgroundTask>();
  // Set to abandon the write in progress.
  std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
  bool m_deleteWhenIdle = false;
  bool m_discarded = false;
  // The document revision the copy on disk holds.
  std::optional<std::uint64_t> m_written;
  int m_writtenFrameIndex = -1;
  QString m_lastFailure;
  std::function<void(const QString&)> m_cannotKeep;
};

}  // namespace mosalint
