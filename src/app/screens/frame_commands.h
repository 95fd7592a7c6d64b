#pragma once

#include <functional>

#include "app/screens/home_screen_state.h"

namespace mosalint {

/// Commands on the document's frames: which one is edited, and changes to the frame list.
class FrameCommands {
 public:
  FrameCommands(HomeScreenState& state, std::function<void()> rebuild);

  /// Makes a frame current; an index that names no frame changes nothing.
  void onFrameSelected(int index);
  /// The frame list changed: the document is marked unsaved.
  void onFramesChanged();

 private:
  HomeScreenState& m_state;
  std::function<void()> m_rebuild;
};

}  // namespace mosalint
