#include "app/screens/recovery_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include "app/dialogs/load_error_dialog.h"
#include "app/dialogs/recover_dialog.h"
#include "app/screens/file_commands.h"
#include "app/screens/recovery_keeper.h"
#include "app/widgets/modal_dialog.h"

namespace mosalint {

QString RecoveryCommands::standardFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/recovery");
}

RecoveryCommands::RecoveryCommands(CommandContext& context, FileCommands& files,
                                   const QString& folder)
    : m_context(context), m_files(files) {
  if (folder.isEmpty()) return;
  m_store = std::make_unique<RecoveryStore>(folder);
  m_keeper = std::make_unique<RecoveryKeeper>(
      context.state, *m_store, RecoveryKeeper::intervalMs(), [this](const QString& reason) {
        m_context.showSnack(
            QStringLiteral("Unsaved work cannot be kept for recovery: %1").arg(reason));
      });
}

RecoveryCommands::~RecoveryCommands() = default;

void RecoveryCommands::noteState() {
  if (m_keeper) m_keeper->noteState();
}

void RecoveryCommands::discard() {
  if (m_keeper) m_keeper->discard();
}

void RecoveryCommands::offerAtStart(std::function<void(bool recovered)> done) {
  m_offerDone = std::move(done);
  if (m_store) {
    for (RecoveryCopy& copy : m_store->claimOrphans())
      m_offered.push_back(std::move(copy));
  }
  offerNext();
}

void RecoveryCommands::offerNext() {
  if (m_offered.empty()) {
    endOffers(false);
    return;
  }
  const RecoveryCopy copy = m_offered.front();
  m_offered.pop_front();
  // The dialog answers only while the screen exists.
  showRecoverDialog(m_context.theme, m_context.owner, copy, m_clock(),
                    [this, copy](std::optional<RecoverChoice> choice) {
                      if (!choice) {
                        m_store->release(copy.id);
                        endOffers(false);
                      } else if (*choice == RecoverChoice::Discard) {
                        m_store->remove(copy.id);
                        offerNext();
                      } else {
                        recover(copy);
                      }
                    });
}

void RecoveryCommands::recover(const RecoveryCopy& copy) {
  LoadEnds ends;
  ends.installed = [this, copy] {
    DocumentState& document = m_context.state.document();
    document.selectFrame(std::min(copy.frameIndex, document.animation().frameCount() - 1));
    // Never saved by the user: the work stays unsaved, and its copy stays until it is.
    document.markUnsaved();
    m_keeper->adopt(copy);
    m_context.rebuild();
    m_context.showSnack(QStringLiteral("Recovered unsaved work"));
    endOffers(true);
  };
  ends.refused = [this, copy](const QString& message, const QString& kind) {
    // Kept, where the dialog says, so that nothing is lost; it is not offered again.
    const QString kept = m_store->keepAside(copy.id).value_or(copy.projectPath);
    ModalDialog* dialog = showLoadErrorDialog(m_context.theme, m_context.owner,
                                              QDir::toNativeSeparators(kept), message, kind);
    dialog->setOnClosed([this] { offerNext(); });
  };
  ends.cancelled = [this, copy] {
    // As closing the dialog does: this copy and those not offered yet wait for the next start.
    m_store->release(copy.id);
    endOffers(false);
  };
  m_files.loadFile(copy.projectPath, QFileInfo(copy.projectPath).fileName(), std::move(ends));
}

void RecoveryCommands::endOffers(bool recovered) {
  // Those not offered yet are found again at the next start.
  for (const RecoveryCopy& left : m_offered)
    m_store->release(left.id);
  m_offered.clear();
  if (std::function<void(bool)> done = std::exchange(m_offerDone, nullptr)) done(recovered);
}

}  // namespace mosalint
