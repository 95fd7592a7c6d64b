/*
 * Builds the one list that gives each command its text key, label, icon name and shortcuts, and
 * answers look-ups in it. The list is put together on the first call that needs it: three fixed
 * rows, then a row per tool derived from the tool table, then the remaining fixed rows. After that
 * it is constant, and look-ups by id hand out references into it rather than copies. A record's
 * shortcut text is read from the same shortcuts, so the text and the key list cannot drift apart.
 */
#include "app/commands/command_info.h"

#include <stdexcept>

#include "app/commands/tool_table.h"

namespace mosalint {
namespace {

// Passes the length along because a string_view need not end in a zero byte; decoding from the
// pointer alone could run past the text.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Rows are filled by position: id, key without spaces, label, icon name, shortcuts. The three
// texts sit side by side, so swapping two of them still compiles. An empty icon text means the row
// names no icon, and {} for the keys means no shortcut.
std::vector<CommandInfo> makeTable() {
  using Keys = QList<QKeySequence>;
  // These rows stand ahead of the tools. The table's order is the order of the steps here, not
  // that of the CommandId enumerators, so an id must not be used as an index into it.
  std::vector<CommandInfo> table = {
      {CommandId::SaveProject, "SaveProject", "Save Project", "save",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_S)}},
      {CommandId::Undo, "Undo", "Undo", "undo", Keys{QKeySequence(Qt::CTRL | Qt::Key_Z)}},
      {CommandId::Redo, "Redo", "Redo", "redo", Keys{QKeySequence(Qt::CTRL | Qt::Key_Y)}},
  };
  // A tool's row takes all its values from the tool table, so a tool added there gets its command
  // row without an edit here. Its CommandId must not also have a row in the fixed lists, or the
  // look-up would find only the first of the two.
  for (const ToolInfo& tool : toolTable()) {
    // Kept whole for the label; the key below is made from a copy, since remove() changes the
    // string it is called on.
    const QString name = fromUtf8(tool.name);
    // The key is the label with its spaces taken out: a tool named "Magic Wand" would get
    // "MagicWand". Nothing is put in front, so the enumerator's Select prefix does not appear
    // unless the tool's name has it. The shortcut is parsed from the tool's key text, and the list
    // holds exactly one sequence.
    table.push_back({tool.command, QString(name).remove(QLatin1Char(' ')), name,
                     fromUtf8(tool.icon), Keys{QKeySequence(fromUtf8(tool.key))}});
  }
  // Held apart so that these rows can follow the tools, whose number is known only at run time.
  // Where a row lists several shortcuts, the first is the one shown to the user, so the order
  // within Keys matters.
  const std::vector<CommandInfo> rest = {
      {CommandId::LoadProject, "LoadProject", "Load Project", "folder_open",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_O)}},
      {CommandId::NewCanvas, "NewCanvas", "New Canvas", "add_photo_alternate",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_N)}},
      // The kit's sliders and buttons keep these keys while they have the focus.
      {CommandId::SelectPreviousFrame, "SelectPreviousFrame", "Previous Frame", "",
       Keys{QKeySequence(Qt::Key_Left)}},
      {CommandId::SelectNextFrame, "SelectNextFrame", "Next Frame", "",
       Keys{QKeySequence(Qt::Key_Right)}},
      {CommandId::TogglePlayback, "TogglePlayback", "Play", "play_circle_filled",
       Keys{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}},
      {CommandId::ImportImage, "ImportImage", "Import Image", "image", {}},
      {CommandId::ImportAnimation, "ImportAnimation", "Import Animation", "movie", {}},
      {CommandId::ExportPng, "ExportPng", "Export PNG", "download", {}},
      {CommandId::CheckerboardSettings,
       "CheckerboardSettings",
       "Checkerboard Settings",
       "grid_on",
       {}},
      {CommandId::About, "About", "About", "info_outline", {}},
      {CommandId::ToggleSidebar, "ToggleSidebar", "Collapse sidebar", "chevron_left", {}},
      {CommandId::ToggleFramePanel, "ToggleFramePanel", "Hide Frames", "keyboard_arrow_down", {}},
      {CommandId::FitToView, "FitToView", "Fit to View", "fit_screen",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_0)}},
      {CommandId::SmallerBrush, "SmallerBrush", "Smaller Brush", "remove",
       Keys{QKeySequence(Qt::Key_BracketLeft)}},
      {CommandId::LargerBrush, "LargerBrush", "Larger Brush", "add",
       Keys{QKeySequence(Qt::Key_BracketRight)}},
      {CommandId::SwapColors, "SwapColors", "Swap Colors", "swap_horiz",
       Keys{QKeySequence(Qt::Key_X)}},
      {CommandId::CancelShape, "CancelShape", "Cancel Shape", "",
       Keys{QKeySequence(Qt::Key_Escape)}},
      // Ctrl++ is Ctrl+Shift+= where + shares the = key.
      {CommandId::ZoomIn, "ZoomIn", "Zoom In", "zoom_in",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus),
            QKeySequence(Qt::Key_Plus)}},
      {CommandId::ZoomOut, "ZoomOut", "Zoom Out", "zoom_out",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::Key_Minus)}},
      {CommandId::ZoomActualSize, "ZoomActualSize", "Zoom to 100%", "crop_free",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_1)}},
      {CommandId::ToggleCellCursor, "ToggleCellCursor", "Keyboard Cell Cursor", "keyboard",
       Keys{QKeySequence(Qt::Key_K)}},
      {CommandId::OpenRecent, "OpenRecent", "Open Recent", "history", {}},
      {CommandId::InterfaceScale, "InterfaceScale", "Interface Scale", "format_size", {}},
      {CommandId::LoadPalette, "LoadPalette", "Load Palette", "palette", {}},
      {CommandId::SavePalette, "SavePalette", "Save Palette", "save_alt", {}},
      {CommandId::AddColorToPalette, "AddColorToPalette", "Add Color to Palette", "add_box", {}},
      {CommandId::SortPaletteByHue, "SortPaletteByHue", "Sort Palette by Hue", "color_lens", {}},
      {CommandId::SortPaletteByLightness,
       "SortPaletteByLightness",
       "Sort Palette by Lightness",
       "brightness_6",
       {}},
      {CommandId::PaletteFromFrame, "PaletteFromFrame", "Palette from Frame", "filter_frames", {}},
      {CommandId::PaletteFromAllFrames,
       "PaletteFromAllFrames",
       "Palette from All Frames",
       "burst_mode",
       {}},
      {CommandId::NewLayer, "NewLayer", "New Layer", "add",
       Keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}},
      {CommandId::DuplicateLayer, "DuplicateLayer", "Duplicate Layer", "content_copy", {}},
      {CommandId::DeleteLayer, "DeleteLayer", "Delete Layer", "delete", {}},
      {CommandId::RenameLayer, "RenameLayer", "Rename Layer", "edit", {}},
      {CommandId::SetFrameDuration, "SetFrameDuration", "Frame Duration", "timer", {}},
      {CommandId::NewTag, "NewTag", "New Tag", "new_label", {}},
      {CommandId::RenameTag, "RenameTag", "Rename Tag", "edit", {}},
      {CommandId::DeleteTag, "DeleteTag", "Delete Tag", "label_off", {}},
      {CommandId::ExportGif, "ExportGif", "Export GIF", "gif", {}},
      {CommandId::ExportWebp, "ExportWebp", "Export WebP", "movie", {}},
      {CommandId::ExportApng, "ExportApng", "Export APNG", "animation", {}},
      {CommandId::ExportSheet, "ExportSheet", "Export Sprite Sheet", "grid_view", {}},
      {CommandId::TagProperties, "TagProperties", "Tag Properties", "label", {}},
      {CommandId::LoopTag, "LoopTag", "Loop Tag", "repeat", {}},
      {CommandId::ToggleOnionSkin, "ToggleOnionSkin", "Onion Skin", "auto_awesome_motion",
       Keys{QKeySequence(Qt::Key_F3)}},
      {CommandId::OnionSkinSettings, "OnionSkinSettings", "Onion Skin Settings", "tune", {}},
      {CommandId::MoveLayerUp, "MoveLayerUp", "Move Layer Up", "arrow_upward", {}},
      {CommandId::MoveLayerDown, "MoveLayerDown", "Move Layer Down", "arrow_downward", {}},
      {CommandId::MergeLayerDown, "MergeLayerDown", "Merge Down", "vertical_align_bottom", {}},
      {CommandId::ToggleLayerVisibility, "ToggleLayerVisibility", "Hide Layer", "visibility", {}},
      {CommandId::ToggleLayerLock, "ToggleLayerLock", "Lock Layer", "lock_open", {}},
      {CommandId::ToggleLayersPanel, "ToggleLayersPanel", "Layers", "layers", {}},
      {CommandId::ResizeCanvas, "ResizeCanvas", "Resize Canvas", "aspect_ratio", {}},
      {CommandId::SelectAll, "SelectAll", "Select All", "select_all",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_A)}},
      {CommandId::Deselect, "Deselect", "Deselect", "deselect",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_D)}},
      {CommandId::ClearSelection, "ClearSelection", "Clear Selected Cells", "delete_sweep",
       Keys{QKeySequence(Qt::Key_Delete)}},
      {CommandId::Copy, "Copy", "Copy", "content_copy", Keys{QKeySequence(Qt::CTRL | Qt::Key_C)}},
      {CommandId::Cut, "Cut", "Cut", "content_cut", Keys{QKeySequence(Qt::CTRL | Qt::Key_X)}},
      {CommandId::Paste, "Paste", "Paste", "content_paste",
       Keys{QKeySequence(Qt::CTRL | Qt::Key_V)}},
      {CommandId::FlipHorizontal, "FlipHorizontal", "Flip Horizontal", "flip", {}},
      {CommandId::FlipVertical, "FlipVertical", "Flip Vertical", "flip", {}},
      {CommandId::RotateClockwise,
       "RotateClockwise",
       "Rotate 90\u00B0 Clockwise",
       "rotate_right",
       {}},
      {CommandId::RotateCounterclockwise,
       "RotateCounterclockwise",
       "Rotate 90\u00B0 Counterclockwise",
       "rotate_left",
       {}},
      {CommandId::CropCanvasToSelection,
       "CropCanvasToSelection",
       "Crop Canvas to Selection",
       "crop",
       {}},
  };
  // Appending may move the earlier rows in memory, which is harmless here because no reference
  // into the table has been handed out yet.
  table.insert(table.end(), rest.begin(), rest.end());
  return table;
}

}  // namespace

