/*
 * Holds the editor's key bindings as one fixed list that pairs a key sequence with the command it
 * runs. A command may stand in more than one row.
 */
#include "app/screens/shortcut_table.h"

namespace mosalint {

const std::vector<Shortcut>& editorShortcuts() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold on to it. Return and the keypad's Enter are different keys to Qt, which
  // is why playback has a row for each.
  static const std::vector<Shortcut> shortcuts = {
      {QKeySequence(Qt::CTRL | Qt::Key_S), CommandId::SaveProject},
      {QKeySequence(Qt::CTRL | Qt::Key_Z), CommandId::Undo},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), CommandId::Redo},
      {QKeySequence(Qt::Key_P), CommandId::SelectPencil},
      {QKeySequence(Qt::Key_E), CommandId::SelectEraser},
      {QKeySequence(Qt::Key_B), CommandId::SelectBucketFill},
      {QKeySequence(Qt::Key_I), CommandId::SelectEyedropper},
      {QKeySequence(Qt::Key_H), CommandId::SelectPan},
      {QKeySequence(Qt::Key_M), CommandId::SelectShift},
      {QKeySequence(Qt::CTRL | Qt::Key_O), CommandId::LoadProject},
      {QKeySequence(Qt::CTRL | Qt::Key_N), CommandId::NewCanvas},
      // Frames and playback; the kit's sliders and buttons keep these keys while focused.
      {QKeySequence(Qt::Key_Left), CommandId::SelectPreviousFrame},
      {QKeySequence(Qt::Key_Right), CommandId::SelectNextFrame},
      {QKeySequence(Qt::Key_Return), CommandId::TogglePlayback},
      {QKeySequence(Qt::Key_Enter), CommandId::TogglePlayback},
  };
  return shortcuts;
}

}  // namespace mosalint
