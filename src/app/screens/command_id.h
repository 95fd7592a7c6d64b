#pragma once

namespace mosalint {

/// One id per editor command, shared by its top-bar button and its keyboard shortcut.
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
  SelectPencil,
  SelectEraser,
  SelectBucketFill,
  SelectEyedropper,
  SelectPan,
  SelectShift,
  ToggleSidebar,
  ToggleFramePanel,
  // Frames and playback.
  SelectPreviousFrame,
  SelectNextFrame,
  TogglePlayback,
};

}  // namespace mosalint
