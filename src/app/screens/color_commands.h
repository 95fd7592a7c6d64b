#pragma once

#include <cstdint>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"

namespace mosalint {

class CheckerSettingsDialog;
class ColorPickerDialog;

/// Commands on the drawing colour, the palette, the recent colours and the checkerboard. Its
/// dialogs open over the context's owner; their results apply only while the owner exists.
class ColorCommands {
 public:
  explicit ColorCommands(CommandContext& context);

  /// Registers the checkerboard settings (the top bar's button) and the swap of the two drawing
  /// colours.
  void addTo(CommandRegistry& registry);

  /// The colour-chosen action (palette, picker, eyedropper): the drawing colour, first among the
  /// recent colours. The document is not marked as changed.
  void chooseColor(std::uint32_t color);
  /// The same for the secondary colour (the right button's).
  void chooseSecondaryColor(std::uint32_t color);
  /// The primary colour becomes the secondary and the other way round.
  void swapColors();
  /// Opens the colour picker at the drawing colour; a colour selected there is chosen as by
  /// chooseColor, and nothing changes when it is cancelled. Returns the open picker.
  ColorPickerDialog* openColorPicker();
  /// Opens the checkerboard settings; each colour chosen in them shows on the canvas at once.
  /// Returns the open dialog.
  CheckerSettingsDialog* openCheckerSettings();

 private:
  CommandContext& m_context;
};

}  // namespace mosalint
