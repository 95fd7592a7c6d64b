// The file commands as a user meets them: the top bar and the keys on a shown editor, with the
// file dialogs scripted and real files in a scratch folder.
#include "app/screens/file_commands.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <optional>

#include "../platform/held_file.h"
#include "app/dialogs/import_image_dialog.h"
#include "app/dialogs/new_canvas_dialog.h"
#include "app/panels/top_bar.h"
#include "app/platform/app_info.h"
#include "app/screens/home_screen.h"
#include "app/views/pixel_canvas.h"
#include "app/widgets/busy_layer.h"
#include "app/widgets/choice_chip.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/progress_overlay.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/snack_bar.h"
#include "app/widgets/text_button.h"
#include "core/project/project.h"
#include "core/project/project_io.h"
#include "interchange/atomic_file_writer.h"
#include "sample_scene.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"
#include "support/scripted_app_info.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_url_opener.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::settle;
using Kind = ScriptedFileDialogs::Request::Kind;

// The sample scene's colour at cell (0, 0) of its first frame, taken from the scene's own constant
// so the exported PNG is compared with whatever the scene really holds.
constexpr std::uint32_t kInk = testing::kSampleInk;

// The folder macro is joined to the text around it at compile time, so it must be a plain string
// literal. fixture("empty.json") gives that folder followed by "/project/empty.json".
QString fixture(const char* name) {
  return QStringLiteral(MOSALINT_FIXTURES "/project/") + QString::fromLatin1(name);
}

// Each test gets its own editor and its own scratch folder. A command leaves a request pending in
// m_dialogs, answer() plays the user's choice, and waitForFiles() lets the file work end before
// the snack, the dialogs and the state are checked. Checking before that wait would look at the
// state from before the result.
class FileCommandsTest : public testing::EditorHarness {
 protected:
  FileCommandsTest() {
    // A fixed clock makes the suggested file names predictable: 2 January 2025, 03:04:05 becomes
    // "20250102-030405", which the save and export tests compare.
    m_screen.file().setClock([] { return QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)); });
  }

  // Only builds the name inside the scratch folder. Nothing is created, so a test can also use it
  // for a file that must not exist.
  QString path(const QString& name) const { return m_folder.filePath(name); }
  void press(CommandId command) { pressButton(command); }

  // The dialogs open over the editor, newest last.
  std::vector<ModalDialog*> openDialogs() const {
    std::vector<ModalDialog*> open;
    // The search goes through the whole widget tree and can meet dialogs that are closed but not
    // yet deleted, so isOpen() decides which of them count.
    for (QWidget* child : m_screen.findChildren<QWidget*>()) {
      auto* dialog = dynamic_cast<ModalDialog*>(child);
      if (dialog && dialog->isOpen()) open.push_back(dialog);
    }
    return open;
  }
  static QAbstractButton* button(ModalDialog* dialog, const QString& label) {
    return testing::buttonLabelled(dialog, label);
  }
  static QString labelText(ModalDialog* dialog, const char* name) {
    // A missing label gives an empty text, so the comparison in the test fails instead of the test
    // crashing on a null pointer.
    auto* label = dialog->findChild<QLabel*>(name);
    return label ? label->text() : QString();
  }

  // Loads a file through "Load Project" and waits for the result.
  void load(const QString& file) {
    press(CommandId::LoadProject);
    // A failed ASSERT here leaves only this helper, not the test that called it. The failure is
    // recorded and the test runs on.
    ASSERT_EQ(m_dialogs->pendingCount(), 1);
    ASSERT_EQ(m_dialogs->lastRequest().kind, Kind::Open);
    m_dialogs->answer(file);
    waitForFiles();
  }

  // Answers the "Unsaved Changes" dialog that a replacement of unsaved work asks.
  void answerUnsaved(const QString& label) {
    // This looks for the dialog at once, so the replacement must already be ready: after a load or
    // an import, waitForFiles() comes first. It also doesn't wait for files afterwards, so a
    // caller that answers "Save" has to answer the save dialog and wait itself.
    ModalDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr) << "the unsaved work is asked about";
    ASSERT_NE(button(dialog, label), nullptr);
    clickOn(button(dialog, label));
    settle();
  }

  void useSampleScene() {
    // Puts the scene in directly, without the question about unsaved work, so it can be called at
    // any point, even over unsaved changes.
    m_screen.replaceDocument(testing::sampleScene().document());
    HomeScreenState& s = m_screen.state();
    // Frame 1 is not where a loaded document starts (that is frame 0), so the frame index tells an
    // untouched document from a replaced one. The frame and the unsaved mark are set after the
    // replacement because they belong to the new document.
    s.document().selectFrame(1);
    s.document().markUnsaved();
    m_screen.rebuild();
    settle();
  }

  // Deletes the folder and its files when the test ends. As a member of the derived class it goes
  // before the harness and its screen, so a read or write still running at that point would lose
  // its folder.
  QTemporaryDir m_folder;
};

