/*
 * Checks that a RecoveryStore keeps an editor's project in a folder and hands it to another store
 * once that editor has gone. Each store stands for one editor: write saves a project, a note and a
 * lock that share an id, and claimOrphans returns the copies that no living store holds. A claimed
 * copy is then released, removed, kept aside or adopted. The stores of a test share one process
 * and mostly one folder, so the order in which they are made and destroyed decides who holds what.
 * One Linux test instead reads the system calls of a traced run.
 */
#include "interchange/recovery_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <stdexcept>

#include "core/editor/document.h"
#include "core/project/project.h"
#include "core/project/project_io.h"
#include "ended_editor_lock.h"
#include "interchange/atomic_file_writer.h"
#include "interchange/native_path.h"
#include "support/file_helpers.h"

namespace mosalint {
namespace {

using testing::contents;
using testing::writeFile;

using testing::leaveLockOfEndedEditor;

// Frame f gets its ink in cell f and 0 elsewhere, so the frames of one project differ and another
// ink gives other bytes to compare. The height is fixed at 2, so frameCount must not exceed width
// * 2, or the ink lands past the end of cells: project(4, 3, ink) has 8 cells a frame and inks
// cells 0, 1 and 2 in turn.
Project project(int width, int frameCount, std::uint32_t ink) {
  std::vector<LayerData> frames;
  for (int f = 0; f < frameCount; ++f) {
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(width) * 2, 0);
    cells[static_cast<std::size_t>(f)] = ink;
    frames.emplace_back("Frame " + std::to_string(f + 1), true, 1.0, std::move(cells));
  }
  return Project(Project::kSavedName, width, 2, std::move(frames), {"ff000000"}, {"ff00ff00"}, 12,
                 "ffe0e0e0", "ffffffff");
}

// The exact bytes a copy's project file must hold, so tests can compare whole files. QByteArray
// copies the data here, so the result outlives the local vector.
QByteArray bytesOf(const Project& p) {
  const std::vector<std::uint8_t> bytes = projectToBytes(p);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

class RecoveryStoreTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return m_folder.filePath(name); }
  // Sees the top folder only. A copy moved into the unreadable subfolder no longer counts, so an
  // empty list means nothing is left beside it, locks included.
  QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files, QDir::Name); }
  // The copy an editor that was killed left: project, note and its stale lock.
  void leaveEndedCopy(const QString& id, const Project& p, const QByteArray& note) {
    writeFile(path(id + ".mosalint.json"), bytesOf(p));
    // An empty note writes no file at all, which is a different case from a note whose text is
    // unusable.
    if (!note.isEmpty()) writeFile(path(id + ".note.json"), note);
    leaveLockOfEndedEditor(path(id + ".lock"));
  }
  // Keeps the order of the copies, so a comparison with a list of ids also checks how claimOrphans
  // sorted them.
  static QStringList idsOf(const std::vector<RecoveryCopy>& copies) {
    QStringList ids;
    for (const RecoveryCopy& copy : copies)
      ids << copy.id;
    return ids;
  }

  // Fresh for each test, since gtest builds a new fixture every time. It outlives the stores a
  // test body declares, so they have let go of their files before the folder is deleted.
  QTemporaryDir m_folder;
};

