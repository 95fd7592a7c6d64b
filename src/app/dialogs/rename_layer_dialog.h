#pragma once

#include <QString>

#include "app/widgets/result_dialog.h"

class QAbstractButton;

namespace mosalint {

class TextField;

/// The "Rename Layer" dialog (or another title, for a tag): a "Name" field holding the name and
/// "Rename", which yields the name typed; with only blanks in the field it does nothing.
class RenameLayerDialog : public ResultDialog<QString> {
 public:
  static constexpr int kWidth = 300;

  RenameLayerDialog(const Theme& theme, QWidget* owner, const QString& name, Completion completion,
                    const QString& title = QStringLiteral("Rename Layer"));

  /// What "Rename" does.
  void rename();

  TextField* nameField() const { return m_name; }
  QAbstractButton* renameButton() const { return m_rename; }

 private:
  TextField* m_name = nullptr;
  QAbstractButton* m_rename = nullptr;
};

/// Opens the dialog over owner's window for a layer named name, the keyboard in the field with
/// the name selected; done gets the new name, or nothing when the dialog was cancelled or
/// dismissed.
RenameLayerDialog* showRenameLayerDialog(const Theme& theme, QWidget* owner, const QString& name,
                                         RenameLayerDialog::Completion done,
                                         const QString& title = QStringLiteral("Rename Layer"));

}  // namespace mosalint
