/*
 * Builds a three-way question straight from ResultDialog, without a class of its own: each button
 * is tied to the value it answers with, so no click handlers are needed here. Text and buttons are
 * in place before the dialog opens.
 */
#include "app/dialogs/unsaved_changes_dialog.h"

#include <QLabel>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/result_dialog.h"

namespace mosalint {

ResultDialog<UnsavedChoice>* showUnsavedChangesDialog(
    const Theme& theme, QWidget* owner, std::function<void(std::optional<UnsavedChoice>)> done) {
  auto* dialog = new ResultDialog<UnsavedChoice>(theme, owner, std::move(done));
  dialog->setObjectName("unsavedChangesDialog");
  dialog->setTitle(QStringLiteral("Unsaved Changes"));
  // On one line where there is room.
  QLabel* text = ModalDialog::makeText(
      theme, QStringLiteral("You have unsaved changes. What would you like to do?"));
  dialog->setContent(withPreferredWidth(text, 380));
  dialog->addResultButton(QStringLiteral("Discard"), ModalDialog::ButtonKind::Text,
                          UnsavedChoice::Discard);
  // This answers with a value of its own, unlike closing the dialog another way, so done has to
  // handle both Cancel and an empty optional.
  dialog->addResultButton(QStringLiteral("Cancel"), ModalDialog::ButtonKind::Text,
                          UnsavedChoice::Cancel);
  dialog->addResultButton(QStringLiteral("Save"), ModalDialog::ButtonKind::Filled,
                          UnsavedChoice::Save);
  dialog->open();
  return dialog;
}

}  // namespace mosalint