TEST_F(RecoveryStoreTest, AnEditorsCopyIsTheProjectAsSavedWithItsNoteAndOnlyItsOwn) {
  const Project first = project(3, 2, 0xFF0000FF);
  const Project second = project(4, 3, 0xFFFF0000);
  // Held by pointer so that the test can end this editor halfway through. The recovery subfolder
  // does not exist yet, so the first write has to make it.
  auto editor = std::make_unique<RecoveryStore>(m_folder.filePath("recovery"));
  EXPECT_FALSE(editor->hasOwnCopy());
  ASSERT_EQ(editor->write(first, 1), std::nullopt) << "the folder is made";
  EXPECT_TRUE(editor->hasOwnCopy());
  EXPECT_EQ(contents(editor->ownProjectPath()), bytesOf(first));
  ASSERT_EQ(editor->write(second, 2), std::nullopt);
  EXPECT_EQ(contents(editor->ownProjectPath()), bytesOf(second)) << "replaced in place";
  // The id is the file name up to its first dot, and the lock, the project and the note all start
  // with it.
  const QString id = QFileInfo(editor->ownProjectPath()).fileName().section('.', 0, 0);
  EXPECT_EQ(QDir(m_folder.filePath("recovery")).entryList(QDir::Files),
            (QStringList{id + ".lock", id + ".mosalint.json", id + ".note.json"}));
  // The write above noted frame 2. Changing it to 1 lets the check on the found copy tell a note
  // updated on its own from one left as write made it.
  ASSERT_EQ(editor->writeFrameIndex(1), std::nullopt);

  RecoveryStore next(m_folder.filePath("recovery"));
  EXPECT_TRUE(next.claimOrphans().empty()) << "its editor still runs";

  // The editor ends without deleting it (as when it ends with unsaved work).
  editor.reset();
  // The store that found nothing a moment ago finds the copy now, so each call has to look at the
  // folder again instead of keeping what it saw earlier.
  const std::vector<RecoveryCopy> found = next.claimOrphans();
  ASSERT_EQ(found.size(), 1u);
  const RecoveryCopy& copy = found.front();
  EXPECT_EQ(copy.id, id);
  EXPECT_EQ(copy.projectPath, m_folder.filePath("recovery/" + id + ".mosalint.json"));
  EXPECT_EQ(copy.frameIndex, 1);
  // The size and count belong to the second project (4 wide, 3 frames), not the first (3 wide, 2
  // frames). They also have to survive writeFrameIndex, which was given only the index.
  EXPECT_EQ(copy.width, 4);
  EXPECT_EQ(copy.height, 2);
  EXPECT_EQ(copy.frameCount, 3);
  EXPECT_EQ(copy.fileSize, bytesOf(second).size());
  // Allows five seconds between the write and this line, in either direction, so a slow machine
  // does not fail the test.
  EXPECT_LE(std::abs(copy.written.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(RecoveryStoreTest, ACopyKeepsFrameDurationsAndTags) {
  Document document(AnimationData::empty(2, 2));
  AnimationData& animation = document.mutableAnimation();
  ASSERT_TRUE(animation.addFrame());
  // Only frame 1 gets a duration. Frame 0 has to come back with none, so a copy that filled in a
  // default for it would fail below.
  animation.frame(1).setDurationMs(333);
  const FrameTag tag{"Blink", 0, 1, TagDirection::Reverse, 0xFF00FF00u};
  ASSERT_TRUE(animation.setTags({tag}));
  RecoveryStore store(m_folder.path());
  ASSERT_EQ(store.write(Project::fromDocument(document), 1), std::nullopt);
  // Read back with the ordinary project reader, which shows that a copy is a normal project file
  // and needs no loader of its own.
  const Project read = projectFromFile(toNativePath(store.ownProjectPath()));
  ASSERT_EQ(read.frames().size(), 2u);
  EXPECT_EQ(read.frames()[0].durationMs(), std::nullopt);
  EXPECT_EQ(read.frames()[1].durationMs(), 333);
  EXPECT_EQ(read.tags(), std::vector<FrameTag>{tag});
}

TEST_F(RecoveryStoreTest, ACopyIsFoundWhenItsEditorHasGoneAndClaimedByOneEditorOnly) {
  const Project left = project(2, 1, 0xFF00FF00);
  leaveEndedCopy("20240101-000000-1-0", left,
                 R"({"frameIndex":0,"width":2,"height":2,"frameCount":1})");
  // A second copy in the same folder, with a live owner. Without it the claim below could return
  // everything it sees and still pass.
  RecoveryStore running(m_folder.path());
  ASSERT_EQ(running.write(project(5, 1, 1), 0), std::nullopt);

  RecoveryStore starting(m_folder.path());
  const std::vector<RecoveryCopy> found = starting.claimOrphans();
  EXPECT_EQ(idsOf(found), QStringList{"20240101-000000-1-0"}) << "not the running editor's copy";
  EXPECT_EQ(contents(found.front().projectPath), bytesOf(left));

  // Made while starting is alive and holds the claim. Claiming takes the copy's lock, so a second
  // store is refused until release gives it up; release leaves the files in place for the next
  // claim.
  RecoveryStore alsoStarting(m_folder.path());
  EXPECT_TRUE(alsoStarting.claimOrphans().empty()) << "the first to start holds it";
  starting.release("20240101-000000-1-0");
  EXPECT_EQ(idsOf(alsoStarting.claimOrphans()), QStringList{"20240101-000000-1-0"})
      << "let go, it is found again";
}

TEST_F(RecoveryStoreTest, TwoEditorsKeepTheirOwnCopies) {
  RecoveryStore one(m_folder.path());
  RecoveryStore two(m_folder.path());
  ASSERT_EQ(one.write(project(2, 1, 1), 0), std::nullopt);
  ASSERT_EQ(two.write(project(3, 1, 2), 0), std::nullopt);
  // Both stores run in one process and may start within the same second, so neither the process
  // nor the time alone is enough to tell their ids apart.
  EXPECT_NE(one.ownProjectPath(), two.ownProjectPath());
  EXPECT_EQ(contents(one.ownProjectPath()), bytesOf(project(2, 1, 1)));
  EXPECT_EQ(contents(two.ownProjectPath()), bytesOf(project(3, 1, 2)));
  EXPECT_TRUE(one.claimOrphans().empty());
  EXPECT_TRUE(two.claimOrphans().empty());

  // Deletes the project, while ownProjectPath still answers with the path it had. The other
  // editor's copy must not be touched.
  one.discardOwn();
  EXPECT_FALSE(QFile::exists(one.ownProjectPath()));
  EXPECT_TRUE(QFile::exists(two.ownProjectPath()));
  // The lock stays for the next copy.
  ASSERT_EQ(one.write(project(2, 1, 3), 0), std::nullopt);
  // If discardOwn had given up the lock and the second write had not taken it again, this store
  // would claim a copy whose editor is still running.
  EXPECT_TRUE(two.claimOrphans().empty());
}

TEST_F(RecoveryStoreTest, WhatAnInterruptedWriteLeftIsRemovedOnlyForEditorsThatHaveGone) {
  // Ended during its first write: the temporary file the write went through, and the lock, no
  // project.
  QStringList duringTheWrite;
  // Run only to learn the temporary file's name: the folder is listed from inside the callback,
  // when that file is the one thing in it. The exception makes the write report an error, which is
  // the value expected here.
  EXPECT_TRUE(AtomicFileWriter::write(path("20240101-000000-1-0.mosalint.json"),
                                      [&](const ChunkWriter& writeChunk) {
                                        writeChunk("{\"half");
                                        duringTheWrite = files();
                                        throw std::runtime_error("killed");
                                      })
                  .has_value());
  ASSERT_EQ(duringTheWrite.size(), 1);
  // Puts a file of the captured name there by hand, since a killed process would have had no
  // chance to tidy up after itself.
  writeFile(path(duringTheWrite.front()), "{\"half");
  leaveLockOfEndedEditor(path("20240101-000000-1-0.lock"));
  // Ended while replacing its copy: the copy stays, the temporary file goes.
  leaveEndedCopy("20240101-000000-2-0", project(2, 1, 1), {});
  writeFile(path("20240101-000000-2-0.mosalint.json.654321"), "{\"half");
  // Ended after deleting its project but before its note.
  writeFile(path("20240101-000000-3-0.note.json"), "{}");
  // Running, in the middle of a write.
  RecoveryStore running(m_folder.path());
  ASSERT_EQ(running.write(project(2, 1, 1), 0), std::nullopt);
  // Has the same form as the leftover of the ended editor above, the project's name and six
  // digits. Only the lock held by running sets the two apart, so this one must stay.
  const QString runningTemporary = running.ownProjectPath() + ".777777";
  writeFile(runningTemporary, "{\"half");

  RecoveryStore starting(m_folder.path());
  const std::vector<RecoveryCopy> found = starting.claimOrphans();
  // Of the three ended editors only the second still has a project. The first left a temporary
  // file and a lock, the third a lone note; neither is offered, and their files are gone from the
  // list below.
  EXPECT_EQ(idsOf(found), QStringList{"20240101-000000-2-0"});
  // A copy without a note is still offered, with 0 for the values the note would have given.
  EXPECT_EQ(found.front().frameIndex, 0) << "no note";
  EXPECT_EQ(found.front().width, 0);
  QStringList expected{
      "20240101-000000-2-0.lock",
      "20240101-000000-2-0.mosalint.json",
      QFileInfo(running.ownProjectPath()).fileName().section('.', 0, 0) + ".lock",
      QFileInfo(running.ownProjectPath()).fileName(),
      QFileInfo(runningTemporary).fileName(),
      QFileInfo(running.ownProjectPath()).fileName().section('.', 0, 0) + ".note.json"};
  // The running editor's id is made when the test runs, so its place among the fixed names is not
  // known in advance.
  expected.sort();
  EXPECT_EQ(files(), expected);
}

TEST_F(RecoveryStoreTest, AClaimedCopyIsDeletedOrKeptAsideAndThenNotFoundAgain) {
  leaveEndedCopy("20240101-000000-1-0", project(2, 1, 1), R"({"frameIndex":0})");
  leaveEndedCopy("20240101-000000-2-0", project(2, 1, 2), R"({"frameIndex":0})");
  {
    RecoveryStore starting(m_folder.path());
    ASSERT_EQ(starting.claimOrphans().size(), 2u);
    // The two copies take different ways out: remove deletes the first with its note and lock,
    // while keepAside moves the second and its note into the unreadable folder and returns the new
    // path.
    starting.remove("20240101-000000-1-0");
    const std::optional<QString> kept = starting.keepAside("20240101-000000-2-0");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, path("unreadable/20240101-000000-2-0.mosalint.json"));
    EXPECT_EQ(contents(*kept), bytesOf(project(2, 1, 2)));
    EXPECT_TRUE(QFile::exists(path("unreadable/20240101-000000-2-0.note.json")));
  }
  // Checked after the block has ended and its store is destroyed, so no lock may remain for either
  // copy.
  EXPECT_TRUE(files().isEmpty()) << files().join(", ").toStdString();
  // The copy kept aside still exists, but a claim does not search the unreadable folder, so it is
  // not offered a second time.
  RecoveryStore later(m_folder.path());
  EXPECT_TRUE(later.claimOrphans().empty());
}

TEST_F(RecoveryStoreTest, OnlyFilesNamedAsTheStoreNamesThemAreTouched) {
  // Names near the store's that it never gives: no id of its form, or more after one of its
  // names than a temporary file has.
  const QStringList others{"x",
                           "foo.bar.mosalint.json",
                           "foo.lock",
                           "notes.txt",
                           "20240101-000000-1.mosalint.json",
                           "20240101-000000-1-0x.note.json",
                           "2024-01-01-000000-1-0.lock",
                           "20240101-000000-1-0.MOSALINT.JSON",
                           "20240101-000000-1-0.mosalint.json.bak",
                           "20240101-000000-1-0.mosalint.json.1234567",
                           "20240101-000000-1-0.lock.backup",
                           "20240101-000000-1-0.json",
                           "20240101-000000-2-0.note.json~"};
  for (const QString& name : others)
    writeFile(path(name), "someone else's");
  // An ended editor's copy, a temporary it left and its lock's; and what an editor left that
  // ended without a copy.
  leaveEndedCopy("20240101-000000-1-0", project(2, 1, 1), R"({"frameIndex":0})");
  // Temporary files of the note and the lock, with two and six digits at the end. Both are
  // removed, while the name with seven digits in the list above is left alone.
  writeFile(path("20240101-000000-1-0.note.json.77"), "{");
  writeFile(path("20240101-000000-1-0.lock.123456"), "");
  writeFile(path("20240101-000000-2-0.note.json"), "{}");

  {
    RecoveryStore starting(m_folder.path());
    EXPECT_EQ(idsOf(starting.claimOrphans()), QStringList{"20240101-000000-1-0"});
    // While the copy is claimed, its three files stay beside the foreign ones. The two temporaries
    // are gone, and so is the note of 2-0, which had no project.
    QStringList expected = others;
    expected << "20240101-000000-1-0.lock"
             << "20240101-000000-1-0.mosalint.json"
             << "20240101-000000-1-0.note.json";
    expected.sort();
    EXPECT_EQ(files(), expected);
    starting.remove("20240101-000000-1-0");
  }
  QStringList expected = others;
  expected.sort();
  EXPECT_EQ(files(), expected);
  // The names alone would not show a file that was emptied or rewritten, so the content is
  // compared too.
  for (const QString& name : others)
    EXPECT_EQ(contents(path(name)), "someone else's") << name.toStdString();
}

TEST_F(RecoveryStoreTest, ACopyKeptAsideUnderATakenNameGetsANumberAndIsNotOfferedAgain) {
  const QString id = "20240101-000000-1-0";
  ASSERT_TRUE(QDir().mkpath(path("unreadable")));
  // Refused before: a copy, and a note alone, under the names this one would take.
  writeFile(path("unreadable/" + id + ".mosalint.json"), "refused before");
  // Only a note has the number 2, yet that is enough to rule it out. The project and its note must
  // share one number, so a name counts as free only if neither file exists: the plain name is
  // taken by a project, (2) by a note, and (3) is the first that fits both.
  writeFile(path("unreadable/" + id + " (2).note.json"), "{}");
  leaveEndedCopy(id, project(2, 1, 2), R"({"frameIndex":0})");
  {
    RecoveryStore starting(m_folder.path());
    ASSERT_EQ(starting.claimOrphans().size(), 1u);
    const std::optional<QString> kept = starting.keepAside(id);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, path("unreadable/" + id + " (3).mosalint.json"));
    EXPECT_EQ(contents(*kept), bytesOf(project(2, 1, 2)));
    EXPECT_EQ(contents(path("unreadable/" + id + " (3).note.json")), R"({"frameIndex":0})");
  }
  // The files refused earlier must keep their content; moving a copy aside never replaces one.
  EXPECT_EQ(contents(path("unreadable/" + id + ".mosalint.json")), "refused before");
  EXPECT_EQ(contents(path("unreadable/" + id + " (2).note.json")), "{}");
  EXPECT_TRUE(files().isEmpty()) << files().join(", ").toStdString();
  RecoveryStore later(m_folder.path());
  EXPECT_TRUE(later.claimOrphans().empty());
}

TEST_F(RecoveryStoreTest, ALockThatNamesNoProcessHidesNoCopy) {
  // What a lock can hold after a power cut, a full disk or a stray write.
  const struct {
    const char* name;
    QByteArray lock;
    bool unreadable = false;
  } cases[] = {
      {"empty", ""},
      {"garbage", "not a lock at all"},
      {"binary", QByteArray("\0\x01\xff\n", 4)},
      {"no process id", "\nmosalint\nhost\n"},
      {"process id zero", "0\nmosalint\n\n"},
      {"negative process id", "-12\nmosalint\n\n"},
      // A lock this user cannot read (for root, who reads anything: garbage).
      {"unreadable", "?", true},
  };
  int editor = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new id for each case: the first gives 20240101-000000-1-0, the second 20240101-000000-2-0.
    const QString id = QStringLiteral("20240101-000000-%1-0").arg(++editor);
    writeFile(path(id + ".mosalint.json"), bytesOf(project(2, 1, 1)));
    writeFile(path(id + ".lock"), c.lock);
    if (c.unreadable) {
      ASSERT_TRUE(QFile::setPermissions(path(id + ".lock"), {}));
    }
    {
      RecoveryStore starting(m_folder.path());
      EXPECT_EQ(idsOf(starting.claimOrphans()), QStringList{id});
      RecoveryStore alsoStarting(m_folder.path());
      EXPECT_TRUE(alsoStarting.claimOrphans().empty()) << "the first to start holds it";
      starting.remove(id);
    }
    // Also keeps the cases apart: a lock left by one would still lie in the folder when the next
    // one runs.
    EXPECT_TRUE(files().isEmpty())
        << "discarded, lock and all: " << files().join(", ").toStdString();
  }
}

