// Crash recovery on a shown editor: the copy of the unsaved work on disk, written when the
// interval ends (driven by its timer's own event) and gone with the work's end, and the offer at
// start of the copies that editors which ended without closing normally left.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <thread>

#include "sample_scene.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "../../interchange/ended_editor_lock.h"
#include "app/dialogs/import_image_dialog.h"
#include "app/dialogs/new_canvas_dialog.h"
#include "app/dialogs/recover_dialog.h"
#include "app/panels/top_bar.h"
#include "app/screens/home_screen.h"
#include "app/screens/recovery_keeper.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/result_dialog.h"
#include "app/widgets/snack_bar.h"
#include "core/project/project.h"
#include "core/project/project_colors.h"
#include "core/project/project_io.h"
#include "interchange/native_path.h"
#include "interchange/recovery_store.h"
#include "support/document_checks.h"
#include "support/file_helpers.h"
#include "support/kit_testing.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"

namespace mosalint {
namespace {

using testing::clickOn;

using testing::writeFile;

using testing::settle;

constexpr std::uint32_t kInk = testing::kSampleInk;
// The time that editors from makeEditor take as now. The offered times are worded relative to it,
// so a copy written at kNow reads "Today, 3:04 PM" whatever day the tests run.
const QDateTime kNow(QDate(2025, 1, 2), QTime(15, 4, 5));

// One shown editor and a scratch folder for its copies, with helpers that act as the user would
// and others that plant the copies of ended editors. Members are destroyed in reverse order, so
// the editor goes before m_folder deletes the directory under it. A test that resets m_screen must
// not use the helpers that reach through it until it has made another editor.
class RecoveryTest : public ::testing::Test {
 protected:
  RecoveryTest() { m_screen = makeEditor(); }

  // An editor that keeps its copies in the scratch folder, shown.
  std::unique_ptr<HomeScreen> makeEditor() {
    // Editors made by one test share m_dialogs, so an answer given there reaches whichever of them
    // asked for a file.
    AppServices services{m_dialogs, std::make_shared<ScriptedAppInfo>(),
                         std::make_shared<ScriptedUrlOpener>()};
    services.recoveryFolder = recoveryFolder();
    auto screen = std::make_unique<HomeScreen>(testing::testTheme(), services);
    screen->recovery().setClock([] { return kNow; });
    testing::showActive(*screen, QSize(1280, 720));
    return screen;
  }

  QString recoveryFolder() const { return m_folder.filePath("recovery"); }
  QString path(const QString& name) const { return m_folder.filePath(name); }
  QStringList recoveryFiles() const {
    return QDir(recoveryFolder()).entryList(QDir::Files, QDir::Name);
  }
  HomeScreen& screen() { return *m_screen; }
  const HomeScreenState& state() const { return m_screen->state(); }
  RecoveryKeeper& keeper() { return *m_screen->recovery().keeper(); }
  // The path is asked of the store each time because it can change: after a recovery it is the
  // path of the recovered copy. Tests that need it after m_screen is reset keep it in a variable
  // first.
  QString ownCopy() const { return m_screen->recovery().store()->ownProjectPath(); }
  // A hidden bar counts as no message, so an earlier text left in it cannot be taken for a new
  // one.
  QString snack() { return screen().snackBar()->isShowing() ? screen().snackBar()->text() : ""; }

  // A click on a cell of the canvas, as the mouse gives it.
  void tapCell(int col, int row) {
    // Goes from cell to canvas point to viewport point. The half cell aims at the middle: column 1
    // lies at borderWidth + 1.5 * cellSize. The view's transform then applies the current zoom and
    // pan, so the same cell is hit however the canvas is placed.
    const CanvasMetrics& m = screen().canvasMetrics();
    const QPointF canvasPoint(m.borderWidth + (col + 0.5) * m.cellSize,
                              m.borderWidth + (row + 0.5) * m.cellSize);
    const QPointF at = state().view().transform().value().map(canvasPoint);
    testing::press(screen().canvasViewport(), at);
    testing::release(screen().canvasViewport(), at);
    settle();
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    testing::typeKey(m_screen.get(), key, modifiers);
  }

