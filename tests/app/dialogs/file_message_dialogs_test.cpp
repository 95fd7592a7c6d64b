/*
 * Checks the load-error and unsaved-changes dialogs by their text, icons, layout and answers. A
 * test shows a dialog on the fixture's m_window, settles so that layout is finished, then looks up
 * labels by object name and buttons by caption. The load-error dialog takes no answer callback, so
 * its closing is read from the dialog itself. The unsaved-changes dialog reports through a
 * callback, which appends to a vector local to the test.
 */
#include <QPointer>
#include <vector>

#include "app/dialogs/load_error_dialog.h"
#include "app/dialogs/unsaved_changes_dialog.h"
#include "app/theme/theme.h"
#include "app/widgets/filled_button.h"
#include "app/widgets/icon_view.h"
#include "app/widgets/result_dialog.h"
#include "app/widgets/text_button.h"
#include "dialog_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;

class FileMessageDialogTest : public testing::DialogWindowTest {};

TEST_F(FileMessageDialogTest, EachKindOfRefusedFileHasItsTitleAndIcon) {
  // The last row passes a kind that none of the others use and expects the same title and icon as
  // "error", so an unknown kind falls back to the general error.
  const struct {
    const char* kind;
    const char* title;
    const char* icon;
  } kinds[] = {{"format", "Invalid File Format", "broken_image"},
               {"corrupt", "Corrupt File", "warning"},
               {"size", "Canvas Too Large", "aspect_ratio"},
               {"validation", "Invalid File Content", "error_outline"},
               {"error", "Load Error", "error"},
               {"anything else", "Load Error", "error"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // The QPointer turns null if the dialog is deleted after OK, so the check at the end of the
    // round never reads a dangling pointer.
    QPointer<ModalDialog> dialog =
        showLoadErrorDialog(testing::testTheme(), &m_window, "big.json", "The message.", k.kind);
    testing::settle();
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), k.title);
    IconView* icon = nullptr;
    // The dynamic_cast selects by C++ type over plain QWidget children, and the first match is
    // kept.
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
      if (!icon) icon = dynamic_cast<IconView*>(child);
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->iconName(), k.icon);
    EXPECT_EQ(icon->sizeHint(), QSize(48, 48));
    // bottom() is the last row inside the icon: at y 24 and 48 high it gives 71, so a title
    // starting at 72 passes and one at 71 overlaps.
    EXPECT_LT(icon->geometry().bottom(), dialog->findChild<QLabel*>("dialogTitle")->y());
    clickOn(testing::buttonLabelled(dialog, "OK"));
    EXPECT_FALSE(dialog && dialog->isOpen());
  }
}

TEST_F(FileMessageDialogTest, FileNameAndMessageArePlainLeftAlignedLines) {
  // The name contains markup on purpose: as rich text the tags would vanish and x would turn bold,
  // while plain text shows them as typed.
  ModalDialog* dialog = showLoadErrorDialog(testing::testTheme(), &m_window, "<b>x</b>.json",
                                            "Canvas too large: 4096\u00D716.", "size");
  testing::settle();
  auto* file = dialog->findChild<QLabel*>("loadErrorFile");
  auto* message = dialog->findChild<QLabel*>("loadErrorMessage");
  EXPECT_EQ(file->text(), "File: <b>x</b>.json");
  EXPECT_EQ(file->textFormat(), Qt::PlainText);
  EXPECT_EQ(message->text(), "Canvas too large: 4096\u00D716.");
  EXPECT_EQ(message->textFormat(), Qt::PlainText);
  // The extra 1 makes up for bottom() being inside the label: a file line at y 0 and 20 high ends
  // at 19, so a message at y 28 gives a gap of 28 - 19 - 1 = 8.
  EXPECT_EQ(message->y() - file->geometry().bottom() - 1, 8);
  EXPECT_EQ(file->x(), message->x());
  EXPECT_TRUE(file->alignment() & Qt::AlignLeft);
}

TEST_F(FileMessageDialogTest, UnsavedChangesOffersDiscardCancelAndSave) {
  const std::pair<const char*, std::optional<UnsavedChoice>> answers[] = {
      {"Discard", UnsavedChoice::Discard},
      {"Cancel", UnsavedChoice::Cancel},
      {"Save", UnsavedChoice::Save}};
  for (const auto& [label, expected] : answers) {
    // A fresh vector each round means the comparison with one element also fails when an answer is
    // missing or given twice. The callback holds it by reference.
    std::vector<std::optional<UnsavedChoice>> got;
    ResultDialog<UnsavedChoice>* dialog = showUnsavedChangesDialog(
        testing::testTheme(), &m_window, [&](std::optional<UnsavedChoice> c) { got.push_back(c); });
    testing::settle();
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), "Unsaved Changes");
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogText")->text(),
              "You have unsaved changes. What would you like to do?");
    // In this order, Save last and emphasised.
    QAbstractButton* discard = testing::buttonLabelled(dialog, "Discard");
    QAbstractButton* cancel = testing::buttonLabelled(dialog, "Cancel");
    QAbstractButton* save = testing::buttonLabelled(dialog, "Save");
    EXPECT_LT(discard->x(), cancel->x());
    EXPECT_LT(cancel->x(), save->x());
    EXPECT_NE(dynamic_cast<FilledButton*>(save), nullptr);
    EXPECT_NE(dynamic_cast<TextButton*>(discard), nullptr);
    EXPECT_NE(dynamic_cast<TextButton*>(cancel), nullptr);
    clickOn(testing::buttonLabelled(dialog, label));
    EXPECT_EQ(got, (std::vector<std::optional<UnsavedChoice>>{expected}));
  }
  std::vector<std::optional<UnsavedChoice>> got;
  showUnsavedChangesDialog(testing::testTheme(), &m_window,
                           [&](std::optional<UnsavedChoice> c) { got.push_back(c); });
  testing::settle();
  testing::typeKey(&m_window, Qt::Key_Escape);
  // Escape gives an empty optional, which is a different answer from the explicit
  // UnsavedChoice::Cancel of the Cancel button.
  EXPECT_EQ(got, (std::vector<std::optional<UnsavedChoice>>{std::nullopt}));
}

}  // namespace
}  // namespace mosalint
