#pragma once

#include <array>
#include <optional>

#include "app/widgets/result_dialog.h"
#include "core/model/canvas_anchor.h"

class QAbstractButton;
class QButtonGroup;

namespace mosalint {

class IconButton;
class TextField;

/// What the "Resize Canvas" dialog answers: the new size (1 to 2048 cells each way) and where
/// the old picture stays.
struct CanvasResizeChoice {
  int width = 0;
  int height = 0;
  CanvasAnchor anchor = CanvasAnchor::Center;
  friend bool operator==(const CanvasResizeChoice&, const CanvasResizeChoice&) = default;
};

/// The "Resize Canvas" dialog: width and height fields holding the canvas's size, nine anchor
/// buttons in a square (one chosen, the centre at first; Tab stops at the chosen one only and
/// the arrow keys move the choice), "Cancel" and "Resize". With a size that is not valid "Resize"
/// does nothing.
class ResizeCanvasDialog : public ResultDialog<CanvasResizeChoice> {
 public:
  static constexpr int kWidth = 320;

  ResizeCanvasDialog(const Theme& theme, QWidget* owner, int width, int height,
                     Completion completion);

  /// The anchor buttons' names, in reading order ("Top Left" ... "Bottom Right").
  static QString anchorName(CanvasAnchor anchor);

  void selectAnchor(CanvasAnchor anchor);
  CanvasAnchor anchor() const { return m_anchor; }
  /// What "Resize" does.
  void resize();

  TextField* widthField() const { return m_widthField; }
  TextField* heightField() const { return m_heightField; }
  IconButton* anchorButton(CanvasAnchor anchor) const {
    return m_anchors.at(static_cast<std::size_t>(anchor));
  }
  QAbstractButton* resizeButton() const { return m_resize; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves the choice by rows and columns within the square, the keyboard with it.
  void moveAnchor(int columns, int rows);

  CanvasAnchor m_anchor = CanvasAnchor::Center;
  TextField* m_widthField = nullptr;
  TextField* m_heightField = nullptr;
  std::array<IconButton*, 9> m_anchors{};
  QButtonGroup* m_anchorGroup = nullptr;
  QAbstractButton* m_resize = nullptr;
};

/// Opens the dialog over owner's window for a canvas of width x height; done gets the choice, or
/// nothing when the dialog was cancelled or dismissed.
ResizeCanvasDialog* showResizeCanvasDialog(const Theme& theme, QWidget* owner, int width,
                                           int height, ResizeCanvasDialog::Completion done);

}  // namespace mosalint
