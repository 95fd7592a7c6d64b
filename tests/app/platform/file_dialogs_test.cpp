// Saving under a confirmed name and picking files, over scripted dialogs and over the real
// QFileDialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWidget>
#include <vector>

#include "app/platform/download_helper.h"
#include "app/platform/file_picker_helper.h"
#include "app/platform/qt_file_dialog_service.h"
#include "app/screens/home_screen.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/modal_dialog.h"
#include "support/kit_testing.h"
#include "support/scripted_file_dialogs.h"

namespace mosalint {
namespace {

using Status = DownloadResult::Status;

// A writer that records where it was asked to write and reports failure when given one.
struct RecordingWriter {
  // A path is recorded even when the write is then reported as failed.
  std::vector<QString> paths;
  // Empty means success. It is read when the write happens, not when writer() is called.
  std::optional<QString> failure;

  // The returned function refers to this object, which must therefore outlive the save. It touches
  // no disk and reports back within the same call, so a test can look at the result as soon as the
  // dialog is answered.
  ContentWriter writer() {
    return [this](const QString& path, std::function<void(std::optional<QString>)> written) {
      paths.push_back(path);
      written(failure);
    };
  }
};

// The text after the last dot of the suggested name counts, so "20250102-030405.mosalint.json"
// gives "json". The comparison with the chosen name minds upper and lower case: "drawing.JSON"
// becomes "drawing.JSON.json". A name such as "hero.png.bak" ends in another extension and gets
// ".png" added. Without an extension, as in "notes", there is no filter and nothing is appended.
TEST(DownloadFile, TheSuggestedNamesExtensionIsTheFilterAndIsAppendedWhenMissing) {
  const struct {
    const char* suggested;
    const char* chosen;
    const char* written;
    QStringList filter;
  } cases[] = {
      {"20250102-030405.mosalint.json", "/work/drawing", "/work/drawing.json", {"json"}},
      {"20250102-030405.mosalint.json", "/work/drawing.json", "/work/drawing.json", {"json"}},
      {"20250102-030405.mosalint.json", "/work/drawing.JSON", "/work/drawing.JSON.json", {"json"}},
      {"20250102-030405.png", "/work/hero", "/work/hero.png", {"png"}},
      {"20250102-030405.png", "/work/hero.png.bak", "/work/hero.png.bak.png", {"png"}},
      {"notes", "/work/notes", "/work/notes", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    ScriptedFileDialogs dialogs;
    RecordingWriter writer;
    std::vector<DownloadResult> results;
    downloadFile(dialogs, nullptr, c.suggested, writer.writer(),
                 [&](const DownloadResult& result) { results.push_back(result); });
    // Exactly one dialog must be waiting, since the checks below read its request and then answer
    // it.
    ASSERT_EQ(dialogs.pendingCount(), 1);
    const ScriptedFileDialogs::Request& request = dialogs.lastRequest();
    EXPECT_EQ(request.kind, ScriptedFileDialogs::Request::Kind::Save);
    EXPECT_EQ(request.title, "Save file");
    EXPECT_EQ(request.suggestedName, c.suggested);
    EXPECT_EQ(request.extensions, c.filter);
    EXPECT_TRUE(results.empty()) << "the save waits for the dialog";

    // The answer runs through to the end here: the extension is added, the writer is called and
    // the result is reported before answer() returns.
    dialogs.answer(QString::fromLatin1(c.chosen));
    EXPECT_EQ(writer.paths, std::vector<QString>{c.written});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, Status::Written);
    EXPECT_EQ(results[0].path, c.written);
  }
}

TEST(DownloadFile, CancelWritesNothingAndFailuresAreReported) {
  ScriptedFileDialogs dialogs;
  RecordingWriter writer;
  std::vector<DownloadResult> results;
  const auto record = [&](const DownloadResult& result) { results.push_back(result); };

  downloadFile(dialogs, nullptr, "a.png", writer.writer(), record);
  // No value stands for a cancelled dialog. It is reported as a status of its own and not as a
  // failure.
  dialogs.answer(std::nullopt);
  EXPECT_TRUE(writer.paths.empty());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].status, Status::Cancelled);

