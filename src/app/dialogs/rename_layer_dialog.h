#pragma once

#include <QString>

#include "app/widgets/result_dialog.h"

class QAbstractButton;

namespace mosalint {

class TextField;

/// The "Rename Layer" dialog: a "Name" field holding the layer's name and "Rename", which yields
/// the name typed; with only blanks in the field it does nothing.
class RenameLayerDialog : public ResultDialog<QString> {
 public:
  static constexpr int kWidth = 300;

  RenameLayerDialog(const Theme& theme, QWidget* owner, const QString& name,
                    Completion completion);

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
                                         RenameLayerDialog::Completion done);

}  // namespace mosalint
