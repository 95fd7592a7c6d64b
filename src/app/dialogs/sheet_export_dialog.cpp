/*
 * Extends the shared export dialog with a column count and a choice about the data file. choice()
 * gathers the inputs and outputSize() derives the sheet's pixel size from it, so both are empty
 * whenever the scale or the column count has no value.
 */
#include "app/dialogs/sheet_export_dialog.h"

#include <QCheckBox>
#include <algorithm>

#include "app/theme/theme.h"

namespace mosalint {

// A frame count below 1 is raised to 1, which keeps the column range from being empty.
SheetExportDialog::SheetExportDialog(const Theme& theme, QWidget* owner, int width, int height,
                                     int frameCount, Completion completion)
    : ExportDialog<SheetExportChoice>(theme, owner, QStringLiteral("Export Sprite Sheet"),
                                      std::move(completion)),
      m_width(width),
      m_height(height),
      m_frameCount(std::max(1, frameCount)) {
  setObjectName("sheetExportDialog");
  column()->addSpacing(16);
  m_columns = new NumberField(theme, QStringLiteral("Columns"), theme.surfaceContainerHigh(), 1,
                              m_frameCount, m_frameCount);
  column()->addWidget(m_columns);
  column()->addSpacing(4);
  column()->addWidget(outputLine());
  column()->addSpacing(16);
  m_data = new QCheckBox(QStringLiteral("Write JSON data file"));
  m_data->setFont(theme.font(Theme::kBodyMedium));
  m_data->setChecked(true);
  column()->addWidget(m_data, 0, Qt::AlignLeft);
  // Both overrides use m_columns, and choice() also reads m_data, without null checks, so the two
  // widgets are created before these closing calls.
  watch(m_columns);
  finish();
}

std::optional<SheetExportChoice> SheetExportDialog::choice() const {
  const std::optional<int> scale = scaleField()->value();
  const std::optional<int> columns = m_columns->value();
  if (!scale || !columns) return std::nullopt;
  return SheetExportChoice{*scale, *columns, m_data->isChecked()};
}

std::optional<QSize> SheetExportDialog::outputSize() const {
  const std::optional<SheetExportChoice> chosen = choice();
  if (!chosen) return std::nullopt;
  // Rounds up so that a partly filled last row still counts: 10 frames in 4 columns give (10 + 3)
  // / 4 = 3 rows. With a 16 x 16 canvas at scale 2 the sheet is 128 x 96.
  const int rows = (m_frameCount + chosen->columns - 1) / chosen->columns;
  return QSize(chosen->columns * m_width * chosen->scale, rows * m_height * chosen->scale);
}

SheetExportDialog* showSheetExportDialog(const Theme& theme, QWidget* owner, int width, int height,
                                         int frameCount, SheetExportDialog::Completion done) {
  auto* dialog = new SheetExportDialog(theme, owner, width, height, frameCount, std::move(done));
  dialog->open();
  focusField(dialog->scaleField());
  return dialog;
}

}  // namespace mosalint
