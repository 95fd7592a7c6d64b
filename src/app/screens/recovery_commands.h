#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

#include "app/screens/command_context.h"
#include "interchange/recovery_store.h"

namespace mosalint {

class FileCommands;
class RecoveryKeeper;

/// Crash recovery: a copy of the unsaved work kept on disk while the editor runs (RecoveryKeeper),
/// and at start the offer of the copies that editors which ended without closing normally left.
/// When the copy cannot be written (a read-only or full folder) a snack says so, once a session.
class RecoveryCommands {
 public:
  /// Where the editor keeps its copies: the per-user application data folder, "recovery".
  static QString standardFolder();

  /// Copies in folder; an empty folder keeps and offers none.
  RecoveryCommands(CommandContext& context, FileCommands& files, const QString& folder);
  ~RecoveryCommands();

  /// After every state change.
  void noteState();
  /// The user threw the unsaved work away.
  void discard();

  /// Offers the copies left by editors that no longer run, newest first, one dialog at a time:
  /// "Discard" deletes a copy and offers the next, "Recover" reads it as a load would and leaves
  /// the work unsaved, closing the dialog otherwise keeps every copy for the next start, as
  /// cancelling the read of one does. A copy that does not read shows its load error, is kept
  /// aside and the next is offered. done learns at the end whether work was recovered.
  void offerAtStart(std::function<void(bool recovered)> done);

  /// Where the dialog's "Today" comes from (tests fix it).
  void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

  /// Null when no folder was given.
  RecoveryKeeper* keeper() const { return m_keeper.get(); }
  RecoveryStore* store() const { return m_store.get(); }

 private:
  void offerNext();
  void recover(const RecoveryCopy& copy);
  void endOffers(bool recovered);

  CommandContext& m_context;
  FileCommands& m_files;
  std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
  std::unique_ptr<RecoveryStore> m_store;
  std::unique_ptr<RecoveryKeeper> m_keeper;
  std::deque<RecoveryCopy> m_offered;
  std::function<void(bool)> m_offerDone;
};

}  // namespace mosalint