TEST_F(FileCommandsTest, SaveThenLoadRestoresTheDocumentAndTheColourSettings) {
  useSampleScene();
  press(CommandId::SaveProject);
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  const ScriptedFileDialogs::Request& request = m_dialogs->lastRequest();
  EXPECT_EQ(request.kind, Kind::Save);
  EXPECT_EQ(request.title, "Save file");
  EXPECT_EQ(request.suggestedName, "20250102-030405.mosalint.json");
  EXPECT_EQ(request.extensions, QStringList{"json"});
  EXPECT_EQ(request.parent, &m_screen);
  // The answer has no extension on purpose: the command adds it, and the file appears as
  // "sprite.json".
  m_dialogs->answer(path("sprite"));
  waitForFiles();
  EXPECT_TRUE(QFile::exists(path("sprite.json")));
  EXPECT_EQ(snack(), "Project saved!");
  EXPECT_FALSE(state().document().hasUnsavedChanges());

  // Something else entirely, then the file again.
  m_screen.replaceDocument(testing::DocumentBuilder(5, 5)
                               .frame()
                               .palette({0xFFFFFFFF})
                               .checker(0xFFE0E0E0, 0xFFFFFFFF)
                               .document());
  // Marked unsaved so that the load below has something to ask about. The 5×5 size and the other
  // palette and checker colours make sure that nothing left in memory can pass for the restored
  // scene.
  m_screen.state().document().markUnsaved();
  // Taken after the replacement above, so the one extra reset expected later belongs to the load
  // alone.
  const int resets = state().view().canvasResetCounter();
  key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(m_dialogs->pendingCount(), 1) << "Ctrl+O opens the project picker";
  EXPECT_EQ(m_dialogs->lastRequest().kind, Kind::Open);
  EXPECT_EQ(m_dialogs->lastRequest().extensions, QStringList{"json"});
  m_dialogs->answer(path("sprite.json"));
  // The file is read before the question is asked, so the wait has to come before answerUnsaved(),
  // which expects the dialog to be open already.
  waitForFiles();
  answerUnsaved("Discard");

  EXPECT_EQ(snack(), "Loaded: sprite.json");
  testing::expectSampleScene(state());
  // The scene was saved while frame 1 was selected, but a loaded project opens on its first frame.
  EXPECT_EQ(state().document().frameIndex(), 0);
  EXPECT_FALSE(state().document().history().canUndo());
  EXPECT_FALSE(state().document().history().canRedo());
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  EXPECT_EQ(state().view().canvasResetCounter(), resets + 1);
  // Compares addresses, not contents: the canvas must hold the new document's own grid, not a copy
  // or the grid of the document that was replaced.
  EXPECT_EQ(m_screen.canvas()->input().pixelData.get(),
            state().document().animation().frame(0).cel(0));
}

