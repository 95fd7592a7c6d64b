#pragma once

#include <memory>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"
#include "core/model/pixel_data.h"

namespace mosalint {

class Command;
class ResizeCanvasDialog;
struct CanvasResizeChoice;

/// Commands on the canvas's size: "Resize Canvas" (a new size with an anchor) and "Crop Canvas to
/// Selection" (to the selection's bounding rectangle), each one entry of the undo history for every
/// frame and layer. They are refused while the frames play (the pictures played were made before).
class CanvasCommands {
 public:
  explicit CanvasCommands(CommandContext& context);

  void addTo(CommandRegistry& registry);

  bool canResize() const;
  /// Opens the "Resize Canvas" dialog with the canvas's size; its choice resizes.
  ResizeCanvasDialog* resizeCanvas();
  /// Gives the canvas the chosen size, the old picture at the chosen anchor.
  void resize(const CanvasResizeChoice& choice);
  /// Crops the canvas to area (cells outside the canvas dropped); an area with no cell of the
  /// canvas, or the whole canvas, changes nothing.
  void crop(const CellArea& area);
  /// Crops the canvas to the bounds of the selection (with a floating piece put down first); the
  /// canvas then has no selection.
  void cropToSelection();

 private:
  void apply(std::unique_ptr<Command> command);

  CommandContext& m_context;
};

}  // namespace mosalint