// The returned reference, and references to its rows, stay good until the program's static objects
// are destroyed, as the vector is const and never grows after it is built.
const std::vector<CommandInfo>& commandTable() {
  // A local static is initialised once, on the first call, even when several threads arrive
  // together. It also spares the table any dependence on the order in which globals of other
  // source files are set up.
  static const std::vector<CommandInfo> table = makeTable();
  return table;
}

// Searches from the front and compares ids, so the cost grows with the number of rows and the
// first match wins. The result refers to the row in the shared table; it is never a temporary.
const CommandInfo& commandInfo(CommandId id) {
  for (const CommandInfo& info : commandTable())
    if (info.id == id) return info;
  // Every id has its row; a missing one is a slip caught by the first test that shows it.
  throw std::logic_error("a command without its row in the command table");
}

// Gives the first shortcut only, in the platform's own notation. Zoom In lists Ctrl+=, Ctrl++ and
// +, so its text is Ctrl+= where Ctrl is written that way.
QString CommandRecord::shortcutText() const {
  // The test of info must come first, as the second half reads through it. A record without info
  // and a command without shortcuts both give an empty text, and front() is never called on an
  // empty list.
  if (!info || info->shortcuts.isEmpty()) return QString();
  return info->shortcuts.front().toString(QKeySequence::NativeText);
}

}  // namespace mosalint
