// "Import Animation" as a user meets it: the More menu, the scripted open dialog, the sprite
// sheet's cut and the size dialog by keys and clicks, and the frames of the new document.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/import_image_dialog.h"
#include "app/dialogs/sprite_sheet_dialog.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/text_field.h"
#include "sample_scene.h"
#include "support/animated_pictures.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::settle;
using Kind = ScriptedFileDialogs::Request::Kind;
using Cells = std::vector<std::uint32_t>;
using Durations = std::vector<std::optional<int>>;

// Cells are 0xAARRGGBB: FF in the top byte is opaque, and a cell of 0 is transparent.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kInk = testing::kSampleInk;

// Runs imports through the real window with a scripted answer in place of the system's file
// dialog. Each test starts from the sample scene, so that a failed or cancelled import can be told
// from one that replaced the document.
class ImportAnimationTest : public testing::EditorHarness {
 protected:
  QString path(const QString& name) const { return m_folder.filePath(name); }
  QString write(const QString& name, const QByteArray& bytes) const {
    // The file is closed, and so written out, when this object goes at the end of the function. By
    // the time a caller has the path, the bytes can be read.
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path(name);
  }

  // The sample scene, unsaved, on its second frame.
  void useSampleScene() {
    m_screen.replaceDocument(testing::sampleScene().document());
    // The second frame and the unsaved mark differ from what a fresh import leaves, which is frame
    // 0 and no unsaved changes. A document swapped by mistake therefore shows.
    state().document().selectFrame(1);
    state().document().markUnsaved();
    // The document was changed behind the screen's back, so the widgets have to be built again
    // before a test clicks on them.
    m_screen.rebuild();
    settle();
  }
  void expectSampleSceneKept() {
    testing::expectSampleScene(state());
    EXPECT_EQ(state().document().frameIndex(), 1);
    EXPECT_TRUE(state().document().hasUnsavedChanges());
  }

  // "Import Animation" from the More menu, the file chosen in the open dialog, and its reading
  // waited for.
  void chooseFile(const QString& file) {
    // A failed assertion leaves this helper but not the test that called it. The callers therefore
    // check for the dialog they expect next.
    ASSERT_TRUE(chooseFromMoreMenu("Import Animation"));
    ASSERT_EQ(m_dialogs->pendingCount(), 1);
    const ScriptedFileDialogs::Request& request = m_dialogs->lastRequest();
    EXPECT_EQ(request.kind, Kind::Open);
    EXPECT_EQ(request.title, "Import Animation");
    EXPECT_EQ(request.extensions, (QStringList{"png", "jpg", "jpeg", "gif", "bmp", "webp"}));
    // The request stays pending until it is answered here. Reading the file goes on after the
    // answer, so it is waited for before any dialog is looked up.
    m_dialogs->answer(file);
    waitForFiles();
  }

  // The sample scene, then "Import Animation" of a file of bytes; the size dialog it opens.
  ImportImageDialog* importFromSampleScene(const QString& name, const QByteArray& bytes) {
    useSampleScene();
    chooseFile(write(name, bytes));
    // May be null after a failure; the expectation only records it, and callers must assert before
    // they use the pointer.
    ImportImageDialog* dialog = openDialog<ImportImageDialog>();
    EXPECT_NE(dialog, nullptr) << "the size dialog is open";
    return dialog;
  }

  // Enter in the open size dialog presses "Import"; the work and the unsaved question follow.
  void pressImport() {
    ImportImageDialog* dialog = openDialog<ImportImageDialog>();
    ASSERT_NE(dialog, nullptr) << "the size dialog is open";
    key(Qt::Key_Return);
    waitForFiles();
    // The question comes up after the import's work, hence the wait before it. It is answered if
    // it is there, so the helper also serves a document without unsaved changes.
    if (dialogButton("Discard")) clickDialogButton("Discard");
  }

  static bool hasLine(QWidget* dialog, const QString& text) {
    // Searches labels at any depth below the dialog and wants the whole text to match, not a part.
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  }

