/*
 * Checks how the import dialog turns a decoded picture into a target size and a resampling filter.
 * Pictures are built in memory, except for one test that decodes a real file to get an error.
 * open() shows the dialog and routes its answer into m_results, where an empty optional means it
 * was closed without importing. The answer carries only size and filter, so the tests compare
 * choices and not resampled pixels.
 */
#include "app/dialogs/import_image_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <vector>

#include "app/widgets/choice_chip.h"
#include "app/widgets/segmented_button.h"
#include "dialog_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;

// Colours are written as 0xAARRGGBB, here with full alpha.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

class ImportImageDialogTest : public testing::DialogWindowTest {
 protected:
  // A picture of the given cells, row-major, as the decoder gives it.
  static DecodedPicture picture(int width, int height,
                                const std::vector<std::uint32_t>& cells = {}) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so the fill gives every cell that the list leaves out
    // a known opaque colour.
    image.fill(0xFF336699);
    // The index runs along the rows: with width 2, cell 3 lands at x = 3 % 2 = 1, y = 3 / 2 = 1.
    // The list may be shorter than the picture but must not be longer, or y passes the last row.
    for (std::size_t i = 0; i < cells.size(); ++i)
      image.setPixel(static_cast<int>(i) % width, static_cast<int>(i) / width, cells[i]);
    return DecodedPicture{image, QString()};
  }

  // Settles before returning, so callers can read geometry and visibility at once. Opening again
  // in the same test leaves any earlier dialog alone and adds later answers to the same list.
  ImportImageDialog* open(DecodedPicture picture) {
    ImportImageDialog* dialog = showImportImageDialog(
        testing::testTheme(), &m_window, std::move(picture),
        [this](std::optional<ImportImageChoice> choice) { m_results.push_back(choice); });
    testing::settle();
    return dialog;
  }

  // Expects the box to be unticked, because the click toggles it and a second call would hide the
  // fields. The ASSERT leaves only this helper; the calling test runs on after it fails.
  void useCustomSize(ImportImageDialog* dialog, const QString& width, const QString& height) {
    clickOn(dialog->customCheckBox());
    ASSERT_TRUE(dialog->customFields()->isVisible());
    typeInto(dialog->widthField(), width);
    typeInto(dialog->heightField(), height);
  }

  // Any text other than "Nearest" selects segment 1, Linear, so a misspelt filter would not be
  // noticed here.
  void importWith(ImportImageDialog* dialog, const QString& filter) {
    clickOn(dialog->filterButton()->segment(filter == "Nearest" ? 0 : 1));
    clickOn(testing::buttonLabelled(dialog, "Import"));
  }

  QTemporaryDir m_folder;
  // Answers in the order given, across all dialogs opened by one test.
  std::vector<std::optional<ImportImageChoice>> m_results;
};

TEST_F(ImportImageDialogTest, ShowsThePictureWithItsSizeAsTheTarget) {
  ImportImageDialog* dialog = open(picture(100, 50));
  EXPECT_TRUE(testing::buttonLabelled(dialog, "Import")->isEnabled());
  EXPECT_EQ(dialog->content()->width(), 400);
  EXPECT_EQ(dialog->originalLine()->text(), "Original: 100\u00D750");
  EXPECT_EQ(dialog->outputLine()->text(), "Output: 100\u00D750 pixels");
  // 100 by 50 equals none of the six presets, so no chip may be lit.
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(dialog->presetChip(i)->isSelected());
  const QStringList texts = testing::labelTexts(dialog);
  for (const char* text : {"Import Image to Pixel Art", "Target Size", "Resize Algorithm",
                           "Nearest Neighbor: sharp pixels (best for pixel art)",
                           "Linear: smooth interpolation (better for photos)"}) {
    EXPECT_TRUE(texts.contains(text)) << text;
  }
  EXPECT_EQ(dialog->customCheckBox()->text(), "Custom size");
  EXPECT_FALSE(dialog->customFields()->isVisible());
  EXPECT_EQ(dialog->filterButton()->selectedIndex(), 0);
  EXPECT_EQ(dialog->filterButton()->segment(0)->text(), "Nearest");
  EXPECT_EQ(dialog->filterButton()->segment(1)->text(), "Linear");

  dialog = open(picture(16, 16));
  // A picture whose size equals a preset starts with that chip selected.
  EXPECT_TRUE(dialog->presetChip(1)->isSelected());
  dialog = open(picture(2400, 2100));  // larger than 2048 each way
  // Each side is limited by itself, 2400 to 2048 and 2100 to 2048. Keeping the proportions would
  // have given 2048 by 1792 instead.
  EXPECT_EQ(dialog->target(), (CanvasSize{2048, 2048}));
  EXPECT_EQ(dialog->outputLine()->text(), "Output: 2048\u00D72048 pixels");
}

