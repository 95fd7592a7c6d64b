#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <optional>

#include "app/dialogs/dialog_parts.h"
#include "app/widgets/number_field.h"
#include "app/widgets/result_dialog.h"

namespace mosalint {

/// What every export dialog has: the "Scale" field first, a line with the size of the picture the
/// choice makes, "Cancel" and "Export", which answers with the choice and is disabled while a
/// field holds no number of its range. A dialog of an export adds its own fields between.
template <typename Choice>
class ExportDialog : public ResultDialog<Choice> {
 public:
  static constexpr int kWidth = 300;
  using Completion = typename ResultDialog<Choice>::Completion;

  /// What "Export" does: nothing while a field holds no number of its range.
  void exportChoice() {
    if (std::optional<Choice> chosen = choice()) this->complete(*chosen);
  }

  NumberField* scaleField() const { return m_scale; }
  QLabel* outputLine() const { return m_output; }
  QAbstractButton* exportButton() const { return m_export; }

 protected:
  /// The dialog titled title with the scale field in its column; the output line is made, for the
  /// dialog to place. The dialog adds its parts to column() and then calls finish().
  ExportDialog(const Theme& theme, QWidget* owner, const QString& title, Completion completion)
      : ResultDialog<Choice>(theme, owner, std::move(completion)) {
    this->setTitle(title);
    const DialogColumn parts = dialogColumn();
    m_content = parts.content;
    m_column = parts.column;
    m_content->setFixedWidth(kWidth);
    m_scale = exportScaleField(theme);
    m_column->addWidget(m_scale);
    watch(m_scale);
    m_output = exportSizeLine(theme);
  }

  QVBoxLayout* column() const { return m_column; }
  /// The choice is shown again whenever field's text changes.
  void watch(NumberField* field) {
    QObject::connect(field->edit(), &QLineEdit::textChanged, this, [this] { showChoice(); });
  }
  /// Gives the dialog its content and its buttons, and shows the choice.
  void finish() {
    this->setContent(m_content);
    this->addCancelButton(QStringLiteral("Cancel"));
    m_export = this->addButton(QStringLiteral("Export"), ModalDialog::ButtonKind::Filled,
                               [this] { exportChoice(); });
    showChoice();
  }

  /// The choice the fields hold; nothing while one holds no number of its range.
  virtual std::optional<Choice> choice() const = 0;
  /// The size of the picture the choice makes; nothing while there is no choice.
  virtual std::optional<QSize> outputSize() const = 0;

 private:
  void showChoice() {
    if (!m_export) return;  // still being built
    showExportSize(m_output, outputSize());
    m_export->setEnabled(choice().has_value());
  }

  QWidget* m_content = nullptr;
  QVBoxLayout* m_column = nullptr;
  NumberField* m_scale = nullptr;
  QLabel* m_output = nullptr;
  QAbstractButton* m_export = nullptr;
};

}  // namespace mosalint
