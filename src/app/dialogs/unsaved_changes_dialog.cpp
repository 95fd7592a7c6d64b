#include "app/dialogs/unsaved_changes_dialog.h"

#include "app/widgets/result_dialog.h"

namespace mosalint {

ResultDialog<UnsavedChoice>* showUnsavedChangesDialog(
    const Theme& theme, QWidget* owner, std::function<void(std::optional<UnsavedChoice>)> done) {
  auto* dialog = new ResultDialog<UnsavedChoice>(theme, owner, std::move(done));
  dialog->setObjectName("unsavedChangesDialog");
  dialog->setTitle(QStringLiteral("Unsaved Changes"));
  dialog->setText(QStringLiteral("You have unsaved changes. What would you like to do?"));
  dialog->addResultButton(QStringLiteral("Discard"), ModalDialog::ButtonKind::Text,
                          UnsavedChoice::Discard);
  dialog->addResultButton(QStringLiteral("Cancel"), ModalDialog::ButtonKind::Text,
                          UnsavedChoice::Cancel);
  dialog->addResultButton(QStringLiteral("Save"), ModalDialog::ButtonKind::Filled,
                          UnsavedChoice::Save);
  dialog->open();
  return dialog;
}

}  // namespace mosalint
