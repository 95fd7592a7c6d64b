#pragma once

// The checkerboard settings: a preview of the pattern behind transparent cells and one row per
// colour ("Light Cell" for cells whose column + row is even, "Dark Cell" for the others). A row
// opens the colour picker over this dialog; a chosen colour takes effect at once, in the preview
// and through onChanged on the canvas, while the dialog stays open. "Done", Escape and a click
// outside close it, keeping every colour chosen.
#include <QPointer>
#include <cstdint>
#include <functional>

#include "app/widgets/modal_dialog.h"

class QAbstractButton;

namespace mosalint {

class ColorPickerDialog;

class CheckerSettingsDialog : public ModalDialog {
 public:
  enum class Cell { Light, Dark };
  using OnChanged = std::function<void(std::uint32_t color1, std::uint32_t color2)>;

  static constexpr int kPreviewSide = 64;
  static constexpr int kPreviewCells = 4;
  static constexpr int kRowSwatchSide = 32;
  static constexpr int kContentWidth = 280;

  /// A dialog over owner's window showing color1 (even cells) and color2 (odd cells), not yet
  /// open. onChanged receives both colours after each change.
  CheckerSettingsDialog(const Theme& theme, QWidget* owner, std::uint32_t color1,
                        std::uint32_t color2, OnChanged onChanged);

  std::uint32_t color1() const { return m_color1; }
  std::uint32_t color2() const { return m_color2; }

  /// Opens the picker for one of the colours over this dialog (a second request while one is
  /// open is ignored); returns the picker.
  ColorPickerDialog* edit(Cell cell);

  // The dialog's parts, for tests.
  QWidget* preview() const;
  QAbstractButton* row(Cell cell) const;
  /// The picker a row opened, while it is open.
  ColorPickerDialog* picker() const { return m_picker; }

 private:
  class Preview;
  class CellRow;

  void apply(Cell cell, std::uint32_t color);

  const Theme& m_theme;
  std::uint32_t m_color1;
  std::uint32_t m_color2;
  OnChanged m_onChanged;
  Preview* m_preview = nullptr;
  CellRow* m_lightRow = nullptr;
  CellRow* m_darkRow = nullptr;
  QPointer<ColorPickerDialog> m_picker;
};

/// Opens the checkerboard settings over owner; onClosed runs when the dialog closes, unless owner
/// has gone.
CheckerSettingsDialog* showCheckerSettingsDialog(const Theme& theme, QWidget* owner,
                                                 std::uint32_t color1, std::uint32_t color2,
                                                 CheckerSettingsDialog::OnChanged onChanged,
                                                 std::function<void()> onClosed = {});

}  // namespace mosalint