  writer.failure = "Cannot write \"/full/a.png\": No space left on device";
  downloadFile(dialogs, nullptr, "a.png", writer.writer(), record);
  // The chosen "/full/a" becomes "/full/a.png" before the writer is asked, which the last check of
  // this test relies on.
  dialogs.answer("/full/a");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].status, Status::Failed);
  EXPECT_EQ(results[1].failure, *writer.failure);

  // An unavailable service fails at once, before any dialog.
  dialogs.setUnavailable("no file dialogs here");
  // Here the filter is passed in, while downloadFile() takes it from the suggested name. The
  // failure comes through the same callback, without any dialog to answer.
  downloadBytes(dialogs, nullptr, "a.png", QStringList{"png"}, writer.writer(), record);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[2].status, Status::Failed);
  EXPECT_EQ(results[2].failure, "no file dialogs here");
  EXPECT_EQ(dialogs.pendingCount(), 0);
  // One path from three saves: the cancelled one and the one without a service never got as far as
  // the writer.
  EXPECT_EQ(writer.paths, std::vector<QString>{"/full/a.png"});
}

TEST(FilePickers, OfferTheirExtensionsAndHandOverTheChosenFileOnce) {
  ScriptedFileDialogs dialogs;
  std::vector<PickedFile> picked;
  const auto record = [&](const PickedFile& file) { picked.push_back(file); };

  // The return value is just for an error in opening the dialog, so no value means it is open. The
  // picked file comes later, through the callback.
  EXPECT_EQ(pickFileInternal(dialogs, nullptr, record), std::nullopt);
  EXPECT_EQ(dialogs.lastRequest().kind, ScriptedFileDialogs::Request::Kind::Open);
  EXPECT_EQ(dialogs.lastRequest().extensions, QStringList{"json"});
  EXPECT_TRUE(picked.empty()) << "the picker returns at once";
  dialogs.answer("/home/ana/art/sprite.mosalint.json");
  ASSERT_EQ(picked.size(), 1u);
  // The name is the last part of the path with all its extensions kept.
  EXPECT_EQ(picked[0].name, "sprite.mosalint.json");
  EXPECT_EQ(picked[0].path, "/home/ana/art/sprite.mosalint.json");

  EXPECT_EQ(pickImageFilePlatform(dialogs, nullptr, record), std::nullopt);
  EXPECT_EQ(dialogs.lastRequest().extensions,
            (QStringList{"png", "jpg", "jpeg", "gif", "bmp", "webp"}));
  dialogs.answer(std::nullopt);
  EXPECT_EQ(picked.size(), 1u) << "cancelling never calls the action";
  EXPECT_EQ(pickImageFilePlatform(dialogs, nullptr, record), std::nullopt);
  dialogs.answer(QString());
  EXPECT_EQ(picked.size(), 1u) << "an empty choice is no choice";

  dialogs.setUnavailable("unavailable");
  // Unlike a download, a picker hands the reason back as its return value and does not call the
  // action.
  EXPECT_EQ(pickFileInternal(dialogs, nullptr, record), QString("unavailable"));
  EXPECT_EQ(pickImageFilePlatform(dialogs, nullptr, record), QString("unavailable"));
  EXPECT_EQ(dialogs.pendingCount(), 0);
}

// The Qt file dialog on screen, or null.
QFileDialog* shownFileDialog() {
  // A closed dialog can remain a top-level widget until it is deleted, so hidden ones are passed
  // over and an earlier dialog is not taken for the current one.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
      return dialog;
  }
  return nullptr;
}

// The Qt dialogs (Qt's own on the off-screen platform, which has no native ones).
class QtFileDialogTest : public ::testing::Test {
 protected:
  // The window is shown and active first, because the dialogs open on top of it as their parent.
  QtFileDialogTest() { testing::showActive(m_window, QSize(640, 480)); }