TEST_F(RecoveryStoreTest, ARunningEditorsCopyStaysHiddenWhateverItsLockHolds) {
  RecoveryStore running(m_folder.path());
  ASSERT_EQ(running.write(project(2, 1, 1), 0), std::nullopt);
  const QString id = QFileInfo(running.ownProjectPath()).fileName().section('.', 0, 0);
  // Emptied behind its back: its editor still holds the file.
  writeFile(path(id + ".lock"), "");
  RecoveryStore starting(m_folder.path());
  EXPECT_TRUE(starting.claimOrphans().empty());
  EXPECT_TRUE(QFile::exists(running.ownProjectPath()));
}

#ifdef __linux__
// A power cut right after a write keeps what reached the disk. Watched through the system calls
// of a test that writes an editor's first copy and then a second: the lock's content and name
// reach the disk before the first copy takes its name, and each copy's new name right after it
// takes it.
TEST(RecoveryStoreOnDisk, TheLockAndEachNewCopyReachTheDiskAtOnce) {
  // Empty when the program is not on the path; the test is then skipped, not failed.
  const QString strace = QStandardPaths::findExecutable("strace");
  if (strace.isEmpty()) GTEST_SKIP() << "needs strace (scripts/install-deps installs it)";
  QTemporaryDir scratch;
  const QString log = scratch.filePath("calls");
  QProcess traced;
  // Runs this same binary under strace with one test selected by its full name. -f follows its
  // threads and -y prints the path behind each descriptor, which the patterns below rely on. If
  // that test is renamed, or writes its project another number of times, this one has to change
  // with it.
  traced.start(strace, {"-f", "-y", "-qq", "-o", log, "-e",
                        "trace=open,openat,fsync,fdatasync,rename,renameat,renameat2",
                        QCoreApplication::applicationFilePath(),
                        "--gtest_filter=RecoveryStoreTest."
                        "AnEditorsCopyIsTheProjectAsSavedWithItsNoteAndOnlyItsOwn"});
  ASSERT_TRUE(traced.waitForFinished(60000));
  QFile calls(log);
  if (traced.exitCode() != 0 || !calls.open(QIODevice::ReadOnly))
    GTEST_SKIP() << "cannot trace here: " << traced.readAllStandardError().toStdString();

  // Each call of interest, in order: what it did and to which path.
  const QRegularExpression created(R"re(open(?:at)?\(.*O_CREAT.*= \d+<(.*\.lock)>$)re");
  const QRegularExpression synced(R"re(f(?:data)?sync\(\d+<(.*)>\) = 0$)re");
  // Takes the name the file was moved to. The temporary name has digits after .mosalint.json and
  // cannot match, and renames of notes are left out.
  const QRegularExpression renamed(R"re(rename(?:at2?)?\(.*"(.*\.mosalint\.json)".*\) = 0$)re");
  QStringList events;
  for (const QByteArray& line : calls.readAll().split('\n')) {
    const QString call = QString::fromUtf8(line);
    if (const auto m = created.match(call); m.hasMatch()) events << "lock " + m.captured(1);
    if (const auto m = synced.match(call); m.hasMatch()) events << "sync " + m.captured(1);
    if (const auto m = renamed.match(call); m.hasMatch()) events << "copy " + m.captured(1);
  }
  const qsizetype firstCopy = events.indexOf(QRegularExpression("copy .*"));
  ASSERT_GE(firstCopy, 0) << events.join("\n").toStdString();
  // Drops the five characters of "copy " and keeps the path.
  const QString copy = events[firstCopy].mid(5);
  const QString folder = QFileInfo(copy).path();
  const QString lock = folder + "/" + QFileInfo(copy).fileName().section('.', 0, 0) + ".lock";
  const QStringList beforeFirst = events.mid(0, firstCopy);
  const qsizetype lockMade = beforeFirst.indexOf("lock " + lock);
  // Searched from the lock's creation onwards, and the folder's sync from there, so the order has
  // to be: lock made, lock synced, folder synced, copy renamed. Syncing a file does not save its
  // name on Linux; that takes a sync of the folder.
  const qsizetype lockSynced = beforeFirst.indexOf("sync " + lock, lockMade);
  ASSERT_GE(lockMade, 0) << events.join("\n").toStdString();
  EXPECT_GT(lockSynced, lockMade) << events.join("\n").toStdString();
  EXPECT_GT(beforeFirst.indexOf("sync " + folder, lockSynced), lockSynced)
      << events.join("\n").toStdString();
  int copies = 0;
  for (qsizetype i = 0; i < events.size(); ++i) {
    if (events[i] != "copy " + copy) continue;
    ++copies;
    // The very next event has to be the folder's sync. If anything else that is watched came
    // between, a power cut there could lose the new name.
    EXPECT_TRUE(i + 1 < events.size() && events[i + 1] == "sync " + folder)
        << "copy " << copies << ":\n"
        << events.join("\n").toStdString();
  }
  // One for each of the two projects the traced test writes.
  EXPECT_EQ(copies, 2);
}
#endif