TEST_F(FileCommandsTest, ACancelledSaveShowsNothingAndKeepsTheWorkUnsaved) {
  useSampleScene();
  key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(m_dialogs->pendingCount(), 1) << "Ctrl+S saves";
  // An empty optional stands for the user closing the dialog without choosing a file.
  m_dialogs->answer(std::nullopt);
  settle();
  EXPECT_EQ(snack(), "");
  EXPECT_TRUE(state().document().hasUnsavedChanges());
  EXPECT_FALSE(m_screen.file().isBusy());
  EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_F(FileCommandsTest, EachRefusedFileShowsItsDialogAndLeavesEverythingAsItWas) {
  // Writes the bytes exactly as given, since the file isn't opened in text mode. The file closes
  // when the lambda returns, so the content is complete before load() reads it.
  const auto write = [this](const char* name, const std::string& text) {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.fileName();
  };
  // Titles group the causes and messages tell them apart: a width of 0 shares "Canvas Too Large"
  // with a width of 4096 but has its own text. In the short frame, 1 pixel stands against 16×16 =
  // 256. A file that isn't there ends in "Load Error" like the unexpected ones.
  const struct {
    QString file;
    const char* title;
    QString message;  // a message ending in "…" is matched by its start
  } cases[] = {
      {fixture("empty.json"), "Invalid File Format",
       "File is empty. Please select a valid project file."},
      {write("blank.json", "  \n\t \n"), "Invalid File Format",
       "File is empty. Please select a valid project file."},
      {fixture("truncated.json"), "Invalid File Format", "Invalid JSON format: \u2026"},
      {fixture("not_utf8.json"), "Invalid File Format", "Invalid JSON format: \u2026"},
      {write("array.json", "[1, 2]"), "Invalid File Format",
       "Invalid project file format. Expected a JSON object, got array."},
      {fixture("short_frame.json"), "Corrupt File",
       "Frame \"Frame 1\" pixels length (1) does not match canvas size (16\u00D716 = 256). File "
       "may be corrupt."},
      {fixture("too_large.json"), "Canvas Too Large",
       "Canvas too large: 4096\u00D716. Maximum size is 2048\u00D72048."},
      {write("zero.json", R"({"width": 0, "height": 16, "frames": [{"pixels": []}]})"),
       "Canvas Too Large",
       "Invalid canvas size: 0\u00D716. Width and height must be greater than 0."},
      {write("width_only.json", R"({"width": 16})"), "Invalid File Content",
       "Missing required fields: width and height are required."},
      {fixture("bad_palette_code.json"), "Load Error", "Unexpected error: \u2026"},
      {fixture("version_string.json"), "Load Error", "Unexpected error: \u2026"},
      {write(
           "bad_checker.json",
           R"({"width": 1, "height": 1, "frames": [{"pixels": [5]}], "checkerColor1": "ff0000ff", "checkerColor2": "zz"})"),
       "Load Error", "Unexpected error: \u2026"},
      {path("missing.json"), "Load Error", "Unexpected error: \u2026"},
  };
  // Set once for the whole table. No case puts the scene back, so each refused file must leave it
  // intact for the next one too.
  useSampleScene();
  // The id belongs to the grid itself, so an unchanged id shows that the grid wasn't swapped for
  // another one.
  const std::uint64_t gridId = state().document().currentCel()->id();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    load(c.file);
    const std::vector<ModalDialog*> dialogs = openDialogs();
    // Exactly one dialog, although the work is unsaved: a refused file never gets as far as the
    // "Unsaved Changes" question, which is asked only once a new document is ready.
    ASSERT_EQ(dialogs.size(), 1u);
    ModalDialog* dialog = dialogs.front();
    EXPECT_EQ(labelText(dialog, "dialogTitle"), c.title);
    EXPECT_EQ(labelText(dialog, "loadErrorFile"), "File: " + QFileInfo(c.file).fileName());
    const QString message = labelText(dialog, "loadErrorMessage");
    if (c.message.endsWith(QChar(0x2026))) {
      // chopped(1) drops the "…", so "Invalid JSON format: …" is compared as the 21 characters
      // before it.
      EXPECT_TRUE(message.startsWith(c.message.chopped(1))) << message.toStdString();
      // The expected text counts 22 characters with its "…", so the message needs at least 23,
      // which means two or more characters of reason after the start.
      EXPECT_GT(message.size(), c.message.size()) << "followed by the reason";
    } else {
      EXPECT_EQ(message, c.message);
    }
    clickOn(button(dialog, "OK"));
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_EQ(snack(), "");
    // The document, its frame, the unsaved work and the colour settings are as they were.
    EXPECT_EQ(state().document().currentCel()->id(), gridId);
    EXPECT_EQ(state().document().frameIndex(), 1);
    EXPECT_TRUE(state().document().hasUnsavedChanges());
    EXPECT_EQ(state().document().colors().palette(),
              (std::vector<std::uint32_t>{0xFF010203, 0xFFA0B0C0}));
    EXPECT_EQ(state().document().colors().recent().size(), 2u);
    EXPECT_EQ(state().document().colors().checkerColor1(), 0xFF202020u);
    EXPECT_EQ(state().document().colors().checkerColor2(), 0xFF404040u);
  }
}