  // Ends the interval through its timer's own event and waits for the copy to be written.
  void endInterval() {
    // Sending the timer's event spares the test the thirty seconds, but the write it starts may
    // still be running afterwards, hence the wait on isWriting. The ASSERT macros return from the
    // function they stand in, which is why the helpers that use them return void.
    testing::endTimer(keeper().timer());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keeper().isWriting(); }, 20000));
    settle();
  }
  void waitForFiles() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen().file().isBusy(); }, 10000));
    settle();
  }

  // Finds the first child widget that is both a T and open. Dialogs that were closed but still
  // exist as children are passed over, so a test that answers one dialog and asks again gets the
  // one that followed it, or null when none did.
  template <typename T = ModalDialog>
  T* openDialog() const {
    for (QWidget* child : m_screen->findChildren<QWidget*>()) {
      auto* dialog = dynamic_cast<T*>(child);
      if (dialog && dialog->isOpen()) return dialog;
    }
    return nullptr;
  }
  static QAbstractButton* button(ModalDialog* dialog, const QString& label) {
    for (auto* b : dialog->surface()->findChildren<QAbstractButton*>()) {
      if (b->text() == label) return b;
    }
    return nullptr;
  }
  // A missing label gives an empty string, so the comparison in the test fails with a readable
  // message instead of following a null pointer.
  static QString text(ModalDialog* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(name);
    return label ? label->text() : QString();
  }

  // The copy an editor that was killed left: project, note and its lock, written at kNow.
  void leaveEndedCopy(const QString& id, const QByteArray& project, int frameIndex,
                      QDateTime written = kNow) {
    QDir().mkpath(recoveryFolder());
    const QString base = recoveryFolder() + "/" + id;
    writeFile(base + ".mosalint.json", project);
    // The size and frame count are fixed to those of the sample scene, so project should hold a 3
    // by 2 scene of two frames; only the frame index varies between tests.
    writeFile(base + ".note.json",
              QStringLiteral(R"({"frameIndex":%1,"width":3,"height":2,"frameCount":2})")
                  .arg(frameIndex)
                  .toUtf8());
    testing::leaveLockOfEndedEditor(base + ".lock");
    // The time is set last, because writing the contents would set it anew, and through ReadWrite,
    // because opening with WriteOnly would empty the file. The offer shows this time and sorts by
    // it, not by the time in the id.
    QFile file(base + ".mosalint.json");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
  }
  static QByteArray sampleProjectBytes() {
    const std::vector<std::uint8_t> bytes = projectToBytes(testing::sampleScene().project());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
  }

  // Offers the copies found and notes the answer's end.
  void offer() {
    // Cleared first, so that afterwards an empty value means the offer is still waiting for an
    // answer, while false or true is the result of this offer and not of an earlier one.
    m_offerEnded.reset();
    screen().recovery().offerAtStart([this](bool recovered) { m_offerEnded = recovered; });
    settle();
  }
  // Offers the copies found and recovers the first, cut short to 200 bytes: its load error,
  // returned, names where it was kept.
  ModalDialog* recoverCutShort(const QString& kept) {
    offer();
    clickOn(button(openDialog(), "Recover"));
    waitForFiles();
    ModalDialog* error = openDialog();
    EXPECT_NE(error, nullptr);
    // An ASSERT cannot stand in a function that returns a value, so the failure is recorded above
    // and null is returned. The callers assert on the result before they use it.
    if (error == nullptr) return nullptr;
    EXPECT_EQ(error->objectName(), "loadErrorDialog");
    EXPECT_EQ(text(error, "loadErrorFile"), "File: " + QDir::toNativeSeparators(kept));
    EXPECT_TRUE(text(error, "loadErrorMessage").startsWith("Invalid JSON format: "));
    EXPECT_EQ(QFile(kept).size(), 200) << "kept as it was";
    return error;
  }

  std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
  QTemporaryDir m_folder;
  std::unique_ptr<HomeScreen> m_screen;
  // Empty until an offer has ended, then true if a copy was recovered and false if none was. It is
  // written by the callback that offer passes in.
  std::optional<bool> m_offerEnded;
};

TEST_F(RecoveryTest, AChangeIsCopiedWhenTheIntervalEndsAndTheCopyReadsBackToTheSameWork) {
  EXPECT_EQ(keeper().timer().interval(), RecoveryKeeper::intervalMs());
  EXPECT_EQ(RecoveryKeeper::intervalMs(), 30000);
  screen().replaceDocument(testing::sampleScene().recent({}).document());
  screen().rebuild();
  settle();
  EXPECT_FALSE(keeper().timer().isActive()) << "nothing unsaved, nothing to copy";

  tapCell(1, 0);
  ASSERT_TRUE(state().document().hasUnsavedChanges());
  ASSERT_TRUE(keeper().timer().isActive()) << "the change starts the interval";
  // Moves to the second frame before the copy is written, so the note records frame index 1, which
  // the store at the end of this test reads back.
  key(Qt::Key_Right);
  ASSERT_EQ(state().document().frameIndex(), 1);
  EXPECT_FALSE(QFile::exists(ownCopy())) << "not before the interval ends";
  endInterval();
  ASSERT_TRUE(QFile::exists(ownCopy()));
  EXPECT_FALSE(keeper().timer().isActive()) << "up to date: nothing more to write";

  // Compares a copy read from disk with the document as it is at the time of the call, so it
  // serves again after the second write. It reads cel 0 only, which is enough for the sample
  // scene's single layer.
  const auto compare = [&](const Project& copy) {
    const AnimationData& document = state().document().animation();
    EXPECT_EQ(copy.width(), 3);
    EXPECT_EQ(copy.height(), 2);
    EXPECT_EQ(copy.frameRate(), 12);
    ASSERT_EQ(copy.frames().size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(copy.frames()[static_cast<std::size_t>(i)].name(), document.frame(i).name());
      EXPECT_EQ(copy.frames()[static_cast<std::size_t>(i)].pixels(),
                document.frame(i).cel(0)->pixels());
    }
    const ProjectColors colors = ProjectColors::fromProject(copy);
    EXPECT_EQ(colors.palette, state().document().colors().palette());
    EXPECT_EQ(colors.recentColors, state().document().colors().recent());
    EXPECT_EQ(colors.checkerColor1, 0xFF202020u);
    EXPECT_EQ(colors.checkerColor2, 0xFF404040u);
  };
  compare(projectFromFile(toNativePath(ownCopy())));
  EXPECT_EQ(state().document().animation().frame(0).cel(0)->getPixel(1, 0), 0xFF000000u)
      << "the tap painted";

  // A later change is in the next copy, and the frame being edited in its note.
  tapCell(2, 0);
  ASSERT_TRUE(keeper().timer().isActive());
  endInterval();
  compare(projectFromFile(toNativePath(ownCopy())));
  // Cells are stored row by row, so index 2 is column 2 of row 0, the cell tapped last. It is
  // looked for in the second frame because that one was selected when the tap came.
  EXPECT_EQ(projectFromFile(toNativePath(ownCopy())).frames()[1].pixels()[2], 0xFF000000u);

  // The editor ends without the unsaved-changes check (the work was not discarded): the copy
  // stays, and the next editor finds it with the frame that was being edited.
  const QString copy = ownCopy();
  // Destroying the screen without requestLeave stands for an editor that ended with its work
  // unsaved. It also gives up the lock, without which the next store could not claim the copy.
  m_screen.reset();
  EXPECT_TRUE(QFile::exists(copy));
  RecoveryStore next(recoveryFolder());
  const std::vector<RecoveryCopy> found = next.claimOrphans();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().projectPath, copy);
  EXPECT_EQ(found.front().frameIndex, 1);
  EXPECT_EQ(found.front().frameCount, 2);
}