  // Replaces a field's text by typing, as a user does.
  static void typeInto(TextField* field, const QString& text) {
    field->edit()->setFocus();
    field->edit()->selectAll();
    // Deleting first matters for an empty text: typing nothing over a selection would leave the
    // old text in the field.
    QTest::keyClick(field->edit(), Qt::Key_Delete);
    QTest::keyClicks(field->edit(), text);
    settle();
  }

  // Checks the whole new document against one list of cells per frame, row by row from the top
  // left. The durations must have as many entries as the cells; nullopt stands for a frame without
  // a duration of its own.
  void expectFrames(const std::vector<Cells>& cells, const Durations& durations) {
    const AnimationData& animation = state().document().animation();
    // Stops here when the counts differ, because the loop uses the frame's number as an index into
    // the expected lists.
    ASSERT_EQ(animation.frameCount(), static_cast<int>(cells.size()));
    for (int frame = 0; frame < animation.frameCount(); ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_EQ(animation.frame(frame).name(), "Frame " + std::to_string(frame + 1));
      EXPECT_EQ(animation.frame(frame).cel(0)->pixels(), cells[static_cast<std::size_t>(frame)]);
      EXPECT_EQ(animation.frame(frame).durationMs(), durations[static_cast<std::size_t>(frame)]);
    }
    EXPECT_EQ(animation.layerCount(), 1);
    EXPECT_EQ(animation.frameRate(), AnimationData::kDefaultFrameRate);
    // An import is a new document, not an edit of the old one: it opens on its first frame with
    // nothing to undo and nothing to save.
    EXPECT_EQ(state().document().frameIndex(), 0);
    EXPECT_FALSE(state().document().history().canUndo());
    EXPECT_FALSE(state().document().hasUnsavedChanges());
    EXPECT_EQ(state().document().colors().palette(), testing::kSamplePalette) << "the colours stay";
  }

  // Removed with its files when the fixture goes, so each test has an empty folder.
  QTemporaryDir m_folder;
};

