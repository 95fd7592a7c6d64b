#pragma once

#include <cstdint>
#include <functional>

#include "app/screens/command_registry.h"
#include "app/screens/home_screen_state.h"

class QWidget;

namespace mosalint {

class CheckerSettingsDialog;
class ColorPickerDialog;
class Theme;

/// Commands on the drawing colour, the palette, the recent colours and the checkerboard. Its
/// dialogs open over dialogOwner (the editor screen) in theme; their results apply only while
/// the owner exists.
class ColorCommands {
 public:
  ColorCommands(HomeScreenState& state, const Theme& theme, QWidget* dialogOwner,
                std::function<void()> rebuild);

  /// Registers the checkerboard settings (the top bar's button).
  void addTo(CommandRegistry& registry);

  /// The colour-chosen action (palette, picker, eyedropper): the drawing colour, first among the
  /// recent colours. The document is not marked as changed.
  void chooseColor(std::uint32_t color);
  /// Opens the colour picker at the drawing colour; a colour selected there is chosen as by
  /// chooseColor, and nothing changes when it is cancelled. Returns the open picker.
  ColorPickerDialog* openColorPicker();
  /// Opens the checkerboard settings; each colour chosen in them shows on the canvas at once.
  /// Returns the open dialog.
  CheckerSettingsDialog* openCheckerSettings();

 private:
  HomeScreenState& m_state;
  const Theme& m_theme;
  QWidget* m_dialogOwner;
  std::function<void()> m_rebuild;
};

}  // namespace mosalint