TEST_F(RecoveryTest, CellsLiftedAndFloatingAreInTheCopyWhereTheyLie) {
  screen().replaceDocument(testing::sampleScene().recent({}).document());
  screen().rebuild();
  settle();
  tapCell(1, 0);
  ASSERT_EQ(state().document().animation().frame(0).cel(0)->getPixel(1, 0), 0xFF000000u);
  key(Qt::Key_S);
  tapCell(1, 0);
  // The piece moves from column 1 to column 2. The document's own cel then holds 0 at column 1 and
  // the ink lives in the floating piece, so a copy made from the cels alone would lose it.
  key(Qt::Key_Right);  // lifts the cell and floats it one cell on
  ASSERT_NE(state().document().floatingPiece(), nullptr);
  ASSERT_EQ(state().document().animation().frame(0).cel(0)->getPixel(1, 0), 0u) << "lifted";
  endInterval();
  ASSERT_TRUE(QFile::exists(ownCopy()));
  const Project copy = projectFromFile(toNativePath(ownCopy()));
  // In a grid three cells wide, row 0 occupies indexes 0 to 2: the lifted cell left index 1 empty
  // and floats over index 2.
  const std::vector<std::uint32_t>& cells = copy.frames()[0].pixels();
  EXPECT_EQ(cells[2], 0xFF000000u) << "the floating cell, where it lies";
  EXPECT_EQ(cells[1], 0u);
  EXPECT_EQ(copy.frames()[1].pixels(), state().document().animation().frame(1).cel(0)->pixels());
  EXPECT_NE(state().document().floatingPiece(), nullptr) << "the copy leaves the piece floating";
}

TEST_F(RecoveryTest, SelectingAnotherFrameRewritesOnlyTheNote) {
  key(Qt::Key_Right);  // one frame only: nothing happens
  tapCell(0, 0);
  screen().frames().addFrame();
  settle();
  endInterval();
  const QByteArray project = [&] {
    QFile file(ownCopy());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }();
  // Only the selected frame changes here. That is enough to start the interval, since the note
  // would otherwise still name the frame that was added last.
  key(Qt::Key_Left);
  ASSERT_EQ(state().document().frameIndex(), 0);
  ASSERT_TRUE(keeper().timer().isActive());
  ASSERT_TRUE(QFile::remove(ownCopy()));  // would come back with a full write
  endInterval();
  EXPECT_FALSE(QFile::exists(ownCopy()));
  // The id is the part of the file name before its first dot: "20250102-150000-1-0.mosalint.json"
  // gives "20250102-150000-1-0". The project, note and lock of one copy share it.
  const QString copyId = QFileInfo(ownCopy()).fileName().section('.', 0, 0);
  // Puts the project back beside the rewritten note, so that the next store finds a whole copy and
  // can report the frame index from that note.
  writeFile(ownCopy(), project);
  m_screen.reset();
  RecoveryStore next(recoveryFolder());
  const std::vector<RecoveryCopy> found = next.claimOrphans();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().id, copyId);
  EXPECT_EQ(found.front().frameIndex, 0);
}

