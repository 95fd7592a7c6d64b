/*
 * Runs the cycle that keeps the recovery copy in step with the document, one background job at a
 * time. noteState arms the timer, onInterval picks a full write (prepare, then copyAndWrite) or a
 * rewrite of the frame index alone, and ended records the result and calls noteState again.
 * m_written and m_writtenFrameIndex describe what is on disk and are compared with the live
 * document to decide whether anything is due. A deletion wanted while a worker runs is left in
 * m_deleteWhenIdle for ended, because the worker may be using the store.
 */
#include "app/screens/recovery_keeper.h"

#include <QtGlobal>

#include "core/tools/floating_piece.h"
#include "interchange/recovery_store.h"

namespace mosalint {

std::vector<std::vector<std::uint32_t>> recoveryCellBuffers(int frameCount, int cellCount) {
  std::vector<std::vector<std::uint32_t>> buffers;
  buffers.reserve(static_cast<std::size_t>(frameCount));
  // Zero-filled, so every page is touched (and faulted in) here.
  for (int i = 0; i < frameCount; ++i)
    buffers.emplace_back(static_cast<std::size_t>(cellCount));
  return buffers;
}

Project recoveryProject(const Document& document,
                        std::vector<std::vector<std::uint32_t>> cellBuffers) {
  return Project::fromDocument(document, std::move(cellBuffers));
}

Project withPieceDown(Project project, const FloatingPiece& piece, int frameIndex, int layerIndex) {
  // Read before the frames are moved out of project. The remaining fields are still read from it
  // when the result is built, so only the frames may be taken here.
  const int width = project.width();
  const int height = project.height();
  std::vector<LayerData> frames = std::move(project).takeFrames();
  auto& frame = frames.at(static_cast<std::size_t>(frameIndex));
  // The layers are taken out, one cel is replaced, and the frame is rebuilt with its old name,
  // visibility, opacity and duration. An index out of range throws from at().
  LayerData before = std::move(frame);
  std::vector<StoredCel> cels = std::move(before).takeCels();
  StoredCel& cel = cels.at(static_cast<std::size_t>(layerIndex));
  // A piece pasted on an empty cel makes its grid, as putting it down does.
  PixelData grid(
      width, height,
      cel ? std::move(*cel) : std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height));
  piece.putDown(grid);
  cel = std::move(grid.pixels());
  frame = LayerData(before.name(), before.visible(), before.opacity(), std::move(cels),
                    before.durationMs());
  return Project(project.name(), width, height, std::move(frames), project.palette(),
                 project.recentColors(), project.frameRate(), project.checkerColor1(),
                 project.checkerColor2(), project.layerStack(), project.tags());
}

int RecoveryKeeper::intervalMs() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("MOSALINT_RECOVERY_SECONDS", &ok);
  // A value of 10 gives 10000 ms. Unset, not a number, 0 or 45 all give the default of 30000 ms,
  // as does 30 itself.
  if (ok && seconds >= 1 && seconds < kIntervalSeconds) return seconds * 1000;
  return kIntervalSeconds * 1000;
}