TEST_F(FileCommandsTest, WithoutFileDialogsEachCommandSaysSo) {
  m_dialogs->setUnavailable("the file dialogs are not available");
  press(CommandId::LoadProject);
  EXPECT_EQ(snack(), "File picker not available");
  // The next command shows the very same text. Without ending this snack first, the check after it
  // could pass on the old message. The save and export messages differ from the one before, so
  // they need no such step.
  testing::endTimer(m_screen.snackBar()->timer());
  press(CommandId::ImportImage);
  EXPECT_EQ(snack(), "File picker not available");
  press(CommandId::SaveProject);
  EXPECT_EQ(snack(), "Save error: the file dialogs are not available");
  press(CommandId::ExportPng);
  EXPECT_EQ(snack(), "Export error: the file dialogs are not available");
}

TEST_F(FileCommandsTest, NewCanvasReplacesTheDocumentWithABlankOneOfTheChosenSize) {
  useSampleScene();
  key(Qt::Key_N, Qt::ControlModifier);
  NewCanvasDialog* dialog = openDialog<NewCanvasDialog>();
  ASSERT_NE(dialog, nullptr) << "Ctrl+N asks for the size";
  // The chip at index 3 is the 64×64 preset, as the snack and the document's size confirm below.
  clickOn(dialog->presetChip(3));
  clickOn(button(dialog, "Create"));
  // The question comes after "Create", not when the size dialog opens, so this has to follow the
  // click.
  answerUnsaved("Discard");
  EXPECT_EQ(snack(), "New canvas: 64\u00D764");
  const AnimationData& document = state().document().animation();
  EXPECT_EQ(document.width(), 64);
  EXPECT_EQ(document.height(), 64);
  ASSERT_EQ(document.frameCount(), 1);
  EXPECT_EQ(document.frame(0).name(), "Frame 1");
  EXPECT_EQ(document.frameRate(), 8);
  EXPECT_FALSE(state().document().history().canUndo());
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  // These are the sample scene's two palette colours: a new canvas replaces the frames and the
  // history but not the palette.
  EXPECT_EQ(state().document().colors().palette().size(), 2u) << "the colour settings stay";

  // The new canvas has no unsaved changes, and "Cancel" in the size dialog must leave its 64 cells
  // of width alone.
  press(CommandId::NewCanvas);
  dialog = openDialog<NewCanvasDialog>();
  ASSERT_NE(dialog, nullptr);
  clickOn(button(dialog, "Cancel"));
  EXPECT_EQ(state().document().animation().width(), 64);
}