  QFileDialog* openDialog() const { return shownFileDialog(); }

  QWidget m_window;
  QtFileDialogService m_service;
};

// Takes one save from the request to the answer: the call returns first, the dialog appears later,
// and accepting it gives the path.
TEST_F(QtFileDialogTest, SaveDialogIsWindowModalTitledAndFilteredAndReturnsAtOnce) {
  std::vector<std::optional<QString>> answers;
  FileDialogService::SaveRequest request;
  request.parent = &m_window;
  request.title = "Save file";
  request.suggestedName = "20250102-030405.mosalint.json";
  request.extensions = {"json"};
  EXPECT_EQ(m_service.saveFile(request, [&](std::optional<QString> p) { answers.push_back(p); }),
            std::nullopt);
  EXPECT_TRUE(answers.empty());
  QFileDialog* dialog = nullptr;
  // The dialog may show up some time after the call, so the condition looks again until it finds
  // one and keeps the pointer for the checks below.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openDialog()) != nullptr; }, 2000));
  EXPECT_EQ(dialog->windowTitle(), "Save file");
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog->parentWidget(), &m_window);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  // Both spellings are listed so that files named in capitals also match where the filter minds
  // case.
  EXPECT_EQ(dialog->nameFilters(), QStringList{"Project files (*.json *.JSON)"});
  ASSERT_FALSE(dialog->selectedFiles().isEmpty());
  // Just the end is compared, because the folder depends on where the dialog happens to start.
  EXPECT_TRUE(dialog->selectedFiles().first().endsWith("/20250102-030405.mosalint.json"));

  // An empty folder: the dialog would ask before replacing a file of that name.
  QTemporaryDir scratch;
  const QString folder = scratch.path();
  dialog->setDirectory(folder);
  dialog->selectFile("drawing");
  // QFileDialog makes accept() protected while QDialog has it public, hence the cast. The call is
  // virtual and still runs the file dialog's own version.
  static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  testing::settle();
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0].has_value());
  // The name was selected without an extension, so "drawing" has to come back as "drawing.json" in
  // the chosen folder.
  EXPECT_EQ(*answers[0], QDir(folder).filePath("drawing.json"));
}

// Cancelling must still answer, once and without a path, so that the caller learns the dialog is
// over.
TEST_F(QtFileDialogTest, OpenDialogWantsAnExistingFileAndCancelGivesNothing) {
  std::vector<std::optional<QString>> answers;
  FileDialogService::OpenRequest request;
  request.parent = &m_window;
  request.title = "Import Image";
  request.extensions = pictureExtensions();
  ASSERT_EQ(m_service.openFile(request, [&](std::optional<QString> p) { answers.push_back(p); }),
            std::nullopt);
  QFileDialog* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openDialog()) != nullptr; }, 2000));
  // In this mode the dialog accepts a single file that exists, whereas the save dialog takes a new
  // name.
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog->nameFilters(),
            QStringList{"Pictures (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF *.bmp *.BMP "
                        "*.webp *.WEBP)"});
  dialog->reject();
  testing::settle();
  EXPECT_EQ(answers, (std::vector<std::optional<QString>>{std::nullopt}));
}

