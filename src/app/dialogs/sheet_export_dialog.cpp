#include "app/dialogs/sheet_export_dialog.h"

#include <QCheckBox>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/number_field.h"

namespace mosalint {

SheetExportDialog::SheetExportDialog(const Theme& theme, QWidget* owner, int width, int height,
                                     int frameCount, Completion completion)
    : ResultDialog<SheetExportChoice>(theme, owner, std::move(completion)),
      m_width(width),
      m_height(height),
      m_frameCount(std::max(1, frameCount)) {
  setObjectName("sheetExportDialog");
  setTitle(QStringLiteral("Export Sprite Sheet"));
  const auto [content, column] = dialogColumn();
  content->setFixedWidth(kWidth);
  m_scale = exportScaleField(theme);
  column->addWidget(m_scale);
  column->addSpacing(16);
  m_columns = new NumberField(theme, QStringLiteral("Columns"), theme.surfaceContainerHigh(), 1,
                              m_frameCount, m_frameCount);
  column->addWidget(m_columns);
  column->addSpacing(4);
  m_output = exportSizeLine(theme);
  column->addWidget(m_output);
  column->addSpacing(16);
  m_data = new QCheckBox(QStringLiteral("Write JSON data file"));
  m_data->setFont(theme.font(Theme::kBodyMedium));
  m_data->setChecked(true);
  column->addWidget(m_data, 0, Qt::AlignLeft);
  for (NumberField* field : {m_scale, m_columns})
    connect(field->edit(), &QLineEdit::textChanged, this, [this] { showChoice(); });
  setContent(content);
  addCancelButton(QStringLiteral("Cancel"));
  m_export = addButton(QStringLiteral("Export"), ButtonKind::Filled, [this] { exportSheet(); });
  showChoice();
}

void SheetExportDialog::exportSheet() {
  const std::optional<int> scale = m_scale->value();
  const std::optional<int> columns = m_columns->value();
  if (!scale || !columns) return;
  complete(SheetExportChoice{*scale, *columns, m_data->isChecked()});
}

void SheetExportDialog::showChoice() {
  const std::optional<int> scale = m_scale->value();
  const std::optional<int> columns = m_columns->value();
  std::optional<QSize> size;
  if (scale && columns) {
    const int rows = (m_frameCount + *columns - 1) / *columns;
    size = QSize(*columns * m_width * *scale, rows * m_height * *scale);
  }
  showExportSize(m_output, size);
  m_export->setEnabled(size.has_value());
}

SheetExportDialog* showSheetExportDialog(const Theme& theme, QWidget* owner, int width, int height,
                                         int frameCount, SheetExportDialog::Completion done) {
  auto* dialog = new SheetExportDialog(theme, owner, width, height, frameCount, std::move(done));
  dialog->open();
  focusField(dialog->scaleField());
  return dialog;
}

}  // namespace mosalint