// New Canvas, Load and Import ask once the new document is ready, as leaving does: "Cancel" and
// a save that is cancelled keep the work; "Save" writes it, then the new document comes.
TEST_F(FileCommandsTest, ReplacingUnsavedWorkAsksFirst) {
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(0xFFCC8844);
  ASSERT_TRUE(picture.save(path("picture.png")));
  // A true result means that the write failed, hence ASSERT_FALSE for a file the test depends on.
  ASSERT_FALSE(AtomicFileWriter::writeProject(path("other.json"),
                                              testing::DocumentBuilder(6, 6).frame().project()));
  struct Case {
    const char* name;
    std::function<void()> replace;
    int widthAfter;
  };
  // The widths 16, 6 and 4 differ from each other and from the sample scene's 3, so the width
  // alone shows which document is open. The 16 is what "Create" gives when no size is picked.
  const Case cases[] = {
      {"new canvas",
       [&] {
         key(Qt::Key_N, Qt::ControlModifier);
         clickOn(button(openDialog<NewCanvasDialog>(), "Create"));
       },
       16},
      {"load",
       [&] {
         key(Qt::Key_O, Qt::ControlModifier);
         m_dialogs->answer(path("other.json"));
         waitForFiles();
       },
       6},
      {"import",
       [&] {
         // An import has two waits: the first for reading the picture, after which its dialog is
         // open, and the second for turning it into a document once "Import" is clicked.
         pressButton(CommandId::ImportImage);
         m_dialogs->answer(path("picture.png"));
         waitForFiles();
         clickOn(button(openDialog<ImportImageDialog>(), "Import"));
         waitForFiles();
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* answer : {"Cancel", "Save, then cancel the file dialog", "Save"}) {
      SCOPED_TRACE(answer);
      useSampleScene();
      c.replace();
      // True for both answers that begin with "Save", as both click the same button. Only the
      // exact text "Save" goes on to choose a file; the other cancels the file dialog.
      const bool saves = QString(answer).startsWith("Save");
      answerUnsaved(saves ? "Save" : "Cancel");
      if (saves) {
        ASSERT_EQ(m_dialogs->lastRequest().kind, Kind::Save);
        m_dialogs->answer(QString(answer) == "Save" ? std::optional(path("kept")) : std::nullopt);
        waitForFiles();
      }
      if (QString(answer) == "Save") {
        EXPECT_TRUE(QFile::exists(path("kept.json")));
        EXPECT_EQ(state().document().animation().width(), c.widthAfter);
        EXPECT_FALSE(state().document().hasUnsavedChanges());
        // The next case saves under the same name. If the file stayed, its check that the file
        // exists would pass even when nothing was written.
        QFile::remove(path("kept.json"));
      } else {
        testing::expectSampleScene(state());
        EXPECT_TRUE(state().document().hasUnsavedChanges());
      }
      EXPECT_EQ(openDialog(), nullptr);
    }
  }
}

TEST_F(FileCommandsTest, ImportTurnsThePictureIntoANewDocument) {
  // Every third diagonal is coloured. (0, 0) has the sum 0 and (2, 1) the sum 3, so both are
  // coloured, while (1, 0) has the sum 1 and is transparent. These are the cells checked at the
  // end.
  QImage cat(32, 32, QImage::Format_ARGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x)
      cat.setPixel(x, y, (x + y) % 3 == 0 ? 0xFFCC8844 : 0);
  }
  ASSERT_TRUE(cat.save(path("cat.png")));
  useSampleScene();
  for (const char* filter : {"Nearest", "Linear"}) {
    SCOPED_TRACE(filter);
    press(CommandId::ImportImage);
    ASSERT_EQ(m_dialogs->pendingCount(), 1);
    EXPECT_EQ(m_dialogs->lastRequest().extensions,
              (QStringList{"png", "jpg", "jpeg", "gif", "bmp", "webp"}));
    m_dialogs->answer(path("cat.png"));
    // Waits up to 5 seconds for the dialog itself, since it opens only after the picture has been
    // read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openDialog<ImportImageDialog>() != nullptr; }, 5000));
    ImportImageDialog* dialog = openDialog<ImportImageDialog>();
    settle();
    clickOn(dialog->filterButton()->segment(QString(filter) == "Nearest" ? 0 : 1));
    clickOn(button(dialog, "Import"));
    waitForFiles();
    // Only the first round replaces unsaved work. The second round replaces the document just
    // imported, which has no unsaved changes, so no question comes.
    if (state().document().hasUnsavedChanges()) answerUnsaved("Discard");
    EXPECT_EQ(snack(), "Imported: cat.png \u2192 32\u00D732");
    const AnimationData& document = state().document().animation();
    ASSERT_EQ(document.frameCount(), 1);
    EXPECT_EQ(document.frame(0).name(), "Frame 1");
    EXPECT_EQ(document.frameRate(), 8);
    EXPECT_FALSE(state().document().hasUnsavedChanges());
    EXPECT_FALSE(state().document().history().canUndo());
    const PixelData& cells = *document.frame(0).cel(0);
    ASSERT_EQ(cells.width(), 32);
    // At the picture's own size both filters copy it cell for cell.
    EXPECT_EQ(cells.getPixel(0, 0), 0xFFCC8844u);
    EXPECT_EQ(cells.getPixel(1, 0), 0u);
    EXPECT_EQ(cells.getPixel(2, 1), 0xFFCC8844u);
  }
}