// Qt's own dialog shows every column's text whole: a 40 KiB project's size, "JSON Document" and
// the date, with the name taking the rest of a dialog wide enough for them.
TEST_F(QtFileDialogTest, TheColumnsShowTheirTextsWhole) {
  QTemporaryDir scratch;
  QFile project(QDir(scratch.path()).filePath("a-rather-long-drawing-name.mosalint.json"));
  ASSERT_TRUE(project.open(QIODevice::WriteOnly));
  // 41000 bytes are about 40.04 KiB, enough for the size column to show a number with a unit.
  project.write(QByteArray(41000, ' '));
  project.close();
  FileDialogService::OpenRequest request{&m_window, "Load Project", {"json"}};
  ASSERT_EQ(m_service.openFile(request, [](std::optional<QString>) {}), std::nullopt);
  QFileDialog* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openDialog()) != nullptr; }, 2000));
  dialog->setDirectory(scratch.path());
  dialog->setViewMode(QFileDialog::Detail);
  // This is the name Qt's own dialog gives its detail view. A native dialog has no such child, and
  // the test would stop at the next line.
  auto* details = dialog->findChild<QTreeView*>("treeView");
  ASSERT_NE(details, nullptr);
  QAbstractItemModel* model = details->model();
  QModelIndex row;
  // The file model reads the folder in the background, so a row can exist before its size is
  // known. The wait ends when both are there, and the root index is read afresh each time because
  // the view may still be changing folders.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        row = model->index(0, 0, details->rootIndex());
        return row.isValid() &&
               !model->index(0, 1, details->rootIndex()).data().toString().isEmpty();
      },
      3000));
  testing::settle();
  EXPECT_GE(dialog->width(), 760);
  // Measured with the view's own font, the one its cells are drawn in.
  const QFontMetrics metrics(details->font());
  // Columns 1 to 3 are the size, the type and the date. The name in column 0 is checked after the
  // loop.
  for (int column = 1; column < 4; ++column) {
    const QString text = model->index(0, column, details->rootIndex()).data().toString();
    SCOPED_TRACE(text.toStdString());
    EXPECT_FALSE(text.isEmpty());
    // Strictly wider than the text, since a cell also needs some room around it; at equal width
    // the text could be cut short.
    EXPECT_GT(details->columnWidth(column), metrics.horizontalAdvance(text));
    const QString heading = model->headerData(column, Qt::Horizontal).toString();
    EXPECT_GT(details->columnWidth(column), metrics.horizontalAdvance(heading));
  }
  EXPECT_GT(details->columnWidth(0), metrics.horizontalAdvance(row.data().toString()));
  // Closes the dialog while its parent window still exists and lets the remaining events run
  // before the fixture goes away.
  dialog->reject();
  testing::settle();
}

// A window like the editor's, for where the keyboard goes around the real dialogs.
class FileDialogFocusTest : public ::testing::Test {
 protected:
  // The window has to be active before a dialog opens, or there would be no keyboard focus to give
  // back.
  FileDialogFocusTest() { testing::showActive(m_editor.window, QSize(640, 480)); }

  QFileDialog* openDialog() const { return shownFileDialog(); }

  testing::FocusWindow m_editor;
  QtFileDialogService m_service;
};