// A GIF whose second frame covers part of the screen and whose frames have transparent cells,
// and a WebP with half-transparent ones.
TEST_F(ImportAnimationTest, AnAnimatedGifOrWebpBecomesFramesWithTheirDurations) {
  testing::TestGifFrame first = testing::filledGifFrame(3, 2, kRed, 12);
  // Index 4 in a frame 3 wide is column 1 of the second row. The colour is white with no alpha,
  // and the import has to give plain 0 for it.
  first.cells[4] = 0x00FFFFFFu;
  // Covers columns 1 and 2 of the first row. Blue replaces the red at column 1, while the
  // transparent cell leaves the red at column 2, so that row becomes red, blue, red.
  testing::TestGifFrame second;
  second.left = 1;
  second.width = 2;
  second.cells = {kBlue, 0};
  // GIF delays count hundredths of a second: 12 becomes 120 ms and 30 becomes 300 ms. A delay of 0
  // gives no duration, so the frame has none of its own.
  second.delay = 0;
  testing::TestGifFrame third = testing::filledGifFrame(3, 2, kInk, 30);
  // The transparent first cell lets the red of the earlier frames through. The ink fills the rest,
  // including the cell that was empty until now.
  third.cells[0] = 0;

  std::vector<AnimationFrame> webpFrames;
  // The colours with alpha 80 and 40 must come back bit for bit, so neither the file nor the
  // import may round them.
  webpFrames.emplace_back("a", PixelData(3, 2, {kRed, 0, 0x80FF0000u, kGreen, kGreen, kGreen}));
  webpFrames.emplace_back("b", PixelData(3, 2, {kBlue, kBlue, 0, 0, kInk, 0x4000FF00u}));
  webpFrames[0].setDurationMs(70);
  webpFrames[1].setDurationMs(1500);
  // The frames are moved in here, so the expected cells below are read from this animation and not
  // from the vector.
  const AnimationData webp(3, 2, 8, std::move(webpFrames));

  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<Cells> cells;
    Durations durations;
  };
  const Case cases[] = {
      {"walk.gif",
       testing::animatedGif(3, 2, {first, second, third}),
       // Transparent cells are 0 where no frame before showed anything there, and show what the
       // frames before left elsewhere.
       {{kRed, kRed, kRed, kRed, 0, kRed},
        {kRed, kBlue, kRed, kRed, 0, kRed},
        {kRed, kInk, kInk, kInk, kInk, kInk}},
       {120, std::nullopt, 300}},
      {"glow.webp",
       testing::animatedWebp(webp),
       {webp.frame(0).cel(0)->pixels(), webp.frame(1).cel(0)->pixels()},
       {70, 1500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportImageDialog* dialog = importFromSampleScene(c.name, c.bytes);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(hasLine(dialog, "Import Animation to Pixel Art"));
    EXPECT_EQ(dialog->originalLine()->text(),
              QStringLiteral("Original: 3\u00D72, %1 frames").arg(c.cells.size()));
    // Enter without touching the fields imports at the original size, so the expected cells need
    // no scaling.
    pressImport();
    EXPECT_EQ(
        snack(),
        QStringLiteral("Imported: %1 \u2192 3\u00D72, %2 frames").arg(c.name).arg(c.cells.size()));
    expectFrames(c.cells, c.durations);
  }
}

TEST_F(ImportAnimationTest, TheSizeDialogResizesEveryFrame) {
  testing::TestGifFrame second = testing::filledGifFrame(2, 1, kBlue, 10);
  second.cells[1] = kGreen;
  ImportImageDialog* dialog = importFromSampleScene(
      "two.gif", testing::animatedGif(2, 1, {testing::filledGifFrame(2, 1, kRed, 10), second}));
  ASSERT_NE(dialog, nullptr);
  // A free size is chosen first, then typed into the two fields.
  clickOn(dialog->customCheckBox());
  typeInto(dialog->widthField(), "4");
  typeInto(dialog->heightField(), "2");
  EXPECT_EQ(dialog->outputLine()->text(), "Output: 4\u00D72 pixels");
  pressImport();
  EXPECT_EQ(snack(), "Imported: two.gif \u2192 4\u00D72, 2 frames");
  // Doubling both sides turns each cell into a block of 2 x 2. Blue and green side by side become
  // blue, blue, green, green, and that row comes twice. The delays of 10 become 100 ms and are not
  // touched by the resizing.
  expectFrames({Cells(8, kRed), {kBlue, kBlue, kGreen, kGreen, kBlue, kBlue, kGreen, kGreen}},
               {100, 100});
}

// A 6 x 4 sheet whose pixel (x, y) tells its place, cut into six 2 x 2 frames by columns and
// rows, and by the cell size.
TEST_F(ImportAnimationTest, AStillPictureIsCutAsASpriteSheetEitherWay) {
  // The column goes in the green byte and the row in the blue one: pixel (5, 3) is 0xFF000503. No
  // two pixels are alike, so a frame cut from the wrong place or turned around cannot pass.
  const auto colorAt = [](int x, int y) { return 0xFF000000u | (x << 8) | y; };
  ASSERT_TRUE(testing::pictureOf(6, 4, colorAt).save(path("sheet.png")));
  std::vector<Cells> cells;
  for (int frame = 0; frame < 6; ++frame) {
    // Frames are numbered along the rows of the sheet, three to a row. Frame 4 starts at (4 % 3) *
    // 2 = 2 and (4 / 3) * 2 = 2.
    const int left = (frame % 3) * 2;
    const int top = (frame / 3) * 2;
    cells.push_back({colorAt(left, top), colorAt(left + 1, top), colorAt(left, top + 1),
                     colorAt(left + 1, top + 1)});
  }
  // The two typed values mean columns and rows in one mode, and a cell's width and height in the
  // other. 3 by 2 and 2 x 2 pixels cut this sheet into the same six frames.
  struct Case {
    const char* name;
    bool byCellSize;
    const char* first;
    const char* second;
  };
  for (const Case& c :
       {Case{"columns and rows", false, "3", "2"}, Case{"cell size", true, "2", "2"}}) {
    SCOPED_TRACE(c.name);
    useSampleScene();
    chooseFile(path("sheet.png"));
    auto* sheet = openDialog<SpriteSheetDialog>();
    ASSERT_NE(sheet, nullptr) << "a still picture is asked how to cut";
    EXPECT_TRUE(hasLine(sheet, "Picture: 6\u00D74"));
    const auto mode =
        c.byCellSize ? SpriteSheetDialog::Mode::CellSize : SpriteSheetDialog::Mode::ColumnsAndRows;
    if (c.byCellSize) clickOn(sheet->modeButton()->segment(1));
    EXPECT_EQ(sheet->mode(), mode);
    // The first field has the keyboard with its text selected; Tab goes on to the second.
    QLineEdit* first = sheet->field(mode, 0)->edit();
    if (!c.byCellSize) {
      // Typing straight away tests the focus and the selection together: if the old text were not
      // selected, the digit would be added to it and the summary below would differ.
      EXPECT_TRUE(first->hasFocus());
      QTest::keyClicks(first, c.first);
    } else {
      // The click on the mode button came in between, so the focus is set and the old text cleared
      // here.
      typeInto(sheet->field(mode, 0), c.first);
    }
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClicks(sheet->field(mode, 1)->edit(), c.second);
    settle();
    EXPECT_EQ(sheet->summaryLine()->text(), "6 frames of 2\u00D72");
    key(Qt::Key_Return);
    ImportImageDialog* size = openDialog<ImportImageDialog>();
    ASSERT_NE(size, nullptr) << "Enter pressed \"Next\"";
    EXPECT_EQ(size->originalLine()->text(), "Original: 2\u00D72, 6 frames");
    pressImport();
    EXPECT_EQ(snack(), "Imported: sheet.png \u2192 2\u00D72, 6 frames");
    // A still picture has no timing to pass on, so all six frames come without a duration.
    expectFrames(cells, Durations(6, std::nullopt));
  }
}

TEST_F(ImportAnimationTest, ASheetCutIntoTooManyFramesOrNoneCannotGoOn) {
  // A strip 50 wide and 10 high: cells as wide as the strip is high give 50 / 10 = 5 frames.
  ASSERT_TRUE(testing::pictureOf(50, 10, [](int, int) { return kRed; }).save(path("row.png")));
  useSampleScene();
  chooseFile(path("row.png"));
  auto* sheet = openDialog<SpriteSheetDialog>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->summaryLine()->text(), "5 frames of 10\u00D710") << "square cells at first";
  struct Case {
    const char* columns;
    const char* rows;
    QString summary;
  };
  // The first two stay within the picture's pixels but make 41 x 1 = 41 and 10 x 5 = 50 frames.
  // The others leave the allowed range: 51 columns would be narrower than a pixel, 0 cuts nothing,
  // and an empty field is no number.
  const Case cases[] = {
      {"41", "1", "Too many frames (41). Maximum is 40."},
      {"10", "5", "Too many frames (50). Maximum is 40."},
      {"51", "1", "Enter columns from 1 to 50 and rows from 1 to 10."},
      {"0", "1", "Enter columns from 1 to 50 and rows from 1 to 10."},
      {"", "1", "Enter columns from 1 to 50 and rows from 1 to 10."},
  };
  const auto mode = SpriteSheetDialog::Mode::ColumnsAndRows;
  for (const Case& c : cases) {
    // Three cases share one summary, so the columns are added to tell them apart in a failure.
    SCOPED_TRACE(c.summary.toStdString() + " " + c.columns);
    typeInto(sheet->field(mode, 0), c.columns);
    typeInto(sheet->field(mode, 1), c.rows);
    EXPECT_EQ(sheet->summaryLine()->text(), c.summary);
    EXPECT_FALSE(sheet->nextButton()->isEnabled());
    // The key is tried as well as the button's state, since Enter could reach the next step
    // without the button.
    key(Qt::Key_Return);
    EXPECT_EQ(openDialog(), sheet) << "Enter does not go on";
  }
  key(Qt::Key_Escape);
  EXPECT_EQ(openDialog(), nullptr);
  expectSampleSceneKept();
}

