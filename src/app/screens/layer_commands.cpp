/*
 * Checks each layer request against the present state, turns it into a command object and hands
 * that to apply, which passes it to the document and rebuilds the screen once the document accepts
 * it. The can... queries serve twice: the registry gets them beside the actions, and the methods
 * ask them again because they can also be called directly. Layers are looked up by index but
 * mostly named by id inside the commands. Opacity is the one setting with state between calls: a
 * gesture number ties the steps of a drag together until the drag ends.
 */
#include "app/screens/layer_commands.h"

#include "app/dialogs/rename_layer_dialog.h"
#include "core/editor/layer_commands.h"

namespace mosalint {

LayerCommands::LayerCommands(CommandContext& context) : m_context(context) {}

// The functions registered here hold this, so the group has to outlive their use. They read the
// current layer's index when they run, not when they are registered.
void LayerCommands::addTo(CommandRegistry& registry) {
  registry.add(
      CommandId::NewLayer, [this] { newLayer(); }, [this] { return canAdd(); });
  registry.add(
      CommandId::DuplicateLayer, [this] { duplicateLayer(); }, [this] { return canAdd(); });
  registry.add(
      CommandId::DeleteLayer, [this] { deleteLayer(); }, [this] { return canDelete(); });
  registry.add(
      CommandId::RenameLayer,
      [this] { renameLayer(m_context.state.document().layerIndex()); },
      [this] { return canChange(); });
  registry.add(
      CommandId::MoveLayerUp, [this] { moveLayerUp(); }, [this] { return canMoveUp(); });
  registry.add(
      CommandId::MoveLayerDown, [this] { moveLayerDown(); }, [this] { return canMoveDown(); });
  registry.add(
      CommandId::MergeLayerDown, [this] { mergeLayerDown(); }, [this] { return canMergeDown(); });
  // The last function is true while the layer is hidden, the reverse of visible(); the lock
  // command below reports locked() as it is.
  registry.add(
      CommandId::ToggleLayerVisibility,
      [this] { toggleVisibility(m_context.state.document().layerIndex()); },
      [this] { return canChange(); },
      [this] { return !m_context.state.document().currentLayer().visible(); });
  registry.add(
      CommandId::ToggleLayerLock, [this] { toggleLock(m_context.state.document().layerIndex()); },
      [this] { return canChange(); },
      [this] { return m_context.state.document().currentLayer().locked(); });
}

void LayerCommands::apply(std::unique_ptr<Command> command) {
  if (m_context.state.document().apply(std::move(command))) m_context.rebuild();
}

// Returns null for an index outside the stack, which callers treat as nothing to do. The pointer
// leads into the document's own data, so it must not be kept across a change of the layers.
const Layer* LayerCommands::layerAt(int index) const {
  const AnimationData& animation = m_context.state.document().animation();
  return index >= 0 && index < animation.layerCount() ? &animation.layer(index) : nullptr;
}

void LayerCommands::selectLayer(int index) {
  if (m_context.state.document().selectLayer(index)) m_context.rebuild();
}

bool LayerCommands::canChange() const {
  return !m_context.state.playback().isActive();
}

bool LayerCommands::canAdd() const {
  return canChange() &&
         m_context.state.document().animation().layerCount() < AnimationData::kMaxLayers;
}

bool LayerCommands::canDelete() const {
  return canChange() && m_context.state.document().animation().layerCount() > 1;
}

// Index 0 is the bottom of the stack: with 3 layers, the layer at index 2 is the top one and
// cannot go up.
bool LayerCommands::canMoveUp() const {
  const DocumentState& document = m_context.state.document();
  return canChange() && document.layerIndex() < document.animation().layerCount() - 1;
}

bool LayerCommands::canMoveDown() const {
  return canChange() && m_context.state.document().layerIndex() > 0;
}

// Merging needs a layer below, the same condition as moving down. Locks are left out here, so that
// mergeLayerDown can run and name the locked layer.
bool LayerCommands::canMergeDown() const {
  return canMoveDown();
}

void LayerCommands::newLayer() {
  if (!canAdd()) return;
  apply(std::make_unique<AddLayer>(AddLayer::Kind::Blank, m_context.state.document().layerIndex()));
}

void LayerCommands::duplicateLayer() {
  if (!canAdd()) return;
  apply(std::make_unique<AddLayer>(AddLayer::Kind::Copy, m_context.state.document().layerIndex()));
}

void LayerCommands::deleteLayer() {
  if (!canDelete()) return;
  apply(std::make_unique<DeleteLayer>(m_context.state.document().currentLayer().id()));
}

void LayerCommands::moveLayerUp() {
  if (!canMoveUp()) return;
  apply(std::make_unique<MoveLayer>(m_context.state.document().currentLayer().id(), +1));
}

void LayerCommands::moveLayerDown() {
  if (!canMoveDown()) return;
  apply(std::make_unique<MoveLayer>(m_context.state.document().currentLayer().id(), -1));
}

void LayerCommands::mergeLayerDown() {
  if (!canMergeDown()) return;
  const DocumentState& document = m_context.state.document();
  const Layer& upper = document.currentLayer();
  const Layer& lower = document.animation().layer(document.layerIndex() - 1);
  // The upper layer is looked at first, so when both are locked the message names that one.
  for (const Layer* layer : {&upper, &lower}) {
    if (layer->locked()) {
      m_context.showSnack(QStringLiteral("Cannot merge: layer \"%1\" is locked.")
                              .arg(QString::fromStdString(layer->name())));
      return;
    }
  }
  apply(std::make_unique<MergeLayerDown>(upper.id()));
}

RenameLayerDialog* LayerCommands::renameLayer(int index) {
  const Layer* layer = layerAt(index);
  if (!layer || !canChange()) return nullptr;
  // The answer comes after this method has returned, so the completion keeps the id, not the
  // pointer or the index, either of which a change of the stack could make wrong.
  const LayerKey key = layer->id();
  // The completion never runs once the owner (the screen, which holds this group) has gone.
  return showRenameLayerDialog(m_context.theme, m_context.owner,
                               QString::fromStdString(layer->name()),
                               [this, key](std::optional<QString> name) {
                                 if (name) apply(std::make_unique<RenameLayer>(key, name->toStdString()));
                               });
}

void LayerCommands::toggleVisibility(int index) {
  const Layer* layer = layerAt(index);
  if (!layer || !canChange()) return;
  apply(std::make_unique<SetLayerVisible>(layer->id(), !layer->visible()));
}

void LayerCommands::toggleLock(int index) {
  const Layer* layer = layerAt(index);
  if (!layer || !canChange()) return;
  apply(std::make_unique<SetLayerLocked>(layer->id(), !layer->locked()));
}

void LayerCommands::setOpacity(double opacity, bool dragging) {
  if (!canChange()) return;
  // The first step of a drag takes a fresh number and the later steps reuse it: the first drag
  // sends 1 throughout, the next one 2. A change outside a drag sends 0, which marks it as
  // belonging to no gesture.
  if (dragging && m_opacityGesture == 0) m_opacityGesture = ++m_gestures;
  const std::uint64_t gesture = dragging ? m_opacityGesture : 0;
  apply(std::make_unique<SetLayerOpacity>(m_context.state.document().currentLayer().id(), opacity,
                                          gesture));
}

// Without this call the next drag would go on with the old number and count as the same gesture.
// m_gestures keeps its value, so a number is not used twice.
void LayerCommands::endOpacityDrag() {
  m_opacityGesture = 0;
}

}  // namespace mosalint
