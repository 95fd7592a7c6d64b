/*
 * Asks for a name in one text field and completes the dialog with it. The constructor builds the
 * field and the button, whose handler is rename(); the free function builds the dialog, opens it
 * and only then moves the keyboard into the field.
 */
#include "app/dialogs/rename_layer_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "app/theme/theme.h"
#include "app/widgets/text_field.h"

namespace mosalint {

RenameLayerDialog::RenameLayerDialog(const Theme& theme, QWidget* owner, const QString& name,
                                     Completion completion, const QString& title)
    : ResultDialog<QString>(theme, owner, std::move(completion)) {
  setObjectName("renameLayerDialog");
  setTitle(title);
  auto* content = new QWidget;
  content->setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  m_name = new TextField(theme, QStringLiteral("Name"), theme.surfaceContainerHigh());
  m_name->setText(name);
  column->addWidget(m_name);
  setContent(content);
  addCancelButton(QStringLiteral("Cancel"));
  m_rename = addButton(QStringLiteral("Rename"), ButtonKind::Filled, [this] { rename(); });
}

void RenameLayerDialog::rename() {
  // Trimming serves only the test for blanks. The text is passed on as typed, so " Sky " keeps
  // both spaces, while three spaces alone return early and complete() is not called.
  const QString name = m_name->text();
  if (name.trimmed().isEmpty()) return;
  complete(name);
}

RenameLayerDialog* showRenameLayerDialog(const Theme& theme, QWidget* owner, const QString& name,
                                         RenameLayerDialog::Completion done, const QString& title) {
  auto* dialog = new RenameLayerDialog(theme, owner, name, std::move(done), title);
  dialog->open();
  // Typing replaces the name at once; Enter presses "Rename".
  dialog->nameField()->edit()->setFocus(Qt::OtherFocusReason);
  dialog->nameField()->edit()->selectAll();
  return dialog;
}

}  // namespace mosalint