TEST_F(RecoveryTest, TheCopyGoesWhenTheWorkIsSavedOrThrownAway) {
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(0xFFCC8844);
  ASSERT_TRUE(picture.save(path("picture.png")));
  // One way for unsaved work to end: endWork has to bring it about completely, including the
  // answers to the dialogs on the way, because the copy is checked as soon as it returns.
  struct Case {
    const char* name;
    std::function<void()> endWork;
  };
  // The order matters: the save case writes sprite.json, which the load case opens later. The name
  // given to the save has no extension, so the load also depends on the save adding ".json".
  const Case cases[] = {
      {"save",
       [&] {
         key(Qt::Key_S, Qt::ControlModifier);
         m_dialogs->answer(path("sprite"));
         waitForFiles();
         EXPECT_EQ(snack(), "Project saved!");
       }},
      {"new canvas",
       [&] {
         key(Qt::Key_N, Qt::ControlModifier);
         auto* dialog = openDialog<NewCanvasDialog>();
         ASSERT_NE(dialog, nullptr);
         clickOn(button(dialog, "Create"));
         // The tap before each case left unsaved work, so creating the canvas first asks whether
         // to throw it away. The copy may go only after that answer, as in the load and import
         // cases.
         clickOn(button(openDialog(), "Discard"));
       }},
      {"load",
       [&] {
         key(Qt::Key_O, Qt::ControlModifier);
         m_dialogs->answer(path("sprite.json"));
         waitForFiles();
         clickOn(button(openDialog(), "Discard"));
         EXPECT_EQ(snack(), "Loaded: sprite.json");
       }},
      {"import",
       [&] {
         clickOn(screen().topBar()->button(CommandId::ImportImage));
         m_dialogs->answer(path("picture.png"));
         // The import dialog appears only some time after the file is chosen, so the test waits
         // for the dialog itself before looking for its button.
         ASSERT_TRUE(
             QTest::qWaitFor([&] { return openDialog<ImportImageDialog>() != nullptr; }, 5000));
         auto* dialog = openDialog<ImportImageDialog>();
         settle();
         clickOn(button(dialog, "Import"));
         ASSERT_TRUE(QTest::qWaitFor([&] { return !screen().file().isBusy(); }, 10000));
         settle();
         clickOn(button(openDialog(), "Discard"));
       }},
      {"discard when leaving",
       [&] {
         bool left = false;
         screen().requestLeave([&left] { left = true; });
         settle();
         auto* dialog = openDialog();
         ASSERT_NE(dialog, nullptr);
         clickOn(button(dialog, "Discard"));
         EXPECT_TRUE(left);
       }},
  };
  // The cases run one after another in the same editor. Each first makes a change and has its copy
  // written, and the assertion on the file makes sure there is something to remove, so a missing
  // copy afterwards is the doing of endWork.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tapCell(0, 0);
    endInterval();
    ASSERT_TRUE(QFile::exists(ownCopy()));
    c.endWork();
    EXPECT_FALSE(QFile::exists(ownCopy()));
    EXPECT_FALSE(keeper().timer().isActive());
    settle();
    EXPECT_FALSE(keeper().timer().isActive()) << "nothing is written until the next change";
  }

  // A save the user cancels keeps the copy.
  tapCell(0, 0);
  endInterval();
  key(Qt::Key_S, Qt::ControlModifier);
  // An empty answer stands for a file dialog that was closed without a choice. Nothing was saved,
  // so the copy is still the only record of the work on disk.
  m_dialogs->answer(std::nullopt);
  settle();
  EXPECT_TRUE(QFile::exists(ownCopy()));

  // An editor that ends after its work was thrown away leaves nothing behind, not even its lock.
  screen().requestLeave([] {});
  settle();
  clickOn(button(openDialog(), "Discard"));
  m_screen.reset();
  EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(", ").toStdString();
}

TEST_F(RecoveryTest, AFailedWriteIsToldOnceASessionAndTriedAgainAnIntervalLater) {
  // A file where the folder should be.
  writeFile(recoveryFolder(), "in the way");
  tapCell(0, 0);
  endInterval();
  EXPECT_EQ(snack(), "Unsaved work cannot be kept for recovery: Cannot make the folder \"" +
                         recoveryFolder() + "\"");
  EXPECT_EQ(openDialog(), nullptr);
  EXPECT_TRUE(keeper().timer().isActive()) << "tried again at the next interval";
  // Takes the first message away, so that the empty snack after the second failure shows that no
  // new one came, not that the old one is still up.
  testing::endTimer(screen().snackBar()->timer());
  settle();
  endInterval();
  EXPECT_EQ(snack(), "") << "told once";
  EXPECT_TRUE(keeper().timer().isActive());

  ASSERT_TRUE(QFile::remove(recoveryFolder()));
  endInterval();
  EXPECT_TRUE(QFile::exists(ownCopy()));
  EXPECT_FALSE(keeper().timer().isActive());

  // Failing again later, for another reason: still told only once a session.
  ASSERT_TRUE(QFile::remove(ownCopy()));
  // A directory in the place of the project file makes the write fail again although the recovery
  // folder itself is now fine.
  ASSERT_TRUE(QDir().mkpath(ownCopy()));
  tapCell(1, 0);
  endInterval();
  EXPECT_EQ(snack(), "");
  // With the message held back, the snack looks the same after a success and a failure. The
  // running timer tells them apart: after a success it is stopped.
  EXPECT_TRUE(keeper().timer().isActive()) << "it did fail";
}

