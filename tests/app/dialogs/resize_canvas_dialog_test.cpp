/*
 * Checks the dialog that asks for a new canvas size and for the anchor, one of nine positions in a
 * square. open() shows it with a starting size and collects answers in m_results. The tests work
 * by mouse and by keyboard, and also read what the anchor buttons tell assistive technology.
 * Confirming gives width, height and anchor together; an invalid size keeps the dialog open, and
 * Cancel or Escape gives an empty answer.
 */
#include "app/dialogs/resize_canvas_dialog.h"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "app/widgets/icon_button.h"
#include "dialog_testing.h"
#include "support/accessible_checks.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::settle;
using testing::typeKey;

using Results = std::vector<std::optional<CanvasResizeChoice>>;

class ResizeCanvasDialogTest : public testing::DialogWindowTest {
 protected:
  // The default sides differ, so an answer with width and height swapped would not compare equal.
  ResizeCanvasDialog* open(int width = 24, int height = 10) {
    ResizeCanvasDialog* dialog = showResizeCanvasDialog(
        testing::testTheme(), &m_window, width, height,
        [this](std::optional<CanvasResizeChoice> choice) { m_results.push_back(choice); });
    settle();
    return dialog;
  }
  // Tab from the dialog's first focus (on "Resize") until the keyboard is on an anchor button.
  IconButton* tabToAnchors(ResizeCanvasDialog* dialog) {
    // The limit of 12 presses ends the search with nullptr when Tab never reaches an anchor,
    // instead of looping forever.
    for (int tab = 0; tab < 12; ++tab) {
      typeKey(&m_window, Qt::Key_Tab);
      for (int index = 0; index < 9; ++index) {
        // CanvasAnchor values count along the rows from the top left: 0 is Top Left, 4 is Center
        // and 8 is Bottom Right.
        IconButton* button = dialog->anchorButton(static_cast<CanvasAnchor>(index));
        if (button->hasFocus()) return button;
      }
    }
    return nullptr;
  }

  Results m_results;
};

TEST_F(ResizeCanvasDialogTest, ShowsTheCanvasSizeAndNineNamedAnchorsWithTheCenterChosen) {
  ResizeCanvasDialog* dialog = open(24, 10);
  EXPECT_EQ(dialog->content()->width(), ResizeCanvasDialog::kWidth);
  const QStringList texts = testing::labelTexts(dialog);
  for (const char* text :
       {"Resize Canvas", "Size", "Anchor", "\u00D7", "Max: 2048\u00D72048", "Width", "Height"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
  }
  EXPECT_EQ(dialog->widthField()->text(), "24");
  EXPECT_EQ(dialog->heightField()->text(), "10");
  const char* names[] = {"Top Left", "Top",         "Top Right", "Left",        "Center",
                         "Right",    "Bottom Left", "Bottom",    "Bottom Right"};
  for (int index = 0; index < 9; ++index) {
    IconButton* button = dialog->anchorButton(static_cast<CanvasAnchor>(index));
    SCOPED_TRACE(names[index]);
    EXPECT_EQ(testing::accessibleName(button), names[index]);
    QAccessibleInterface* face = testing::accessible(button);
    ASSERT_NE(face, nullptr);
    // Announced as radio buttons because exactly one of the nine is chosen at a time; the state
    // and the filled look must both mark index 4.
    EXPECT_EQ(face->role(), QAccessible::RadioButton);
    EXPECT_EQ(face->state().checked, index == 4);
    EXPECT_EQ(button->variant(),
              index == 4 ? IconButton::Variant::Filled : IconButton::Variant::Outlined);
  }
  // In a square, reading order.
  EXPECT_LT(dialog->anchorButton(CanvasAnchor::TopLeft)->x(),
            dialog->anchorButton(CanvasAnchor::TopRight)->x());
  EXPECT_EQ(dialog->anchorButton(CanvasAnchor::TopLeft)->x(),
            dialog->anchorButton(CanvasAnchor::BottomLeft)->x());
  EXPECT_LT(dialog->anchorButton(CanvasAnchor::Top)->y(),
            dialog->anchorButton(CanvasAnchor::Bottom)->y());

  // The first focus is on the Resize button, so Return at once confirms the unchanged size with
  // the centre anchor.
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_results, (Results{CanvasResizeChoice{24, 10, CanvasAnchor::Center}}));
}

