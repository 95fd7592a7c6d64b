#pragma once

#include <QSize>
#include <QString>
#include <array>
#include <optional>

#include "app/widgets/result_dialog.h"
#include "core/image/sheet_grid.h"

class QAbstractButton;
class QLabel;

namespace mosalint {

class SegmentedButton;
class TextField;

/// The "Sprite Sheet" dialog for a still picture imported as an animation: how the picture is
/// cut into frames, either by "Columns and Rows" or by "Cell Size" (the two segments of one
/// button, each with its own pair of fields, so that switching keeps what was typed in the
/// other). The line below says what the fields make ("4 frames of 64×64") or why they make
/// nothing, and "Next" answers with the grid only while they make one of at most 40 frames.
class SpriteSheetDialog : public ResultDialog<SheetGrid> {
 public:
  static constexpr int kWidth = 360;
  enum class Mode { ColumnsAndRows, CellSize };

  /// For a picture of that size; the fields start with SheetGrid::guess.
  SpriteSheetDialog(const Theme& theme, QWidget* owner, QSize picture, Completion completion);

  Mode mode() const { return m_mode; }
  void setMode(Mode mode);
  /// The grid the fields of the mode make, when they make one (at most 40 frames or not).
  std::optional<SheetGrid> grid() const;
  /// What "Next" does.
  void next();

  // The dialog's parts, for tests.
  SegmentedButton* modeButton() const { return m_modeButton; }
  /// The mode's fields: columns and rows, or cell width and height.
  TextField* field(Mode mode, int index) const {
    return m_fields[static_cast<std::size_t>(mode)][static_cast<std::size_t>(index)];
  }
  QLabel* summaryLine() const { return m_summary; }
  QAbstractButton* nextButton() const { return m_next; }

 private:
  void showGrid();

  const Theme& m_theme;
  QSize m_picture;
  Mode m_mode = Mode::ColumnsAndRows;
  SegmentedButton* m_modeButton = nullptr;
  std::array<std::array<TextField*, 2>, 2> m_fields{};
  std::array<QWidget*, 2> m_fieldRows{};
  QLabel* m_summary = nullptr;
  QAbstractButton* m_next = nullptr;
};

/// Opens the dialog over owner's window with the keyboard in its first field; done gets the
/// grid, or nothing when the dialog was cancelled or dismissed.
SpriteSheetDialog* showSpriteSheetDialog(const Theme& theme, QWidget* owner, QSize picture,
                                         SpriteSheetDialog::Completion done);

}  // namespace mosalint