TEST_F(RecoveryTest, ACopyBesideAnEmptyOrGarbageLockIsOfferedAndOtherFilesStay) {
  // The lock an editor left cut to nothing by a power cut, and one overwritten with garbage;
  // beside them files the editor never wrote.
  leaveEndedCopy("20250102-140000-1-0", sampleProjectBytes(), 0, kNow.addSecs(-60));
  leaveEndedCopy("20250102-150000-2-0", sampleProjectBytes(), 0, kNow);
  // Replaces the lock that leaveEndedCopy made. Neither an empty lock nor a garbled one names a
  // running editor, so both copies have to count as left behind.
  writeFile(recoveryFolder() + "/20250102-140000-1-0.lock", "");
  writeFile(recoveryFolder() + "/20250102-150000-2-0.lock", "\x7f garbage");
  // Listed in name order, as recoveryFiles returns them, so the comparison at the end can be made
  // directly. The first even ends like a project copy, but the part before that is not an id of
  // the editor's form.
  const QStringList others{"foo.bar.mosalint.json", "x"};
  for (const QString& name : others)
    writeFile(recoveryFolder() + "/" + name, "mine");

  offer();
  auto* dialog = openDialog<ResultDialog<RecoverChoice>>();
  ASSERT_NE(dialog, nullptr) << "the copy beside the garbage lock is offered";
  EXPECT_EQ(text(dialog, "recoveryTime"), "Today, 3:04 PM");
  clickOn(button(dialog, "Discard"));
  dialog = openDialog<ResultDialog<RecoverChoice>>();
  ASSERT_NE(dialog, nullptr) << "and the one beside the empty lock";
  // One minute before kNow is 15:03:05, so this is the older copy: the newer one, of 3:04 PM, was
  // offered first.
  EXPECT_EQ(text(dialog, "recoveryTime"), "Today, 3:03 PM");
  clickOn(button(dialog, "Discard"));
  EXPECT_EQ(m_offerEnded, false);
  EXPECT_EQ(recoveryFiles(), others) << "discarded, locks and all; the other files stay";
}

TEST_F(RecoveryTest, ARefusedCopyWhoseNameIsTakenIsKeptAsideUnderANumberAndNotOfferedAgain) {
  ASSERT_TRUE(QDir().mkpath(recoveryFolder() + "/unreadable"));
  // Takes the name that the refused copy would get, so it has to be kept as "20250102-150000-2-0
  // (2).mosalint.json" and the earlier file is not overwritten.
  writeFile(recoveryFolder() + "/unreadable/20250102-150000-2-0.mosalint.json", "refused before");
  leaveEndedCopy("20250102-150000-2-0", sampleProjectBytes().left(200), 0, kNow);
  ModalDialog* error =
      recoverCutShort(recoveryFolder() + "/unreadable/20250102-150000-2-0 (2).mosalint.json");
  ASSERT_NE(error, nullptr);
  clickOn(button(error, "OK"));
  EXPECT_EQ(m_offerEnded, false);

  // The next start offers nothing.
  offer();
  EXPECT_EQ(m_offerEnded, false);
  EXPECT_EQ(openDialog(), nullptr);
  // recoveryFiles lists plain files of the folder itself, so the copies kept in the unreadable
  // subfolder do not count here. What must be gone is the project, the note and the lock.
  EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(", ").toStdString();
}

TEST_F(RecoveryTest, RecoverRestoresTheWorkOfAnEditorThatWasKilled) {
  // 3600 seconds before 15:04:05 is 14:04:05, shown as 2:04 PM. The frame index 1 differs from the
  // 0 a document opens with otherwise, so the check below proves that the note was used.
  leaveEndedCopy("20250102-150000-1-0", sampleProjectBytes(), 1, kNow.addSecs(-3600));
  offer();
  auto* dialog = openDialog<ResultDialog<RecoverChoice>>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(dialog, "dialogTitle"), "Recover unsaved work?");
  EXPECT_EQ(text(dialog, "recoveryTime"), "Today, 2:04 PM");
  EXPECT_EQ(text(dialog, "recoverySize"),
            QStringLiteral("3 \u00D7 2 \u00B7 2 frames \u00B7 %1 bytes")
                .arg(sampleProjectBytes().size()));
  EXPECT_FALSE(m_offerEnded.has_value());
  clickOn(button(dialog, "Recover"));
  waitForFiles();

  EXPECT_EQ(m_offerEnded, true);
  EXPECT_EQ(snack(), "Recovered unsaved work");
  testing::expectSampleScene(state());
  EXPECT_EQ(state().document().frameIndex(), 1) << "the frame that was being edited";
  EXPECT_TRUE(state().document().hasUnsavedChanges()) << "the user never saved it";
  // The recovered work starts a history of its own, so undo cannot lead back to the blank document
  // it replaced.
  EXPECT_FALSE(state().document().history().canUndo());
  // Compares addresses, not contents: the canvas must draw the very grid the document holds, or
  // later edits would not appear on it.
  EXPECT_EQ(screen().canvas()->input().pixelData.get(),
            state().document().animation().frame(1).cel(0));

  // It is this editor's copy now: up to date, and replaced by the next write.
  EXPECT_EQ(ownCopy(), recoveryFolder() + "/20250102-150000-1-0.mosalint.json");
  EXPECT_FALSE(keeper().timer().isActive());
  tapCell(0, 0);
  endInterval();
  // The whole listing is compared to show that the next write reused the three files of the
  // recovered copy and did not start a second set under a new id.
  EXPECT_EQ(recoveryFiles(),
            (QStringList{"20250102-150000-1-0.lock", "20250102-150000-1-0.mosalint.json",
                         "20250102-150000-1-0.note.json"}));
  EXPECT_EQ(projectFromFile(toNativePath(ownCopy())).frames()[1].pixels()[0], 0xFF000000u);
}