// Refused before any frame is decoded: the size dialog says why and offers only "Cancel".
TEST_F(ImportAnimationTest, PicturesThatCannotBeImportedSayWhyAndChangeNothing) {
  std::vector<testing::TestGifFrame> fortyOne;
  // One frame over the maximum of 40, each in a colour of its own.
  for (int i = 0; i < 41; ++i)
    fortyOne.push_back(testing::filledGifFrame(2, 2, 0xFF000000u | std::uint32_t(i), 5));
  struct Case {
    const char* name;
    QByteArray bytes;
    QString error;
  };
  // The second file is too large by its declared screen, 9000 x 8000 = 72 million pixels, though
  // its frames are tiny. The third has a picture's extension but text inside, so the content has
  // to decide.
  const Case cases[] = {
      {"long.gif", testing::animatedGif(2, 2, fortyOne), "Too many frames (41). Maximum is 40."},
      {"huge.gif",
       testing::animatedGif(
           9000, 8000,
           {testing::filledGifFrame(2, 2, kRed, 5), testing::filledGifFrame(2, 2, kBlue, 5)}),
       "Picture too large: 9000\u00D78000 pixels. At most 64 megapixels can be imported."},
      {"notes.webp", QByteArray("these are notes, not a picture"),
       "Unsupported picture format. PNG, JPEG, GIF, BMP and WebP pictures can be imported."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportImageDialog* dialog = importFromSampleScene(c.name, c.bytes);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->errorLine(), nullptr);
    EXPECT_EQ(dialog->errorLine()->text(), "Error decoding image: " + c.error);
    EXPECT_FALSE(dialog->importButton()->isEnabled());
    key(Qt::Key_Return);
    // The same dialog must still be open, not a new one in its place.
    EXPECT_EQ(openDialog(), dialog) << "Enter imports nothing";
    clickDialogButton("Cancel");
    EXPECT_EQ(openDialog(), nullptr);
    // Any work still under way gets the chance to end before the scene is checked, so a late
    // import would be caught.
    waitForFiles();
    expectSampleSceneKept();
  }
}