// Whatever the answer, the window is active again and its keyboard is back where it was (or, if
// that widget hid meanwhile, on the screen's focus holder) before the answer runs, never on the
// first button of the window.
TEST_F(FileDialogFocusTest, TheKeyboardComesBackBeforeTheAnswerWhateverItIs) {
  // One folder serves all the cases. The answers are just recorded and no file is written, so it
  // stays empty and no case is asked about replacing "drawing.json".
  QTemporaryDir scratch;
  struct Case {
    const char* name;
    bool save;
    Qt::Key key;        // typed in the dialog: Return accepts, Escape cancels
    bool hideTheField;  // the focused field hides while the dialog is open
    bool answered;      // a path comes back
  };
  const Case cases[] = {
      {"save, Return", true, Qt::Key_Return, false, true},
      {"save, Escape", true, Qt::Key_Escape, false, false},
      {"open, Escape", false, Qt::Key_Escape, false, false},
      {"save, Return, the field gone", true, Qt::Key_Return, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets up the same start for each case, whatever the one before did to the field.
    m_editor.field->show();
    m_editor.field->setFocus(Qt::OtherFocusReason);
    // Where the focus must end up: on the field it came from, or on the canvas when the field is
    // going to be hidden.
    QWidget* before = c.hideTheField ? m_editor.canvas : m_editor.field;
    std::vector<std::optional<QString>> answers;
    QWidget* focusAtAnswer = nullptr;
    const auto done = [&](std::optional<QString> path) {
      // Asks the window and not the application, because the window remembers its focus widget
      // even if it has not become active again when the answer runs.
      focusAtAnswer = m_editor.window.focusWidget();
      answers.push_back(path);
    };
    if (c.save) {
      // "drawing" is already filled in as the name, so Return alone accepts the dialog and the
      // case needs no typing.
      FileDialogService::SaveRequest request{m_editor.screen, "Save file", "drawing", {"json"}};
      ASSERT_EQ(m_service.saveFile(request, done), std::nullopt);
    } else {
      FileDialogService::OpenRequest request{m_editor.screen, "Load Project", {"json"}};
      ASSERT_EQ(m_service.openFile(request, done), std::nullopt);
    }
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openDialog()) != nullptr; }, 2000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->setDirectory(scratch.path());
    // Hidden after the dialog is up, so the field still had the focus when the dialog was opened.
    if (c.hideTheField) m_editor.field->hide();
    testing::typeKey(dialog, c.key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }, 2000));
    // Escape has to give an answer without a path, and Return one with a path.
    EXPECT_EQ(answers[0].has_value(), c.answered);
    EXPECT_EQ(focusAtAnswer, before);
    // Activation can arrive after the answer, and the application's focus widget is tied to the
    // active window, so that one is checked after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_editor.window));
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_FALSE(m_editor.topButton->hasFocus());
  }
}

// The editor with the real dialogs, as a user meets it: Ctrl+S, a name typed, Return; the editor's
// keys work at once, with no click on the canvas, and Space presses no top-bar button.
TEST(EditorFileDialogTest, AfterSavingThroughTheDialogTheEditorsKeysWorkAtOnce) {
  // The save really writes a file here, so it goes to a folder that is removed at the end of the
  // test.
  QTemporaryDir scratch;
  AppServices services;
  // Puts the real dialogs into the services before the screen is built from them.
  services.fileDialogs = std::make_shared<QtFileDialogService>();
  HomeScreen screen(testing::testTheme(), services);
  testing::showActive(screen, QSize(1280, 720));
  // Starting from the pencil makes the later change to the eraser proof that the E key arrived.
  ASSERT_EQ(screen.state().tools().currentId(), CommandId::SelectPencil);

  testing::typeKey(&screen, Qt::Key_S, Qt::ControlModifier);
  QFileDialog* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = shownFileDialog()) != nullptr; }, 2000));
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  dialog->setDirectory(scratch.path());
  // The test relies on the dialog opening with the focus in its name field; any other widget gives
  // null here.
  auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(name, nullptr);
  // Typing then replaces the suggested name instead of adding to it.
  name->selectAll();
  QTest::keyClicks(name, "drawing");
  testing::typeKey(dialog, Qt::Key_Return);
  // The file can exist while the save is still being finished, so the wait also asks for the
  // screen to be idle.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return QFile::exists(scratch.filePath("drawing.json")) && !screen.file().isBusy(); },
      5000));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  testing::settle();

  testing::typeKey(&screen, Qt::Key_E);
  EXPECT_EQ(screen.state().tools().currentId(), CommandId::SelectEraser);
  // The keyboard is on the canvas itself, not merely somewhere in the window where E happens to
  // work.
  EXPECT_EQ(QApplication::focusWidget(), screen.canvasViewport());
  // Space presses a button that has the focus, so a focus left on the top bar could open one of
  // its dialogs.
  testing::typeKey(&screen, Qt::Key_Space);
  // Looks through the screen's direct children for an open dialog. Dialogs that are closed may be
  // there and are ignored.
  for (QObject* child : screen.children()) {
    auto* open = dynamic_cast<ModalDialog*>(child);
    EXPECT_FALSE(open && open->isOpen())
        << "a top-bar button pressed: " << qPrintable(open->objectName());
  }
}

}  // namespace
}  // namespace mosalint