// The sample scene's size and frames on three layers: "Ink" (half opaque, locked) over the
// scene's cells, and "Paper" hidden above, empty in the second frame.
Document layeredScene() {
  const AnimationData scene = testing::sampleScene().animation();
  std::vector<AnimationFrame> frames;
  for (int i = 0; i < scene.frameCount(); ++i) {
    // The cels are listed from the bottom layer up, in the order of the layers below. The null in
    // the second frame stands for an empty cel, a case the copy has to keep as well.
    std::vector<std::shared_ptr<PixelData>> cels{
        std::make_shared<PixelData>(scene.frame(i).cel(0)->clone()),
        std::make_shared<PixelData>(3, 2, std::vector<std::uint32_t>(6, 0xFF00FF00u)),
        i == 0 ? std::make_shared<PixelData>(3, 2, std::vector<std::uint32_t>(6, kInk)) : nullptr};
    frames.emplace_back(scene.frame(i).name(), std::move(cels));
  }
  std::vector<Layer> layers;
  layers.emplace_back("Layer 1");
  layers.emplace_back("Ink", true, 0.5, true);
  layers.emplace_back("Paper", false);
  return Document(AnimationData(3, 2, scene.frameRate(), std::move(frames), std::move(layers)),
                  testing::sampleScene().document().colors());
}

TEST_F(RecoveryTest, ACopyOfLayeredWorkKeepsEveryLayerAndRecoversIt) {
  screen().replaceDocument(layeredScene());
  settle();
  // Selects the plain bottom layer for the tap, since the layer named "Ink" is locked and the one
  // named "Paper" is hidden.
  screen().layers().selectLayer(0);
  ASSERT_EQ(state().document().layerIndex(), 0);
  tapCell(1, 0);
  ASSERT_TRUE(state().document().hasUnsavedChanges());
  endInterval();
  ASSERT_TRUE(QFile::exists(ownCopy()));
  const Document copy = Document::fromProject(projectFromFile(toNativePath(ownCopy())));
  testing::expectSameFrames(copy.animation(), state().document().animation());
  const QByteArray bytes = testing::contents(ownCopy());
  EXPECT_TRUE(bytes.contains("\"layerStack\"")) << "written as version 3";

  // Recovered in the next editor, the layers come back as they were.
  m_screen.reset();
  // Clears away what the first editor left. The only copy on offer is then the one planted below,
  // with a known id and the lock of an ended editor.
  for (const QString& name : QDir(recoveryFolder()).entryList(QDir::Files))
    QFile::remove(recoveryFolder() + "/" + name);
  // The editor may be made before the copy is planted, because the folder is searched when the
  // offer is made and not when the screen is built.
  m_screen = makeEditor();
  leaveEndedCopy("20250102-150000-1-0", bytes, 0, kNow.addSecs(-60));
  offer();
  clickOn(button(openDialog(), "Recover"));
  waitForFiles();
  EXPECT_EQ(snack(), "Recovered unsaved work");
  testing::expectSameFrames(state().document().animation(), copy.animation());
  EXPECT_EQ(state().document().animation().frame(0).cel(0)->getPixel(1, 0), 0xFF000000u);
}

