#pragma once

#include "app/widgets/result_dialog.h"

class QAbstractButton;
class QCheckBox;
class QLabel;

namespace mosalint {

class NumberField;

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
/// and "Export", which answers with them. "Export" is disabled while a field holds no number of
/// its range.
class SheetExportDialog : public ResultDialog<SheetExportChoice> {
 public:
  static constexpr int kWidth = 300;

  /// width x height: the canvas; frameCount: the frames the sheet holds.
  SheetExportDialog(const Theme& theme, QWidget* owner, int width, int height, int frameCount,
                    Completion completion);

  /// What "Export" does: nothing while a field holds no number of its range.
  void exportSheet();

  NumberField* scaleField() const { return m_scale; }
  NumberField* columnsField() const { return m_columns; }
  QCheckBox* dataCheckBox() const { return m_data; }
  QLabel* outputLine() const { return m_output; }
  QAbstractButton* exportButton() const { return m_export; }

 private:
  void showChoice();

  int m_width;
  int m_height;
  int m_frameCount;
  NumberField* m_scale = nullptr;
  NumberField* m_columns = nullptr;
  QCheckBox* m_data = nullptr;
  QLabel* m_output = nullptr;
  QAbstractButton* m_export = nullptr;
};

/// Opens the dialog over owner's window, the keyboard in the scale field with its text selected;
/// done gets the choice, or nothing when the dialog was cancelled or dismissed.
SheetExportDialog* showSheetExportDialog(const Theme& theme, QWidget* owner, int width, int height,
                                         int frameCount, SheetExportDialog::Completion done);

}  // namespace mosalint