TEST_F(FileCommandsTest, ExportWritesTheCurrentFrameAsPngAndChangesNothing) {
  // Cell (1, 0) of frame 0 gets white with alpha 0, a colour that must not show up in the PNG. The
  // replaced document stays on its first frame, so that is the frame exported.
  m_screen.replaceDocument(testing::sampleScene().cell(0, 1, 0, 0x00FFFFFF).document());
  m_screen.state().document().markUnsaved();
  settle();
  press(CommandId::ExportPng);
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  EXPECT_EQ(m_dialogs->lastRequest().suggestedName, "20250102-030405.png");
  EXPECT_EQ(m_dialogs->lastRequest().extensions, QStringList{"png"});
  m_dialogs->answer(path("hero"));
  waitForFiles();
  EXPECT_EQ(snack(), "PNG exported!");
  QImage png(path("hero.png"));
  ASSERT_EQ(png.size(), QSize(3, 2));
  png = png.convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(png.pixel(0, 0), kInk);
  EXPECT_EQ(qAlpha(png.pixel(2, 1)), 0x80);
  EXPECT_EQ(qAlpha(png.pixel(1, 0)), 0) << "alpha 0 with colour is transparent";
  EXPECT_EQ(qAlpha(png.pixel(1, 1)), 0) << "the other frame's white cell is not in it";
  // An export isn't a save: the project itself is still not on disk, so the unsaved mark must
  // stay.
  EXPECT_TRUE(state().document().hasUnsavedChanges());

  // Clears "PNG exported!" first, otherwise the empty snack expected after the cancelled export
  // would find the old text.
  testing::endTimer(m_screen.snackBar()->timer());
  press(CommandId::ExportPng);
  m_dialogs->answer(std::nullopt);
  settle();
  EXPECT_EQ(snack(), "");
}

TEST_F(FileCommandsTest, TheTopBarsButtonsAreEnabledAndAboutShowsTheVersionAndTheMakersPage) {
  // Inside this loop the name "button" is the command and hides the helper of that name. After the
  // loop the helper can be called again.
  for (CommandId button : {CommandId::NewCanvas, CommandId::SaveProject, CommandId::LoadProject,
                           CommandId::ImportImage, CommandId::ExportPng, CommandId::About}) {
    EXPECT_TRUE(m_screen.topBar()->button(button)->isEnabled());
  }
  press(CommandId::About);
  const std::vector<ModalDialog*> dialogs = openDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(labelText(dialogs[0], "aboutVersion"), "Version ...");
  // The version arrives later than the dialog: it opens with "Version ..." and changes the text
  // when the answer comes, without being opened again.
  m_appInfo->finishNext("1.0.6");
  EXPECT_EQ(labelText(dialogs[0], "aboutVersion"), "Version 1.0.6");
  clickOn(button(dialogs[0], "More Apps"));
  ASSERT_EQ(m_urlOpener->urls().size(), 1u);
  const std::string_view page = moreAppsUrl();
  EXPECT_EQ(m_urlOpener->urls()[0].toString().toStdString(), page);
  // The opener also answers later, and its reason is added to the snack's text.
  m_urlOpener->finishNext(UrlOpenResult{false, "no browser"});
  EXPECT_EQ(snack(), "Failed to open browser: no browser");
}