TEST_F(ImportImageDialogTest, APictureThatCannotBeDecodedShowsWhyAndCannotBeImported) {
  // The name says PNG but the content is plain text, so the failure has to come from decoding and
  // not from a missing file.
  QFile text(m_folder.filePath("notes.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("these are notes, not a picture\n");
  // Closing flushes the text to disk before the decoder opens the file.
  text.close();
  ImportImageDialog* dialog = open(decodePictureFile(text.fileName()));
  ASSERT_TRUE(dialog->error().has_value());
  EXPECT_TRUE(dialog->error()->startsWith("Error decoding image: "))
      << dialog->error()->toStdString();
  // The message must be longer than its prefix, so an actual reason follows it whatever the
  // wording.
  EXPECT_GT(dialog->error()->size(), QString("Error decoding image: ").size());
  EXPECT_EQ(dialog->errorLine()->text(), *dialog->error());
  QAbstractButton* import = testing::buttonLabelled(dialog, "Import");
  EXPECT_FALSE(import->isEnabled());
  // Calls import() directly, past the disabled button: the dialog itself must refuse to answer
  // while it holds an error.
  dialog->import();
  EXPECT_TRUE(m_results.empty());
  clickOn(testing::buttonLabelled(dialog, "Cancel"));
  ASSERT_EQ(m_results.size(), 1u);
  EXPECT_FALSE(m_results[0].has_value());
}

TEST_F(ImportImageDialogTest, AnswersWithTheChosenSizeAndFilter) {
  // Two dialogs enlarge 2 by 1 to 4 by 2, one with each filter, and a third shrinks 4 by 1 to 2 by
  // 1. The answers are compared together at the end, which also checks their order.
  ImportImageDialog* dialog = open(picture(2, 1, {kRed, kBlue}));
  useCustomSize(dialog, "4", "2");
  EXPECT_EQ(dialog->outputLine()->text(), "Output: 4\u00D72 pixels");
  importWith(dialog, "Nearest");
  dialog = open(picture(2, 1, {kRed, kBlue}));
  useCustomSize(dialog, "4", "2");
  importWith(dialog, "Linear");
  dialog = open(picture(4, 1));
  useCustomSize(dialog, "2", "1");
  importWith(dialog, "Nearest");
  EXPECT_EQ(m_results, (std::vector<std::optional<ImportImageChoice>>{
                           ImportImageChoice{4, 2, ResampleFilter::Nearest},
                           ImportImageChoice{4, 2, ResampleFilter::Linear},
                           ImportImageChoice{2, 1, ResampleFilter::Nearest}}));
}

TEST_F(ImportImageDialogTest, PresetsAndInvalidCustomSizesKeepTheLastValidTarget) {
  ImportImageDialog* dialog = open(picture(100, 50));
  clickOn(dialog->presetChip(2));
  EXPECT_EQ(dialog->target(), (CanvasSize{32, 32}));
  EXPECT_TRUE(dialog->presetChip(2)->isSelected());
  // Ticking the box takes the selection off the chip although the target is still 32 by 32.
  clickOn(dialog->customCheckBox());
  EXPECT_EQ(dialog->widthField()->text(), "32") << "the fields start from the target";
  EXPECT_FALSE(dialog->presetChip(2)->isSelected());
  EXPECT_EQ(dialog->widthField()->suffix(), "px");
  // Zero is not a valid width, so the target and the output line stay at 32 by 32. Import still
  // works and answers with that last valid size, not with the text in the field.
  typeInto(dialog->widthField(), "0");
  EXPECT_EQ(dialog->target(), (CanvasSize{32, 32}));
  EXPECT_EQ(dialog->outputLine()->text(), "Output: 32\u00D732 pixels");
  clickOn(testing::buttonLabelled(dialog, "Import"));
  ASSERT_EQ(m_results.size(), 1u);
  EXPECT_EQ(m_results[0], (ImportImageChoice{32, 32, ResampleFilter::Nearest}));
}

// Ticking "Custom size" shows the two fields in room kept for them: the dialog keeps its size and
// place, and the sections below do not move.
TEST_F(ImportImageDialogTest, TickingCustomSizeMovesNothing) {
  ImportImageDialog* dialog = open(picture(40, 30));
  const QRect surface = dialog->surface()->geometry();
  QWidget* filter = dialog->filterButton();
  // Mapped to window coordinates, so a shift of any parent of the filter button shows up too, not
  // just a move inside its own parent.
  const QPoint filterAt = filter->mapTo(&m_window, QPoint(0, 0));
  // Each value is the state expected after the click, not one that is set: the three clicks show,
  // hide and show the fields again.
  for (const bool ticked : {true, false, true}) {
    SCOPED_TRACE(ticked);
    clickOn(dialog->customCheckBox());
    testing::settle();
    EXPECT_EQ(dialog->customFields()->isVisible(), ticked);
    EXPECT_EQ(dialog->surface()->geometry(), surface);
    EXPECT_EQ(filter->mapTo(&m_window, QPoint(0, 0)), filterAt);
  }
}

TEST_F(ImportImageDialogTest, EscapeClosesWithoutAnAnswer) {
  QPointer<ImportImageDialog> dialog = open(picture(300, 200));
  testing::typeKey(&m_window, Qt::Key_Escape);
  // The closed dialog is deleted later through the event queue, so pending deletions must run
  // before the pointer can be null.
  testing::runDeferredDeletes();
  EXPECT_TRUE(dialog.isNull());
  ASSERT_EQ(m_results.size(), 1u);
  EXPECT_FALSE(m_results[0].has_value());
}

}  // namespace
}  // namespace mosalint
