#pragma once

#include <cstdint>
#include <functional>

#include "app/screens/home_screen_state.h"

namespace mosalint {

/// Commands on the drawing colour, the palette, the recent colours and the checkerboard.
class ColorCommands {
 public:
  ColorCommands(HomeScreenState& state, std::function<void()> rebuild);

  /// The colour-chosen action (palette, picker, eyedropper): the drawing colour, first among the
  /// recent colours.
  void chooseColor(std::uint32_t color);

 private:
  HomeScreenState& m_state;
  std::function<void()> m_rebuild;
};

}  // namespace mosalint
