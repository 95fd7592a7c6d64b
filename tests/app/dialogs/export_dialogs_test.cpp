// The export dialogs by the keyboard: the fields keep their numbers within range whatever is
// typed, Up and Down step them, Tab goes from field to field, Enter exports what they hold and
// Escape nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "app/dialogs/animation_export_dialog.h"
#include "app/dialogs/sheet_export_dialog.h"
#include "app/widgets/number_field.h"
#include "dialog_testing.h"

namespace mosalint {
namespace {

using testing::settle;
using testing::testTheme;

class ExportDialogsTest : public testing::DialogWindowTest {
 protected:
  AnimationExportDialog* animationDialog(int width = 16, int height = 8) {
    return showAnimationExportDialog(testTheme(), &m_window, QStringLiteral("Export GIF"), width,
                                     height, [this](std::optional<AnimationExportOptions> options) {
                                       ++m_answers;
                                       m_options = options;
                                     });
  }
  SheetExportDialog* sheetDialog(int frameCount, int width = 16, int height = 8) {
    // The frame count comes first in this helper so that the size can have defaults, but it goes
    // to the dialog after the size.
    return showSheetExportDialog(testTheme(), &m_window, width, height, frameCount,
                                 [this](std::optional<SheetExportChoice> choice) {
                                   ++m_answers;
                                   m_choice = choice;
                                 });
  }
  QWidget* focused() const { return QApplication::focusWidget(); }
  // A key to whatever has the keyboard, as a user types it.
  void press(Qt::Key key) {
    // The receiver is looked up anew for each key, so after a Tab the next key goes to the widget
    // it reached.
    QTest::keyClick(focused(), key);
    settle();
  }

