#pragma once

namespace mosalint {

/// One id per editor command, shared by its buttons, its menu entry and its keyboard shortcut.
enum class CommandId {
  NewCanvas,
  SaveProject,
  LoadProject,
  ImportImage,
  ExportPng,
  CheckerboardSettings,
  About,
  Undo,
  Redo,
  // The tools, one command each to make it current.
  SelectPencil,
  SelectEraser,
  SelectBucketFill,
  SelectEyedropper,
  SelectPan,
  SelectShift,
  SelectLine,
  SelectRectangle,
  SelectEllipse,
  // The tools' options and the two drawing colours.
  SmallerBrush,
  LargerBrush,
  SwapColors,
  CancelShape,
  ToggleSidebar,
  ToggleFramePanel,
  // Frames and playback.
  SelectPreviousFrame,
  SelectNextFrame,
  TogglePlayback,
  // The view of the canvas.
  FitToView,
};

}  // namespace mosalint
