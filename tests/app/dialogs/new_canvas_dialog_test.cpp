/*
 * Checks the dialog that asks for the size of a new canvas, from its preset chips to its two size
 * fields. open() shows it on the fixture's window and collects answers in m_results; create()
 * presses its confirming button. A valid size gives one answer, Cancel or Escape gives an empty
 * one, and an invalid size gives none and keeps the dialog open.
 */
#include "app/dialogs/new_canvas_dialog.h"

#include <QPointer>
#include <vector>

#include "app/widgets/choice_chip.h"
#include "dialog_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;

using Results = std::vector<std::optional<CanvasSize>>;

class NewCanvasDialogTest : public testing::DialogWindowTest {
 protected:
  NewCanvasDialog* open() {
    NewCanvasDialog* dialog =
        showNewCanvasDialog(testing::testTheme(), &m_window,
                            [this](std::optional<CanvasSize> size) { m_results.push_back(size); });
    testing::settle();
    return dialog;
  }
  void create(NewCanvasDialog* dialog) { clickOn(testing::buttonLabelled(dialog, "Create")); }

  Results m_results;
};

TEST_F(NewCanvasDialogTest, LooksAsDescribedAndCreateAtOnceGives16By16) {
  NewCanvasDialog* dialog = open();
  EXPECT_EQ(dialog->content()->width(), NewCanvasDialog::kWidth);
  const QStringList texts = testing::labelTexts(dialog);
  for (const char* text : {"New Canvas", "Preset Sizes", "Custom Size", "\u00D7",
                           "Max: 2048\u00D72048", "Width", "Height"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
  }
  const char* labels[] = {"8\u00D78",   "16\u00D716",   "32\u00D732",
                          "64\u00D764", "128\u00D7128", "256\u00D7256"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dialog->presetChip(i)->text(), QString::fromUtf8(labels[i]));
    // Only chip 1, 16 by 16, is selected at the start, matching the text of the fields below.
    EXPECT_EQ(dialog->presetChip(i)->isSelected(), i == 1) << labels[i];
  }
  // The chips wrap into rows inside the 320 units.
  EXPECT_GT(dialog->presetChip(5)->geometry().top(), dialog->presetChip(0)->geometry().top());
  EXPECT_EQ(dialog->widthField()->text(), "16");
  EXPECT_EQ(dialog->heightField()->text(), "16");
  create(dialog);
  EXPECT_EQ(m_results, (Results{CanvasSize{16, 16}}));
}

TEST_F(NewCanvasDialogTest, APresetFillsTheFieldsAndTypingMakesACustomSize) {
  NewCanvasDialog* dialog = open();
  clickOn(dialog->presetChip(3));
  EXPECT_TRUE(dialog->presetChip(3)->isSelected());
  EXPECT_FALSE(dialog->presetChip(1)->isSelected());
  EXPECT_EQ(dialog->widthField()->text(), "64");
  EXPECT_EQ(dialog->heightField()->text(), "64");

  // Only the width is typed, so the height keeps the 64 filled in by the preset and the answer
  // becomes 100 by 64.
  typeInto(dialog->widthField(), "100");
  EXPECT_TRUE(dialog->usesCustomSize());
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(dialog->presetChip(i)->isSelected());
  create(dialog);
  EXPECT_EQ(m_results, (Results{CanvasSize{100, 64}}));
}

TEST_F(NewCanvasDialogTest, AnInvalidCustomSizeLeavesTheDialogOpen) {
  for (const testing::SizeTexts& c : testing::kNoCanvasSizes) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    // If the dialog were closed and deleted by Create, the QPointer would read as null in the
    // check below.
    QPointer<NewCanvasDialog> dialog = open();
    typeInto(dialog->widthField(), c.width);
    typeInto(dialog->heightField(), c.height);
    create(dialog);
    EXPECT_TRUE(m_results.empty());
    EXPECT_TRUE(dialog && dialog->isOpen());
    // The refused dialog is closed by hand, and the list is cleared afterwards so that any answer
    // from closing cannot spoil the next round's check for emptiness.
    dialog->dismiss();
    m_results.clear();
  }
  NewCanvasDialog* dialog = open();
  // Spaces around the number are ignored and 2048, the stated maximum, is itself accepted. Return
  // inside the height field confirms just as the Create button does.
  typeInto(dialog->widthField(), " 2048 ");
  typeInto(dialog->heightField(), "2048");
  QTest::keyClick(dialog->heightField()->edit(), Qt::Key_Return);
  EXPECT_EQ(m_results, (Results{CanvasSize{2048, 2048}}));
}

TEST_F(NewCanvasDialogTest, CancelAndEscapeGiveNothing) {
  NewCanvasDialog* dialog = open();
  clickOn(testing::buttonLabelled(dialog, "Cancel"));
  open();
  testing::typeKey(&m_window, Qt::Key_Escape);
  // One empty answer for each dialog: a close that reported twice or not at all would change the
  // length of the list.
  EXPECT_EQ(m_results, (Results{std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace mosalint
