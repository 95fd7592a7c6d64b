#pragma once

namespace mosalint {

/// One id per editor command, shared by its buttons, its menu entry and its keyboard shortcut.
enum class CommandId {
  NewCanvas,
  SaveProject,
  LoadProject,
  ImportImage,
  ImportAnimation,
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
  SelectRectangleSelect,
  SelectMagicWand,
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
  SetFrameDuration,
  // Tags: a new one over the selected frames; the others act on the current frame's tag.
  NewTag,
  RenameTag,
  DeleteTag,
  // Exports of the whole animation, each through a dialog of its options.
  ExportGif,
  ExportWebp,
  ExportApng,
  ExportSheet,
  TagProperties,
  // Playback goes round the current frame's tag alone while it is on.
  LoopTag,
  // The onion skin: the neighbouring frames under the current one.
  ToggleOnionSkin,
  OnionSkinSettings,
  // The view of the canvas.
  FitToView,
  ZoomIn,
  ZoomOut,
  ZoomActualSize,
  // Drawing by keyboard.
  ToggleCellCursor,
  // Files and settings remembered between runs.
  OpenRecent,
  InterfaceScale,
  // The palette.
  LoadPalette,
  SavePalette,
  AddColorToPalette,
  SortPaletteByHue,
  SortPaletteByLightness,
  PaletteFromFrame,
  PaletteFromAllFrames,
  // The layer stack; each acts on the current layer.
  NewLayer,
  DuplicateLayer,
  DeleteLayer,
  RenameLayer,
  MoveLayerUp,
  MoveLayerDown,
  MergeLayerDown,
  ToggleLayerVisibility,
  ToggleLayerLock,
  ToggleLayersPanel,
  // The canvas's size, for every frame and layer.
  ResizeCanvas,
  // The selection and the clipboard.
  SelectAll,
  Deselect,
  ClearSelection,
  Copy,
  Cut,
  Paste,
  FlipHorizontal,
  FlipVertical,
  RotateClockwise,
  RotateCounterclockwise,
  // The canvas cut down to the selection's bounds.
  CropCanvasToSelection,
};

}  // namespace mosalint