RecoveryKeeper::RecoveryKeeper(const HomeScreenState& state, RecoveryStore& store, int intervalMs,
                               std::function<void(const QString&)> cannotKeep)
    : m_state(state), m_store(store), m_cannotKeep(std::move(cannotKeep)) {
  // Each start gives one timeout. noteState leaves a running timer alone, so steady drawing cannot
  // keep pushing the write back.
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  m_timer.setInterval(intervalMs);
  QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { onInterval(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  m_timer.stop();
  // Set before the task is destroyed, because destroying it waits for the worker, and without the
  // flag that wait would last for the whole write.
  m_stop->store(true);
  // Waits for the worker, which stops at its next piece; its result is dropped.
  m_task.reset();
  // Reached only after the worker has ended, so the store is free. m_deleteWhenIdle counts too,
  // since the ended call that would have carried out the deletion no longer comes.
  if (m_discarded || m_deleteWhenIdle || !m_state.document().hasUnsavedChanges())
    m_store.discardOwn();
}

bool RecoveryKeeper::upToDate() const {
  // With no copy on record m_written is empty and equals no revision, so the work counts as out of
  // date.
  return m_written == m_state.document().document().revision() &&
         m_writtenFrameIndex == m_state.document().frameIndex();
}

void RecoveryKeeper::noteState() {
  if (!m_state.document().hasUnsavedChanges()) {
    m_discarded = false;
    // The store is asked only while no worker uses it.
    if (m_task->isRunning() || m_timer.isActive() || m_store.hasOwnCopy()) deleteCopy();
    return;
  }
  if (m_timer.isActive() || upToDate()) return;
  m_timer.start();
}

void RecoveryKeeper::discard() {
  deleteCopy();
  // Set after deleteCopy, which clears both fields. Recording the present state as written makes
  // upToDate true, so noteState starts no interval until the revision or the frame index differs.
  m_written = m_state.document().document().revision();
  m_writtenFrameIndex = m_state.document().frameIndex();
  m_discarded = true;
}

void RecoveryKeeper::adopt(const RecoveryCopy& copy) {
  // Replacing the task waits for the old worker. Only then may the stop flag be cleared and the
  // store be given the adopted copy; cleared earlier, the worker could miss it and go on writing.
  if (m_task->isRunning()) {
    m_stop->store(true);
    m_task = std::make_unique<BackgroundTask>();
  }
  m_stop->store(false);
  m_deleteWhenIdle = false;
  m_timer.stop();
  m_store.adopt(copy);
  m_written = m_state.document().document().revision();
  // The index stored in the copy, not the one shown. If the copy says 5 but the document has four
  // frames and shows 3, noteState sees the difference and the index is written again after an
  // interval.
  m_writtenFrameIndex = copy.frameIndex;
  m_discarded = false;
  // The document must already be marked unsaved here, otherwise this call would delete the copy
  // just adopted.
  noteState();
}

void RecoveryKeeper::deleteCopy() {
  m_timer.stop();
  m_written.reset();
  m_writtenFrameIndex = -1;
  if (m_task->isRunning()) {
    // The worker may still rename its file into place: the copy goes once it has ended.
    m_stop->store(true);
    m_deleteWhenIdle = true;
    return;
  }
  m_store.discardOwn();
}

void RecoveryKeeper::onInterval() {
  if (!m_state.document().hasUnsavedChanges()) return;
  // A job is still going, so this turn is put off by a whole interval instead of starting a second
  // one.
  if (m_task->isRunning()) {
    m_timer.start();
    return;
  }
  // A changed revision needs the full write, which carries the frame index with it. If just the
  // shown frame differs, the small index write is enough.
  if (m_written != m_state.document().document().revision()) {
    prepare();
  } else if (m_writtenFrameIndex != m_state.document().frameIndex()) {
    writeFrameIndex();
  }
}

void RecoveryKeeper::prepare() {
  const AnimationData& document = m_state.document().animation();
  const int frameCount = document.frameCount();
  const int cellCount = document.width() * document.height();
  // The worker only makes the buffers; the continuation it returns does the copying. The shared
  // pointer lets that continuation be passed around without copying the cells.
  m_task->start(
      [this, frameCount, cellCount](std::atomic<double>&,
                                    const std::atomic<bool>&) -> BackgroundTask::Continuation {
        auto buffers = std::make_shared<std::vector<std::vector<std::uint32_t>>>(
            recoveryCellBuffers(frameCount, cellCount));
        return [this, buffers] { copyAndWrite(std::move(*buffers)); };
      },
      [this](const QString& reason) { ended(reason, std::nullopt, -1); });
}

void RecoveryKeeper::copyAndWrite(std::vector<std::vector<std::uint32_t>> buffers) {
  // A deletion was asked for while the buffers were being made, so nothing is written and ended
  // carries it out.
  if (m_deleteWhenIdle) {
    ended(std::nullopt, std::nullopt, -1);
    return;
  }
  if (!m_state.document().hasUnsavedChanges()) return;
  // The frames may have changed in number while the memory was made; a missing buffer is made
  // here and a spare one dropped.
  Project copy = recoveryProject(m_state.document().document(), std::move(buffers));
  // The piece is put down in the copy alone; in the editor it stays afloat.
  if (const FloatingPiece* piece = m_state.document().floatingPiece()) {
    copy = withPieceDown(std::move(copy), *piece, m_state.document().frameIndex(),
                         m_state.document().layerIndex());
  }
  auto project = std::make_shared<const Project>(std::move(copy));
  // Taken together with the cells, before the worker starts. If revision 12 is being written while
  // the user draws on to 13, ended records 12 and noteState then starts the next interval.
  const std::uint64_t revision = m_state.document().document().revision();
  const int frameIndex = m_state.document().frameIndex();
  // This copy holds work done since the discard, so the destructor may leave it on disk again.
  m_discarded = false;
  RecoveryStore* store = &m_store;
  m_task->start(
      [this, store, stop = m_stop, project = std::move(project), revision, frameIndex](
          std::atomic<double>&, const std::atomic<bool>&) mutable -> BackgroundTask::Continuation {
        std::optional<QString> failure = store->write(*project, frameIndex, stop.get());
        // The copy's memory is given back here, off the UI thread.
        project.reset();
        return [this, failure, revision, frameIndex] { ended(failure, revision, frameIndex); };
      },
      [this](const QString& reason) { ended(reason, std::nullopt, -1); });
}

void RecoveryKeeper::writeFrameIndex() {
  const int frameIndex = m_state.document().frameIndex();
  RecoveryStore* store = &m_store;
  m_task->start(
      [this, store, frameIndex](std::atomic<double>&,
                                const std::atomic<bool>&) -> BackgroundTask::Continuation {
        std::optional<QString> failure = store->writeFrameIndex(frameIndex);
        // No revision is passed, so ended leaves m_written alone: the cells on disk are still
        // those of the earlier full write.
        return [this, failure, frameIndex] { ended(failure, std::nullopt, frameIndex); };
      },
      [this](const QString& reason) { ended(reason, std::nullopt, -1); });
}

void RecoveryKeeper::ended(std::optional<QString> failure, std::optional<std::uint64_t> revision,
                           int frameIndex) {
  // A pending deletion goes before the result, whether the job failed or not. The stop flag is
  // cleared for the next job, and noteState starts an interval if there is newer unsaved work.
  if (m_deleteWhenIdle) {
    m_deleteWhenIdle = false;
    m_stop->store(false);
    m_store.discardOwn();
    noteState();
    return;
  }
  if (failure) {
    // Logged once for as long as it stays the same; told once, and only the first.
    if (*failure != m_lastFailure) qWarning("Recovery copy not written: %s", qPrintable(*failure));
    m_lastFailure = *failure;
    // The callback is emptied before it is called, so later failures find nothing to tell.
    if (std::function<void(const QString&)> tell = std::exchange(m_cannotKeep, nullptr))
      tell(*failure);
    // m_written was not touched, so the next timeout finds the same work still due.
    if (m_state.document().hasUnsavedChanges() && !m_timer.isActive()) m_timer.start();
    return;
  }
  m_lastFailure.clear();
  if (revision) m_written = revision;
  m_writtenFrameIndex = frameIndex;
  noteState();
}

}  // namespace mosalint