  // Counted apart from the options because an empty optional stands for both "no answer yet" and
  // "dismissed"; the count tells the two apart.
  int m_answers = 0;
  std::optional<AnimationExportOptions> m_options;
  std::optional<SheetExportChoice> m_choice;
};

// What a field holds after typing into it: keys that would leave its range are refused.
struct TypedCase {
  const char* field;
  const char* typed;
  const char* shown;
  std::optional<int> value;
};

TEST_F(ExportDialogsTest, FieldsKeepTheirNumbersWithinRangeWhateverIsTyped) {
  // Typing is judged key by key. For 65 the 6 is taken and the 5 refused, as 65 is over 64; for
  // 65536 the last 6 is refused, leaving 6553; for -3 the minus is refused and the 3 stays. A lone
  // 0 in the scale is shown but has no value, being below the range.
  const TypedCase cases[] = {
      {"Scale", "64", "64", 64},
      {"Scale", "65", "6", 6},
      {"Scale", "100", "10", 10},
      {"Scale", "7x", "7", 7},
      {"Scale", "-3", "3", 3},
      {"Scale", "0", "0", std::nullopt},
      {"Scale", "", "", std::nullopt},
      {"Loop Count", "0", "0", 0},
      {"Loop Count", "65535", "65535", 65535},
      {"Loop Count", "65536", "6553", 6553},
      {"Loop Count", "123456", "12345", 12345},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " typed " + c.typed);
    AnimationExportDialog* dialog = animationDialog();
    NumberField* field = QString(c.field) == "Scale" ? dialog->scaleField() : dialog->loopField();
    typeInto(field, QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(field->value(), c.value);
    EXPECT_EQ(dialog->exportButton()->isEnabled(), c.value.has_value());
    // Enter with a number out of range exports nothing, and the dialog stays.
    press(Qt::Key_Return);
    EXPECT_EQ(m_answers, c.value ? 1 : 0);
    // Without a valid number the dialog is still open and has to be dismissed before the next
    // case. Escape counts as an answer too, which is why the count is reset after this step.
    if (!c.value) {
      EXPECT_TRUE(dialog->isOpen());
      press(Qt::Key_Escape);
    }
    m_answers = 0;
    testing::runDeferredDeletes();
  }
}

TEST_F(ExportDialogsTest, UpAndDownStepTheNumberWithinItsRange) {
  AnimationExportDialog* dialog = animationDialog();
  NumberField* scale = dialog->scaleField();
  ASSERT_EQ(focused(), scale->edit()) << "the keyboard starts in the scale field";
  EXPECT_EQ(scale->text(), "1");
  press(Qt::Key_Down);
  EXPECT_EQ(scale->text(), "1") << "never below 1";
  for (int i = 0; i < 3; ++i)
    press(Qt::Key_Up);
  EXPECT_EQ(scale->text(), "4");
  // One step up reaches 64; the second must leave it there.
  typeInto(scale, "63");
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  EXPECT_EQ(scale->text(), "64") << "never above 64";
  // An emptied field steps from the bottom of its range.
  typeInto(scale, "");
  press(Qt::Key_Up);
  EXPECT_EQ(scale->text(), "1");

  press(Qt::Key_Tab);
  ASSERT_EQ(focused(), dialog->loopField()->edit());
  press(Qt::Key_Down);
  EXPECT_EQ(dialog->loopField()->text(), "0") << "0, forever, is the bottom of the loop count";
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  EXPECT_EQ(dialog->loopField()->text(), "2");
}

TEST_F(ExportDialogsTest, EnterExportsTheScaleAndTheLoopCountAndEscapeNothing) {
  struct Case {
    const char* scale;
    const char* loops;
    int expectedScale;
    // Empty for a typed 0: endless looping is delivered as no number of plays.
    std::optional<int> expectedPlays;
    const char* output;
  };
  // The output is the 16 x 8 source times the scale: 4 gives 64 x 32, and 64 gives 1024 x 512.
  const Case cases[] = {
      {"1", "0", 1, std::nullopt, "Output: 16\u00D78"},
      {"4", "3", 4, 3, "Output: 64\u00D732"},
      {"64", "1", 64, 1, "Output: 1024\u00D7512"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("scale ") + c.scale + ", loops " + c.loops);
    AnimationExportDialog* dialog = animationDialog(16, 8);
    EXPECT_EQ(dialog->outputLine()->text(), QString::fromUtf8("Output: 16\u00D78"));
    // The scale's text is selected at first: typing replaces it.
    QTest::keyClicks(focused(), c.scale);
    press(Qt::Key_Tab);
    typeInto(dialog->loopField(), QString::fromLatin1(c.loops));
    EXPECT_EQ(dialog->outputLine()->text(), QString::fromUtf8(c.output));
    press(Qt::Key_Return);
    ASSERT_EQ(m_answers, 1);
    ASSERT_TRUE(m_options.has_value());
    EXPECT_EQ(m_options->scale, c.expectedScale);
    EXPECT_EQ(m_options->plays, c.expectedPlays);
    EXPECT_FALSE(dialog->isOpen());
    m_answers = 0;
    testing::runDeferredDeletes();
  }

  // m_options still holds the last case's answer, so finding it empty afterwards proves that
  // Escape delivered an empty optional. The typed 5 is dropped with the dialog.
  animationDialog();
  QTest::keyClicks(focused(), "5");
  press(Qt::Key_Escape);
  EXPECT_EQ(m_answers, 1);
  EXPECT_FALSE(m_options.has_value());
}

TEST_F(ExportDialogsTest, TheFieldsAreNamedWithTheirRangeForScreenReaders) {
  AnimationExportDialog* animation = animationDialog();
  EXPECT_EQ(animation->scaleField()->edit()->accessibleName(), "Scale");
  EXPECT_EQ(animation->scaleField()->edit()->accessibleDescription(), "1 to 64");
  EXPECT_EQ(animation->loopField()->edit()->accessibleName(), "Loop Count");
  EXPECT_EQ(animation->loopField()->edit()->accessibleDescription(), "0 to 65535");
  // The first dialog is closed and deleted before the second one opens in the same window.
  press(Qt::Key_Escape);
  testing::runDeferredDeletes();
  // The upper bound of the columns is the frame count, 5 here, not a fixed number.
  SheetExportDialog* sheet = sheetDialog(5);
  EXPECT_EQ(sheet->columnsField()->edit()->accessibleName(), "Columns");
  EXPECT_EQ(sheet->columnsField()->edit()->accessibleDescription(), "1 to 5");
}

TEST_F(ExportDialogsTest, TheSheetsColumnsStayWithinTheFramesAndTheDataFileIsAChoice) {
  SheetExportDialog* dialog = sheetDialog(5, 16, 8);
  EXPECT_EQ(dialog->columnsField()->text(), "5") << "every frame in one row at first";
  EXPECT_EQ(dialog->outputLine()->text(), QString::fromUtf8("Output: 80\u00D78"));
  EXPECT_TRUE(dialog->dataCheckBox()->isChecked());

  QTest::keyClicks(focused(), "2");  // the scale
  press(Qt::Key_Tab);
  ASSERT_EQ(focused(), dialog->columnsField()->edit());
  // typeInto() empties the field first, so refusing the 6 leaves nothing. The empty field and the
  // 0 typed next both lack a number in range, and either one disables the export.
  typeInto(dialog->columnsField(), "6");
  EXPECT_EQ(dialog->columnsField()->text(), "") << "no more columns than frames";
  EXPECT_FALSE(dialog->exportButton()->isEnabled());
  typeInto(dialog->columnsField(), "0");
  EXPECT_FALSE(dialog->exportButton()->isEnabled());
  // Five frames in 2 columns need 3 rows, the last one half full. At scale 2 a frame is 32 x 16,
  // so the sheet is 2 * 32 = 64 by 3 * 16 = 48.
  typeInto(dialog->columnsField(), "2");
  EXPECT_EQ(dialog->outputLine()->text(), QString::fromUtf8("Output: 64\u00D748"))
      << "2 columns of 3 rows of 32 x 16";
  // From 2 the steps give 3, 4 and 5; the fourth must stop at the frame count.
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  EXPECT_EQ(dialog->columnsField()->text(), "5");

  press(Qt::Key_Tab);
  ASSERT_EQ(focused(), dialog->dataCheckBox());
  press(Qt::Key_Space);
  EXPECT_FALSE(dialog->dataCheckBox()->isChecked());
  // Enter exports even with the focus on the checkbox. The choice then carries the scale, the
  // columns and whether the data file is wanted.
  press(Qt::Key_Return);
  ASSERT_EQ(m_answers, 1);
  ASSERT_TRUE(m_choice.has_value());
  EXPECT_EQ(*m_choice, (SheetExportChoice{2, 5, false}));
}

TEST_F(ExportDialogsTest, TheSheetsDataFileIsWrittenUnlessUnticked) {
  // Nothing is touched before Enter, so the choice shows the defaults: scale 1, one column per
  // frame and the data file on.
  sheetDialog(3);
  press(Qt::Key_Return);
  ASSERT_TRUE(m_choice.has_value());
  EXPECT_EQ(*m_choice, (SheetExportChoice{1, 3, true}));
}

}  // namespace
}  // namespace mosalint
