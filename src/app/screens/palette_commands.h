#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "app/commands/command_registry.h"
#include "app/platform/file_dialog_service.h"
#include "app/screens/command_context.h"

namespace mosalint {

class FileCommands;

/// The commands on the palette: loading it from a palette file (or a picture) and saving it as
/// one, adding, removing and moving colours, sorting, taking it from the frames, and Replace
/// Color. Each change of the palette or the cells is one history entry; a refusal is a snack (a
/// file's, the palette-file dialog) and changes nothing.
class PaletteCommands {
 public:
  /// files writes the saved palette (behind "Saving…"); dialogs choose the files.
  PaletteCommands(CommandContext& context, FileCommands& files,
                  std::shared_ptr<FileDialogService> dialogs);

  void addTo(CommandRegistry& registry);

  /// Lets the user choose a palette file and loads it in place of the palette.
  void loadPalette();
  /// Loads the palette file at path, named name in messages, as if the user had chosen it.
  void loadPaletteFile(const QString& path, const QString& name);
  /// Lets the user choose where and in which format (by extension) to save the palette.
  void savePalette();

  /// The drawing colour at the palette's end; refused (a snack) when it is there already or the
  /// palette is full.
  void addColor(std::uint32_t color);
  void removeColor(int index);
  void moveColor(int from, int to);
  void sortByHue();
  void sortByLightness();
  /// The distinct colours of the current frame, or of every frame, as the palette; more than 256
  /// are refused with their count.
  void paletteFromFrames(bool allFrames);

  /// Every cell of the drawing colour gets color, in the current frame or in every frame;
  /// playback stops first.
  void replaceColor(std::uint32_t color, bool allFrames);

  /// The file types of the dialogs: every readable one first, then one per format.
  static std::vector<FileDialogService::Filter> loadFilters();
  static std::vector<FileDialogService::Filter> saveFilters();

 private:
  /// Applies the palette as one history entry; false when it is the palette already.
  bool setPalette(std::vector<std::uint32_t> colors);
  bool idle() const;

  CommandContext& m_context;
  FileCommands& m_files;
  std::shared_ptr<FileDialogService> m_dialogs;
};

}  // namespace mosalint