#ifndef _WIN32
TEST_F(FileCommandsTest, WhileAFileIsReadNothingReachesTheDocumentAndTheOverlayComesLater) {
  // Keeps the read from finishing until release() supplies the text, so the checks in between meet
  // a busy editor for certain rather than racing a fast read.
  HeldFile held(path("slow.json"));
  press(CommandId::LoadProject);
  m_dialogs->answer(held.path());
  settle();
  ASSERT_TRUE(m_screen.file().isBusy());
  BusyLayer* layer = m_screen.busyLayer();
  // Two stages: the layer is there from the start of the read and keeps input away, while the
  // overlay with its text shows only after the delay timer has ended.
  EXPECT_TRUE(layer->isVisible());
  EXPECT_FALSE(layer->overlay()->isShowing());
  EXPECT_FALSE(m_screen.canvas()->input().inputEnabled);

  key(Qt::Key_E);
  key(Qt::Key_Z, Qt::ControlModifier);
  key(Qt::Key_S, Qt::ControlModifier);
  key(Qt::Key_N, Qt::ControlModifier);
  press(CommandId::About);
  press(CommandId::SaveProject);
  clickOn(m_screen.canvasViewport());
  EXPECT_EQ(state().tools().currentId(), CommandId::SelectPencil);
  EXPECT_FALSE(state().document().hasUnsavedChanges()) << "the click painted nothing";
  EXPECT_EQ(m_dialogs->pendingCount(), 0);
  EXPECT_TRUE(openDialogs().empty());
  // The command is refused when run directly too, not only when its key or button is used, and
  // run() reports that with false.
  EXPECT_FALSE(m_screen.commands().run(CommandId::SelectEraser));

  // Ends the delay by hand, so the test doesn't depend on real time.
  testing::endTimer(layer->delayTimer());
  EXPECT_TRUE(layer->overlay()->isShowing());
  EXPECT_EQ(layer->overlay()->text(), "Loading\u2026");
  EXPECT_EQ(layer->overlay()->geometry(), m_screen.rect());

  const Project project = testing::sampleScene().palette({0xFF000000}).recent({}).project();
  // Must come before waitForFiles(), as the read can't end without it. The document has no unsaved
  // changes here, so the loaded one comes in without a question.
  held.release(projectToJson(project));
  waitForFiles();
  EXPECT_EQ(snack(), "Loaded: slow.json");
  EXPECT_EQ(state().document().animation().frameCount(), 2);
  EXPECT_FALSE(layer->isVisible());
  EXPECT_TRUE(m_screen.canvas()->input().inputEnabled);
  clickOn(m_screen.canvasViewport());
  EXPECT_TRUE(state().document().hasUnsavedChanges()) << "the same click paints now";
  key(Qt::Key_E);
  EXPECT_EQ(state().tools().currentId(), CommandId::SelectEraser) << "the keys work again";
}

