#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/editor/command.h"

// The changes of the layer stack and of a layer's settings. Each is one entry of the undo
// history and marks the work unsaved; each names its layer by identity, and undo and redo make
// that layer current.
namespace mosalint {

using LayerCommand = CommandOfKind<Document::Part::Frames, true, true>;

/// A layer out of the stack with its cel of each frame: what a deleted layer leaves in the
/// history, and what an added one leaves there while it is undone.
class LayerOutOfStack {
 public:
  /// Takes the layer with this identity out of the stack; false for the only layer or one that
  /// is not there.
  bool takeOut(Document& document, LayerKey layer);
  /// Puts what was taken out back at its index; false when nothing is held or at 16 layers.
  bool putBack(Document& document);
  /// Holds layer and cels (by frame identity) for putBack at index.
  void hold(Layer layer, std::map<FrameKey, std::shared_ptr<PixelData>> cels, int index);

  /// The cells of the grids held the first time, which the history counts as the entry's.
  std::size_t memoryBytes() const { return m_bytes; }

 private:
  std::optional<Layer> m_layer;
  std::map<FrameKey, std::shared_ptr<PixelData>> m_cels;
  int m_index = 0;
  std::size_t m_bytes = 0;
  bool m_counted = false;
};

/// Puts a layer above the layer at an index and makes it current: a new blank one named
/// "Layer <n>", or a copy of that layer (settings and a copy of every cel) named
/// "<name> (copy)". Refused at 16 layers or for an index that names no layer.
class AddLayer final : public LayerCommand {
 public:
  enum class Kind { Blank, Copy };
  AddLayer(Kind kind, int index) : m_kind(kind), m_index(index) {}

  bool apply(Document& document) override;
  bool undo(Document& document) override;
  bool redo(Document& document) override;
  std::size_t memoryBytes() const override { return m_held.memoryBytes(); }
  std::optional<LayerKey> layer() const override { return m_layer; }
  int layerAfterApply(const Document& document, int layerIndex) const override;

 private:
  Kind m_kind;
  int m_index;
  std::optional<LayerKey> m_layer;
  LayerOutOfStack m_held;
};

/// Takes a layer and its cels out of the stack; the layer below it (or the new bottom one)
/// becomes current. Refused for the only layer.
class DeleteLayer final : public LayerCommand {
 public:
  explicit DeleteLayer(LayerKey layer) : m_layer(layer) {}

  bool apply(Document& document) override;
  bool undo(Document& document) override { return m_held.putBack(document); }
  bool redo(Document& document) override { return m_held.takeOut(document, m_layer); }
  std::size_t memoryBytes() const override { return m_held.memoryBytes(); }
  std::optional<LayerKey> layer() const override { return m_layer; }
  int layerAfterApply(const Document& document, int layerIndex) const override;

 private:
  LayerKey m_layer;
  int m_index = 0;
  LayerOutOfStack m_held;
};

/// Moves a layer one place up (+1) or down (-1) the stack, in every frame; refused at the top or
/// the bottom.
class MoveLayer final : public LayerCommand {
 public:
  MoveLayer(LayerKey layer, int step) : m_layer(layer), m_step(step) {}

  bool apply(Document& document) override { return move(document, m_step); }
  bool undo(Document& document) override { return move(document, -m_step); }
  bool redo(Document& document) override { return move(document, m_step); }
  std::optional<LayerKey> layer() const override { return m_layer; }
  int layerAfterApply(const Document& document, int layerIndex) const override;

 private:
  bool move(Document& document, int step);

  LayerKey m_layer;
  int m_step;
};

/// Draws a layer onto the one below it, frame by frame, at its opacity (a hidden layer as if it
/// were shown), and takes it out of the stack; the layer below keeps its settings and becomes
/// current. Refused for the bottom layer and while either layer is locked.
class MergeLayerDown final : public LayerCommand {
 public:
  explicit MergeLayerDown(LayerKey layer) : m_layer(layer) {}

  bool apply(Document& document) override;
  bool undo(Document& document) override;
  bool redo(Document& document) override;
  std::size_t memoryBytes() const override;
  std::optional<LayerKey> layer() const override { return m_layer; }
  int layerAfterApply(const Document& document, int layerIndex) const override;

 private:
  struct MergedCel {
    FrameKey frame;
    std::shared_ptr<PixelData> before;  // the lower layer's cel before the merge
    std::shared_ptr<PixelData> merged;
  };
  bool putCels(Document& document, bool merged);

  LayerKey m_layer;
  std::optional<LayerKey> m_lower;
  std::vector<MergedCel> m_cels;
  LayerOutOfStack m_held;
};

/// One setting of a layer: Property says how it is read and written.
template <typename Property>
class ChangeLayer final : public LayerCommand {
 public:
  using Value = typename Property::Value;

  /// gesture names one drag of a control: the changes of one gesture (not 0) that follow each
  /// other make one history entry.
  ChangeLayer(LayerKey layer, Value value, std::uint64_t gesture = 0)
      : m_layer(layer), m_value(std::move(value)), m_gesture(gesture) {}

  /// Refused when the layer is gone or already has the value.
  bool apply(Document& document) override {
    Layer* target = find(document);
    if (!target || Property::get(*target) == m_value) return false;
    m_before = Property::get(*target);
    Property::set(*target, m_value);
    return true;
  }
  bool undo(Document& document) override { return put(document, m_before); }
  bool redo(Document& document) override { return put(document, m_value); }
  std::optional<LayerKey> layer() const override { return m_layer; }
  bool absorb(const Command& next) override {
    const auto* change = dynamic_cast<const ChangeLayer*>(&next);
    if (!change || m_gesture == 0 || change->m_gesture != m_gesture || change->m_layer != m_layer)
      return false;
    m_value = change->m_value;
    return true;
  }

 private:
  Layer* find(Document& document) const {
    AnimationData& animation = document.mutableAnimation();
    const int index = animation.indexOfLayer(m_layer);
    return index < 0 ? nullptr : &animation.layer(index);
  }
  bool put(Document& document, const Value& value) {
    Layer* target = find(document);
    if (!target) return false;
    Property::set(*target, value);
    return true;
  }

  LayerKey m_layer;
  Value m_value;
  Value m_before{};
  std::uint64_t m_gesture;
};

struct LayerName {
  using Value = std::string;
  static Value get(const Layer& layer) { return layer.name(); }
  static void set(Layer& layer, Value value) { layer.setName(std::move(value)); }
};
struct LayerVisibility {
  using Value = bool;
  static Value get(const Layer& layer) { return layer.visible(); }
  static void set(Layer& layer, Value value) { layer.setVisible(value); }
};
struct LayerOpacity {
  using Value = double;
  static Value get(const Layer& layer) { return layer.opacity(); }
  static void set(Layer& layer, Value value) { layer.setOpacity(value); }
};
struct LayerLock {
  using Value = bool;
  static Value get(const Layer& layer) { return layer.locked(); }
  static void set(Layer& layer, Value value) { layer.setLocked(value); }
};

using RenameLayer = ChangeLayer<LayerName>;
using SetLayerVisible = ChangeLayer<LayerVisibility>;
using SetLayerOpacity = ChangeLayer<LayerOpacity>;
using SetLayerLocked = ChangeLayer<LayerLock>;

}  // namespace mosalint