TEST_F(ResizeCanvasDialogTest, TypedSizeAndAClickedAnchorAreTheChoice) {
  ResizeCanvasDialog* dialog = open();
  typeInto(dialog->widthField(), "100");
  // The spaces around the 7 are dropped when the field is read, giving a height of 7.
  typeInto(dialog->heightField(), " 7 ");
  clickOn(dialog->anchorButton(CanvasAnchor::BottomRight));
  EXPECT_EQ(dialog->anchor(), CanvasAnchor::BottomRight);
  // Choosing one anchor releases the one chosen before it.
  EXPECT_FALSE(dialog->anchorButton(CanvasAnchor::Center)->isChecked());
  // A second click on the chosen one keeps it.
  clickOn(dialog->anchorButton(CanvasAnchor::BottomRight));
  EXPECT_TRUE(dialog->anchorButton(CanvasAnchor::BottomRight)->isChecked());
  clickOn(dialog->resizeButton());
  EXPECT_EQ(m_results, (Results{CanvasResizeChoice{100, 7, CanvasAnchor::BottomRight}}));
}

TEST_F(ResizeCanvasDialogTest, TheKeyboardReachesTheAnchorsAndTheArrowsMoveTheChoice) {
  ResizeCanvasDialog* dialog = open();
  IconButton* focused = tabToAnchors(dialog);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, dialog->anchorButton(CanvasAnchor::Center))
      << "Tab stops at the chosen anchor";
  struct Step {
    Qt::Key key;
    CanvasAnchor chosen;
  };
  // From Center, index 4, the keys walk 3, 0, 1, 2, 5, 8, 7: left and right change the index by 1,
  // up and down by 3. No step tries to leave the square.
  const Step steps[] = {
      {Qt::Key_Left, CanvasAnchor::Left},   {Qt::Key_Up, CanvasAnchor::TopLeft},
      {Qt::Key_Right, CanvasAnchor::Top},   {Qt::Key_Right, CanvasAnchor::TopRight},
      {Qt::Key_Down, CanvasAnchor::Right},  {Qt::Key_Down, CanvasAnchor::BottomRight},
      {Qt::Key_Left, CanvasAnchor::Bottom},
  };
  for (const Step& step : steps) {
    typeKey(&m_window, step.key);
    EXPECT_EQ(dialog->anchor(), step.chosen)
        << ResizeCanvasDialog::anchorName(step.chosen).toStdString();
    // Focus must travel with the choice, since the next arrow key goes to whichever button holds
    // it.
    EXPECT_TRUE(dialog->anchorButton(step.chosen)->hasFocus());
  }
  // Enter on the square confirms the dialog with the choice, the size unchanged.
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_results, (Results{CanvasResizeChoice{24, 10, CanvasAnchor::Bottom}}));
}

TEST_F(ResizeCanvasDialogTest, AnInvalidSizeLeavesTheDialogOpen) {
  for (const testing::SizeTexts& c : testing::kNoCanvasSizes) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    QPointer<ResizeCanvasDialog> dialog = open();
    typeInto(dialog->widthField(), c.width);
    typeInto(dialog->heightField(), c.height);
    // Confirms by keyboard with the focus still in the height field, so the refusal has to hold
    // without a click on Resize.
    typeKey(&m_window, Qt::Key_Return);
    EXPECT_TRUE(m_results.empty());
    EXPECT_TRUE(dialog && dialog->isOpen());
    dialog->dismiss();
    // Drops any answer given by dismiss(), so the next round starts from an empty list.
    m_results.clear();
  }
  ResizeCanvasDialog* dialog = open();
  typeInto(dialog->widthField(), "2048");
  typeInto(dialog->heightField(), "1");
  // Key_Enter is the keypad key, distinct from Key_Return in Qt, and it must confirm as well. The
  // size pairs the maximum width with a height of 1.
  typeKey(&m_window, Qt::Key_Enter);
  EXPECT_EQ(m_results, (Results{CanvasResizeChoice{2048, 1, CanvasAnchor::Center}}));
}

TEST_F(ResizeCanvasDialogTest, CancelAndEscapeGiveNothing) {
  ResizeCanvasDialog* dialog = open();
  clickOn(testing::buttonLabelled(dialog, "Cancel"));
  open();
  typeKey(&m_window, Qt::Key_Escape);
  EXPECT_EQ(m_results, (Results{std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace mosalint