// A named pipe that gives nothing (no writer has opened it, or one holds it and writes nothing)
// stops neither the editor nor the user: Escape cancels its read, and so does the overlay's
// "Cancel", for a project as for a picture to import. Either way the document is as it was, no
// error is shown and the editor takes input.
TEST_F(FileCommandsTest, AReadThatWaitsOnAPipeIsCancelledByEscapeOrCancelAndChangesNothing) {
  struct Case {
    const char* name;
    CommandId command;
    bool writer;  // a writer holds the pipe and writes nothing
  };
  const Case cases[] = {
      {"a project, no writer", CommandId::LoadProject, false},
      {"a project, a writer that writes nothing", CommandId::LoadProject, true},
      {"a picture, no writer", CommandId::ImportImage, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useSampleScene();
    // The case before ends with the eraser selected. Without going back to the pencil, the eraser
    // key's check at the end would pass even if the key did nothing.
    state().tools().select(CommandId::SelectPencil);
    const std::uint64_t revision = state().document().document().revision();
    // Each case has its own name and so its own pipe; mkfifo fails on a path that already exists.
    const QString pipe = path(QString::fromUtf8(c.name));
    // Lives until the end of the round, so the writer holds the pipe through both loads, the one
    // cancelled by Escape and the one cancelled by the button.
    std::optional<HeldFile> held;
    if (c.writer) {
      held.emplace(pipe);
    } else {
      // The encoded name is a temporary that lasts until the end of this whole expression, so the
      // pointer stays valid during the call.
      ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    }
    BusyLayer* layer = m_screen.busyLayer();
    // Both ways of cancelling show the same "Loading cancelled", so an old snack has to end first
    // or it would answer for the new one. The timer is ended only if it runs, since the first load
    // has no snack before it.
    const auto startLoad = [&] {
      // The snack of the last case or cancel goes first.
      if (m_screen.snackBar()->timer().isActive()) testing::endTimer(m_screen.snackBar()->timer());
      press(c.command);
      m_dialogs->answer(pipe);
      settle();
      ASSERT_TRUE(m_screen.file().isBusy());
    };
    const auto expectNothingChanged = [&](const char* how) {
      SCOPED_TRACE(how);
      // A cancel only asks the read to stop. This waits until it really has, before the layer and
      // the document are checked.
      waitForFiles();
      EXPECT_FALSE(layer->isVisible());
      EXPECT_EQ(snack(), "Loading cancelled");
      EXPECT_TRUE(openDialogs().empty()) << "a cancel is no load error";
      testing::expectSampleScene(state());
      EXPECT_EQ(state().document().frameIndex(), 1);
      EXPECT_TRUE(state().document().hasUnsavedChanges());
      EXPECT_EQ(state().document().document().revision(), revision);
      EXPECT_TRUE(m_screen.canvas()->input().inputEnabled);
    };

    startLoad();
    // Pressed without ending the delay timer first: Escape doesn't depend on the overlay's button
    // being there.
    key(Qt::Key_Escape);
    expectNothingChanged("Escape");

    // Reads the same pipe again, which also shows that the cancelled read doesn't stand in the way
    // of a new one.
    startLoad();
    // The button is part of the overlay, so the delay has to end before it can be clicked.
    testing::endTimer(layer->delayTimer());
    ASSERT_TRUE(layer->overlay()->isShowing());
    EXPECT_EQ(layer->overlay()->text(), "Loading\u2026");
    QAbstractButton* cancel = layer->overlay()->cancelButton();
    ASSERT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), "Cancel");
    clickOn(cancel);
    expectNothingChanged("Cancel");

    // The keys and the canvas work again: the eraser's key, then a click that erases a cell.
    key(Qt::Key_E);
    EXPECT_EQ(state().tools().currentId(), CommandId::SelectEraser);
    // Cell (1, 1) is painted in frame 1, the selected frame, so finding 0 there shows that the
    // click erased something.
    testing::clickInWindow(&m_screen, cellInWindow(1, 1));
    EXPECT_EQ(grid().getPixel(1, 1), 0u);
  }
}

// A save is never cancelled half-way: it offers no "Cancel", Escape leaves it running, and it
// ends as saves do. (A named pipe no one reads holds it until a reader comes.)
TEST_F(FileCommandsTest, ASaveOffersNoCancelAndEscapeLeavesItRunning) {
  useSampleScene();
  const QString target = path("target.json");
  // Opening a named pipe for writing waits until someone opens it for reading, so the save stays
  // busy as long as the test needs. The name already ends in ".json", so the save goes to the pipe
  // itself.
  ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
  press(CommandId::SaveProject);
  m_dialogs->answer(target);
  settle();
  ASSERT_TRUE(m_screen.file().isBusy());
  BusyLayer* layer = m_screen.busyLayer();
  testing::endTimer(layer->delayTimer());
  EXPECT_EQ(layer->overlay()->text(), "Saving\u2026");
  EXPECT_FALSE(layer->overlay()->cancelButton()->isVisible());
  key(Qt::Key_Escape);
  EXPECT_TRUE(m_screen.file().isBusy());

  // The reader needs a thread of its own, since this one waits in waitForFiles().
  // std::launch::async makes it start now; a deferred call would run only at get(), after the wait
  // that depends on it. readAll() returns once the writer has closed its end.
  std::future<QByteArray> received = std::async(std::launch::async, [target] {
    QFile reader(target);
    return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray();
  });
  waitForFiles();
  EXPECT_EQ(snack(), "Project saved!");
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  const QByteArray text = received.get();
  // The view doesn't own its bytes, so the received text is kept in a variable while it is parsed.
  // Getting the scene's width of 3 back shows that a readable project went through the pipe
  // despite the Escape.
  EXPECT_EQ(projectFromJson(std::string_view(text.constData(), text.size())).width(), 3);
}
#endif  // _WIN32

}  // namespace
}  // namespace mosalint