TEST_F(RecoveryTest, DiscardDeletesACopyAndOffersTheNextAndClosingTheDialogKeepsThemAll) {
  leaveEndedCopy("20241230-100000-1-0", sampleProjectBytes(), 0, kNow.addDays(-3));
  // The id says 23:30 but the file time is 15:04:05 one day before kNow. The text "Yesterday, 3:04
  // PM" therefore shows that the time offered comes from the file.
  leaveEndedCopy("20250101-233000-2-0", sampleProjectBytes(), 0, kNow.addDays(-1));
  offer();
  auto* dialog = openDialog<ResultDialog<RecoverChoice>>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(dialog, "recoveryTime"), "Yesterday, 3:04 PM") << "newest first";
  clickOn(button(dialog, "Discard"));
  EXPECT_FALSE(QFile::exists(recoveryFolder() + "/20250101-233000-2-0.mosalint.json"));

  dialog = openDialog<ResultDialog<RecoverChoice>>();
  ASSERT_NE(dialog, nullptr) << "the next copy is offered";
  EXPECT_EQ(text(dialog, "recoveryTime"), "Dec 30, 2024, 3:04 PM");
  // Escape closes the dialog without choosing. Unlike Discard it ends the whole offer, with false,
  // and leaves the remaining copy on disk.
  QTest::keyClick(screen().windowHandle(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(m_offerEnded, false);
  EXPECT_EQ(openDialog(), nullptr);
  EXPECT_FALSE(state().document().hasUnsavedChanges()) << "the blank document stays";
  EXPECT_TRUE(QFile::exists(recoveryFolder() + "/20241230-100000-1-0.mosalint.json"));

  // Kept for the next start, and offered there again.
  offer();
  dialog = openDialog<ResultDialog<RecoverChoice>>();
  ASSERT_NE(dialog, nullptr);
  clickOn(button(dialog, "Discard"));
  EXPECT_EQ(m_offerEnded, false);
  EXPECT_EQ(openDialog(), nullptr);
  EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(", ").toStdString();
}

TEST_F(RecoveryTest, ACopyThatDoesNotReadShowsItsErrorAndIsKeptAside) {
  leaveEndedCopy("20250102-140000-1-0", sampleProjectBytes(), 0, kNow.addSecs(-60));
  // Cut short, as a disk that filled up might leave it.
  leaveEndedCopy("20250102-150000-2-0", sampleProjectBytes().left(200), 0, kNow);
  ModalDialog* error =
      recoverCutShort(recoveryFolder() + "/unreadable/20250102-150000-2-0.mosalint.json");
  ASSERT_NE(error, nullptr);
  EXPECT_FALSE(QFile::exists(recoveryFolder() + "/20250102-150000-2-0.mosalint.json"));
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  // The offer is not over while the error is open: a further copy waits behind it, and the
  // callback runs only after that one has been answered.
  EXPECT_FALSE(m_offerEnded.has_value());

  clickOn(button(error, "OK"));
  auto* next = openDialog<ResultDialog<RecoverChoice>>();
  ASSERT_NE(next, nullptr) << "the next copy is offered once the error is read";
  clickOn(button(next, "Recover"));
  waitForFiles();
  EXPECT_EQ(m_offerEnded, true);
  EXPECT_EQ(state().document().animation().frameCount(), 2);
}

TEST_F(RecoveryTest, TwoEditorsKeepTheirOwnCopiesAndARunningEditorsCopyIsNotOffered) {
  tapCell(0, 0);
  endInterval();
  std::unique_ptr<HomeScreen> other = makeEditor();
  // The size tells the two copies apart: this document is 5 cells wide, while the first editor
  // still has its starting canvas, 16 wide.
  other->replaceDocument(Document(AnimationData::empty(5, 5)));
  // The document is changed directly and not by a tap, so it is marked unsaved and the screen
  // rebuilt by hand. The endInterval helper works on m_screen only, so its steps are repeated here
  // for the second editor.
  other->state().document().markUnsaved();
  other->rebuild();
  testing::endTimer(other->recovery().keeper()->timer());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !other->recovery().keeper()->isWriting(); }, 20000));
  settle();
  const QString otherCopy = other->recovery().store()->ownProjectPath();
  EXPECT_NE(otherCopy, ownCopy());
  EXPECT_EQ(projectFromFile(toNativePath(otherCopy)).width(), 5);
  EXPECT_EQ(projectFromFile(toNativePath(ownCopy())).width(), 16);

  std::optional<bool> ended;
  other->recovery().offerAtStart([&ended](bool recovered) { ended = recovered; });
  EXPECT_EQ(ended, false) << "at once: the only other copy's editor runs";

  // One of them is saved; the other keeps its copy.
  QApplication::setActiveWindow(m_screen.get());
  // Showing the second editor may have made its window the active one, so the first is activated
  // again before it is sent the save shortcut.
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
  key(Qt::Key_S, Qt::ControlModifier);
  m_dialogs->answer(path("sprite"));
  waitForFiles();
  EXPECT_FALSE(QFile::exists(ownCopy()));
  EXPECT_TRUE(QFile::exists(otherCopy));
}

#ifndef _WIN32
TEST_F(RecoveryTest, CancellingTheReadOfACopyKeepsEveryCopyForTheNextStart) {
  leaveEndedCopy("20250102-150000-1-0", sampleProjectBytes(), 1);
  // A copy whose read waits for ever: a link to a named pipe that no writer opens.
  const QString copy = recoveryFolder() + "/20250102-150000-1-0.mosalint.json";
  const QString pipe = path("held.json");
  // The project file gives way to the link, while the note and lock that leaveEndedCopy wrote
  // stay, so the copy is still offered. Opening a named pipe for reading waits until a writer
  // opens it, which holds the load until Escape cancels it.
  ASSERT_TRUE(QFile::remove(copy));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(pipe, copy));
  offer();
  auto* dialog = openDialog<ResultDialog<RecoverChoice>>();
  ASSERT_NE(dialog, nullptr);
  clickOn(button(dialog, "Recover"));
  ASSERT_TRUE(screen().file().isBusy());
  key(Qt::Key_Escape);
  waitForFiles();

  EXPECT_EQ(m_offerEnded, false);
  EXPECT_EQ(snack(), "Loading cancelled");
  EXPECT_EQ(openDialog(), nullptr) << "no load error";
  EXPECT_FALSE(state().document().hasUnsavedChanges()) << "the blank document stays";
  // isSymLink looks at the link and not at its target, so this shows that the entry itself was
  // neither moved to the unreadable folder nor deleted.
  EXPECT_TRUE(QFileInfo(copy).isSymLink()) << "the copy stays where it was";
  offer();
  EXPECT_NE(openDialog<ResultDialog<RecoverChoice>>(), nullptr) << "offered at the next start";
}

