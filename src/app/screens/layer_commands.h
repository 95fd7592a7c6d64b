#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"

namespace mosalint {

class Command;
class RenameLayerDialog;

/// Commands on the layer stack and the layer being edited: which one tools paint on, and the
/// changes of the stack and of a layer's settings, each one entry of the undo history. They are
/// refused while the frames play (the pictures played were made before).
class LayerCommands {
 public:
  explicit LayerCommands(CommandContext& context);

  void addTo(CommandRegistry& registry);

  /// Makes a layer current; an index that names no layer changes nothing.
  void selectLayer(int index);

  bool canChange() const;
  bool canAdd() const;
  bool canDelete() const;
  bool canMoveUp() const;
  bool canMoveDown() const;
  bool canMergeDown() const;

  /// A new blank layer "Layer <n>" above the current one, made current.
  void newLayer();
  /// A copy of the current layer and its cels above it, made current.
  void duplicateLayer();
  /// Takes the current layer out (never the only one); the one below becomes current.
  void deleteLayer();
  void moveLayerUp();
  void moveLayerDown();
  /// Draws the current layer onto the one below; says why in a snack when a locked layer
  /// refuses it.
  void mergeLayerDown();
  /// Opens "Rename Layer" for the layer at index; the name given renames it. Returns the dialog.
  RenameLayerDialog* renameLayer(int index);
  void toggleVisibility(int index);
  void toggleLock(int index);
  /// The current layer's opacity, 0 to 1. The changes of one drag (dragging true, until
  /// endOpacityDrag) are one history entry; any other change is one of its own.
  void setOpacity(double opacity, bool dragging);
  void endOpacityDrag();

 private:
  void apply(std::unique_ptr<Command> command);
  const Layer* layerAt(int index) const;

  CommandContext& m_context;
  // The gesture of the opacity drag under way, 0 when none is.
  std::uint64_t m_opacityGesture = 0;
  std::uint64_t m_gestures = 0;
};

}  // namespace mosalint