TEST_F(RecoveryStoreTest, AnAdoptedCopyIsTheEditorsOwnAndItsNextWriteReplacesIt) {
  leaveEndedCopy("20240101-000000-1-0", project(2, 1, 1), R"({"frameIndex":0})");
  RecoveryStore editor(m_folder.path());
  // Gives the editor a copy of its own first, so that adopt has something to replace.
  ASSERT_EQ(editor.write(project(7, 1, 9), 0), std::nullopt);
  const QString previous = editor.ownProjectPath();
  const std::vector<RecoveryCopy> found = editor.claimOrphans();
  ASSERT_EQ(found.size(), 1u);
  editor.adopt(found.front());
  EXPECT_FALSE(QFile::exists(previous)) << "the work it held was replaced";
  EXPECT_TRUE(editor.hasOwnCopy());
  EXPECT_EQ(editor.ownProjectPath(), found.front().projectPath);
  ASSERT_EQ(editor.write(project(3, 2, 5), 1), std::nullopt);
  EXPECT_EQ(contents(found.front().projectPath), bytesOf(project(3, 2, 5)));
  // Three files in all: the lock and the note of the editor's earlier copy have gone along with
  // its project, and the next write added no new id.
  EXPECT_EQ(files(), (QStringList{"20240101-000000-1-0.lock", "20240101-000000-1-0.mosalint.json",
                                  "20240101-000000-1-0.note.json"}));
  RecoveryStore other(m_folder.path());
  EXPECT_TRUE(other.claimOrphans().empty()) << "held by the editor that adopted it";
}