// The editor's copy made a named pipe whose reader comes only when the test lets it: a write of
// the copy then waits in the middle, and the test changes the editor meanwhile.
class HeldCopy {
 public:
  // The folder must exist and the path must be free, or mkfifo fails. Opening the pipe for writing
  // then waits until letGo opens the other end.
  explicit HeldCopy(const QString& path) : m_path(QFile::encodeName(path)) {
    EXPECT_EQ(::mkfifo(m_path.constData(), 0600), 0);
  }
  // A test that ends early may not have called letGo, and the editor's write would then wait for
  // ever, so a reader is started here. It is also started after bytesRead, which has joined the
  // first one; by then the path must be gone or be a plain file, or the open would wait for a
  // writer. A std::thread must be joined before it is destroyed.
  ~HeldCopy() {
    if (!m_reader.joinable()) letGo();
    m_reader.join();
  }
  // A reader takes all the writer writes.
  void letGo() {
    m_reader = std::thread([this] {
      const int fd = ::open(m_path.constData(), O_RDONLY);
      char buffer[65536];
      // read returns 0 once the writer has closed its end, which ends the loop. If the open
      // failed, the test of fd comes first and n is not used.
      for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        m_read += n;
      if (fd >= 0) ::close(fd);
    });
  }
  qint64 bytesRead() {
    // The reader thread alone changes m_read, so the total is final and may be read without a lock
    // only after the join.
    if (m_reader.joinable()) m_reader.join();
    return m_read;
  }

 private:
  QByteArray m_path;
  std::thread m_reader;
  qint64 m_read = 0;
};

TEST_F(RecoveryTest, WorkSavedWhileItsCopyIsWrittenLeavesNoCopy) {
  // The editor has written nothing yet, so its folder may not exist, and mkfifo does not create
  // missing directories.
  ASSERT_TRUE(QDir().mkpath(recoveryFolder()));
  const QString copy = ownCopy();
  auto held = std::make_unique<HeldCopy>(copy);
  tapCell(0, 0);
  // endInterval would wait for the write to finish, and this write cannot go on until letGo is
  // called. The lock is waited for instead: it is made before the project is written, so its
  // presence shows that the write is under way.
  testing::endTimer(keeper().timer());
  const QString lock = QString(copy).replace(".mosalint.json", ".lock");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 10000)) << "the write began";
  ASSERT_TRUE(keeper().isWriting());

  key(Qt::Key_S, Qt::ControlModifier);
  m_dialogs->answer(path("sprite"));
  waitForFiles();
  ASSERT_FALSE(state().document().hasUnsavedChanges());
  // The write is still held in opening the pipe, so it can learn that its work has been saved only
  // after a reader arrives. It then closes the pipe without writing, and the reader counts 0
  // bytes.
  held->letGo();
  EXPECT_EQ(held->bytesRead(), 0) << "the write stopped before its first piece";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !keeper().isWriting(); }, 10000));
  settle();
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_FALSE(QFile::exists(QString(copy).replace(".mosalint.json", ".note.json")));
  EXPECT_FALSE(keeper().timer().isActive());
}

TEST_F(RecoveryTest, AChangeMadeWhileTheCopyIsWrittenIsInTheNextCopy) {
  ASSERT_TRUE(QDir().mkpath(recoveryFolder()));
  const QString copy = ownCopy();
  HeldCopy held(copy);
  tapCell(0, 0);
  testing::endTimer(keeper().timer());
  const QString lock = QString(copy).replace(".mosalint.json", ".lock");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 10000));
  // This tap falls into a write that has already begun, so it cannot be in that copy. The keeper
  // has to start another interval for it, even though the first write has not finished.
  tapCell(5, 5);
  EXPECT_TRUE(keeper().timer().isActive()) << "the change starts the next interval";
  held.letGo();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !keeper().isWriting(); }, 10000));
  settle();
  EXPECT_GT(held.bytesRead(), 1000) << "the copy from before the change was written whole";
  ASSERT_TRUE(QFile::remove(copy));  // a plain file from now on
  ASSERT_TRUE(keeper().timer().isActive());
  endInterval();
  const Project written = projectFromFile(toNativePath(copy));
  EXPECT_EQ(written.frames()[0].pixels()[0], 0xFF000000u);
  // The starting canvas is 16 cells wide, so column 5 of row 5 is index 5 * 16 + 5 = 85.
  EXPECT_EQ(written.frames()[0].pixels()[5 * 16 + 5], 0xFF000000u);
}
#endif

// The variable can only shorten the interval: whole numbers from 1 to 30 are taken as seconds, so
// "29" gives 29000 ms. A larger number, zero, a negative one, a fraction, a word or an empty value
// leaves the 30000 ms.
TEST(RecoveryInterval, ThirtySecondsOrShorterAsTheEnvironmentSays) {
  const struct {
    const char* value;
    int ms;
  } cases[] = {{nullptr, 30000}, {"1", 1000},   {"29", 29000},  {"30", 30000},   {"45", 30000},
               {"0", 30000},     {"-3", 30000}, {"2.5", 30000}, {"soon", 30000}, {"", 30000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    if (c.value) {
      qputenv("MOSALINT_RECOVERY_SECONDS", c.value);
    } else {
      qunsetenv("MOSALINT_RECOVERY_SECONDS");
    }
    // intervalMs has to read the environment on each call, as the value changes from one turn of
    // the loop to the next within the same process.
    EXPECT_EQ(RecoveryKeeper::intervalMs(), c.ms);
  }
  // The environment belongs to the whole process, so the variable is removed again; tests that run
  // later expect the full thirty seconds.
  qunsetenv("MOSALINT_RECOVERY_SECONDS");
}

}  // namespace
}  // namespace mosalint