TEST_F(ImportAnimationTest, CancellingADialogOrTheUnsavedQuestionLeavesTheDocumentAsItWas) {
  // The returned path is not needed: the loop builds the same one from the case's file name.
  write("walk.gif", testing::animatedGif(2, 1,
                                         {testing::filledGifFrame(2, 1, kRed, 10),
                                          testing::filledGifFrame(2, 1, kBlue, 10)}));
  ASSERT_TRUE(testing::pictureOf(4, 2, [](int, int) { return kGreen; }).save(path("sheet.png")));
  // Where in the import it is given up. The function runs with the file already read and the first
  // dialog open, and has to leave no dialog behind.
  struct Case {
    const char* name;
    const char* file;
    std::function<void()> cancel;
  };
  const Case cases[] = {
      {"Escape at the size dialog", "walk.gif", [this] { key(Qt::Key_Escape); }},
      {"Cancel at the size dialog", "walk.gif", [this] { clickDialogButton("Cancel"); }},
      {"Cancel at the sheet's dialog", "sheet.png",
       [this] {
         // Inside a lambda a failed assertion ends just the lambda. The checks after the call
         // still run and report what is left open.
         ASSERT_NE(openDialog<SpriteSheetDialog>(), nullptr);
         clickDialogButton("Cancel");
       }},
      {"Cancel at the size dialog after the sheet's", "sheet.png",
       [this] {
         ASSERT_NE(openDialog<SpriteSheetDialog>(), nullptr);
         // Enter accepts the cut the dialog proposes, and the size dialog takes its place.
         // Cancelling there must not lead back to the sheet's dialog.
         key(Qt::Key_Return);
         ASSERT_NE(openDialog<ImportImageDialog>(), nullptr);
         clickDialogButton("Cancel");
       }},
      {"Cancel at the unsaved question", "walk.gif",
       [this] {
         // The import itself is confirmed and its work done before the question appears, so this
         // is the last point at which the old document can still be kept.
         key(Qt::Key_Return);
         waitForFiles();
         clickDialogButton("Cancel");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useSampleScene();
    chooseFile(path(c.file));
    c.cancel();
    EXPECT_EQ(openDialog(), nullptr);
    // Cancelling must also end the file work, not just close the dialog, or the next case would
    // start while the screen is still busy.
    EXPECT_FALSE(m_screen.file().isBusy());
    expectSampleSceneKept();
  }
}

}  // namespace
}  // namespace mosalint