TEST_F(RecoveryStoreTest, AStoppedOrFailedWriteLeavesThePreviousCopy) {
  RecoveryStore editor(m_folder.path());
  ASSERT_EQ(editor.write(project(2, 1, 1), 0), std::nullopt);
  // Set before the write starts, so the write has to notice it and report an error instead of
  // replacing the copy.
  const std::atomic<bool> stop{true};
  EXPECT_TRUE(editor.write(project(2, 1, 2), 0, &stop).has_value());
  EXPECT_EQ(contents(editor.ownProjectPath()), bytesOf(project(2, 1, 1)));
  // Still the lock, the project and the note; the stopped write left no temporary file behind.
  EXPECT_EQ(files().size(), 3u) << files().join(", ").toStdString();

  // A file where the folder should be.
  writeFile(path("blocked"), "x");
  RecoveryStore blocked(path("blocked"));
  EXPECT_TRUE(blocked.write(project(2, 1, 1), 0).has_value());
  EXPECT_FALSE(blocked.hasOwnCopy());
  EXPECT_TRUE(blocked.writeFrameIndex(0).has_value()) << "no copy to note it in";
}

TEST_F(RecoveryStoreTest, CopiesAreFoundNewestFirstAndABadNoteCountsAsNone) {
  leaveEndedCopy("20240101-000000-1-0", project(2, 1, 1), "not json");
  // Valid JSON with unusable values: the negative index and the width that is text both have to
  // come back as 0.
  leaveEndedCopy("20240101-000000-2-0", project(2, 1, 1), R"({"frameIndex":-4,"width":"x"})");
  leaveEndedCopy("20240101-000000-3-0", project(2, 1, 1), R"({"frameIndex":2})");
  const QDateTime now = QDateTime::currentDateTime();
  // Seconds before now, in the order of the ids. The second copy is the newest (10), then the
  // first (60), then the third (300), so sorting by id or by order of creation would fail.
  const int ages[] = {60, 10, 300};
  for (int i = 0; i < 3; ++i) {
    QFile file(path(QStringLiteral("20240101-000000-%1-0.mosalint.json").arg(i + 1)));
    // setFileTime needs an open file, and ReadWrite opens it without cutting off its content.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(now.addSecs(-ages[i]), QFileDevice::FileModificationTime));
  }
  RecoveryStore starting(m_folder.path());
  const std::vector<RecoveryCopy> found = starting.claimOrphans();
  EXPECT_EQ(idsOf(found),
            (QStringList{"20240101-000000-2-0", "20240101-000000-1-0", "20240101-000000-3-0"}));
  for (const RecoveryCopy& copy : found) {
    SCOPED_TRACE(copy.id.toStdString());
    // Index 2 is passed on as noted although the project has a single frame, so the claim does not
    // check the note against the project.
    EXPECT_EQ(copy.frameIndex, copy.id == "20240101-000000-3-0" ? 2 : 0);
    EXPECT_EQ(copy.width, 0);
  }
}

}  // namespace
}  // namespace mosalint
