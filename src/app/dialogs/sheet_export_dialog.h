#pragma once

#include "app/dialogs/export_dialog.h"

class QCheckBox;

namespace mosalint {

/// What the "Export Sprite Sheet" dialog answers.
struct SheetExportChoice {
  /// Each cell becomes scale x scale pixels, 1 to 64.
  int scale = 1;
  /// Frames to a row, 1 to the frame count.
  int columns = 1;
  /// A JSON data file describing the frames is written beside the sheet.
  bool writeData = true;
  friend bool operator==(const SheetExportChoice&, const SheetExportChoice&) = default;
};

/// The "Export Sprite Sheet" dialog: "Scale" (1 to 64), "Columns" (1 to the frame count, all
/// frames in one row at first) with the size of the sheet they make, "Write JSON data file"
/// and "Export", which answers with them.
class SheetExportDialog : public ExportDialog<SheetExportChoice> {
 public:
  /// width x height: the canvas; frameCount: the frames the sheet holds.
  SheetExportDialog(const Theme& theme, QWidget* owner, int width, int height, int frameCount,
                    Completion completion);

  NumberField* columnsField() const { return m_columns; }
  QCheckBox* dataCheckBox() const { return m_data; }

 protected:
  std::optional<SheetExportChoice> choice() const override;
  std::optional<QSize> outputSize() const override;

 private:
  int m_width;
  int m_height;
  int m_frameCount;
  NumberField* m_columns = nullptr;
  QCheckBox* m_data = nullptr;
};

/// Opens the dialog over owner's window, the keyboard in the scale field with its text selected;
/// done gets the choice, or nothing when the dialog was cancelled or dismissed.
SheetExportDialog* showSheetExportDialog(const Theme& theme, QWidget* owner, int width, int height,
                                         int frameCount, SheetExportDialog::Completion done);

}  // namespace mosalint
