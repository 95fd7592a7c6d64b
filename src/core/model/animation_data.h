#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/animation_frame.h"
#include "core/model/frame_tag.h"
#include "core/model/layer.h"

namespace mosalint {

/// The document: a canvas size, a frame rate, a stack of 1 to 16 layers shared by every frame
/// (bottom first) and an ordered, never empty list of frames, each with one cel per layer whose
/// grid, when it has one, has the canvas size. Frames may have a duration of their own (1 to
/// 65535 ms); tags name ranges of frames, each within the list.
class AnimationData {
 public:
  static constexpr int kMaxFrames = 40;
  static constexpr int kMaxLayers = 16;
  static constexpr int kDefaultFrameRate = 8;
  static constexpr const char* kFrameNamePrefix = "Frame ";
  static constexpr const char* kCopySuffix = " (copy)";
  static constexpr const char* kFirstFrameName = "Frame 1";
  /// The frame rates playback uses; a stored rate outside them is clamped when played.
  static constexpr int kMinPlaybackRate = 1;
  static constexpr int kMaxPlaybackRate = 30;

  /// How long playback shows each frame: 1000 / the rate clamped to 1..30, in whole
  /// milliseconds.
  static int frameIntervalMs(int frameRate);
  /// The durations a frame of its own may have, in milliseconds.
  static constexpr int kMinFrameDurationMs = 1;
  static constexpr int kMaxFrameDurationMs = 65535;
  static bool isFrameDuration(int durationMs) {
    return durationMs >= kMinFrameDurationMs && durationMs <= kMaxFrameDurationMs;
  }

  /// Where a grid is a cel.
  struct CelPlace {
    int frame;
    int layer;
    friend bool operator==(const CelPlace&, const CelPlace&) = default;
  };

  /// A document with the given frames and layers; one "Layer 1" is added when layers is empty
  /// (beyond 16 are dropped), one blank "Frame 1" when frames is. Each frame's cels are cut or
  /// padded with empty cels to the number of layers. A frame duration outside 1..65535 is dropped
  /// (the frame follows the rate), and so is a tag whose range is not within the frames.
  AnimationData(int width, int height, int frameRate, std::vector<AnimationFrame> frames,
                std::vector<Layer> layers = {}, std::vector<FrameTag> tags = {});

  /// One blank frame "Frame 1" (with a grid) on one layer "Layer 1", frame rate 8.
  static AnimationData empty(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }
  int frameRate() const { return m_frameRate; }
  void setFrameRate(int frameRate) { m_frameRate = frameRate; }

  int frameCount() const { return static_cast<int>(m_frames.size()); }
  const std::vector<AnimationFrame>& frames() const { return m_frames; }
  AnimationFrame& frame(int index) { return m_frames.at(static_cast<std::size_t>(index)); }
  const AnimationFrame& frame(int index) const {
    return m_frames.at(static_cast<std::size_t>(index));
  }
  /// Index of the frame with this identity, or -1.
  int indexOfFrame(FrameKey frame) const;
  /// How long playback shows the frame: its own duration, else the frame rate's interval.
  int frameDurationMs(int index) const;
  /// True when some frame has a duration of its own.
  bool hasFrameDurations() const;

  const std::vector<FrameTag>& tags() const { return m_tags; }
  /// Replaces the tags; false (and no change) when one of them is not within the frames.
  bool setTags(std::vector<FrameTag> tags);
  /// The tag a frame shows (the last one covering it, as it is drawn over the others), or -1.
  int tagAt(int frameIndex) const;

  int layerCount() const { return static_cast<int>(m_layers.size()); }
  const std::vector<Layer>& layers() const { return m_layers; }
  const Layer& layer(int index) const { return m_layers.at(static_cast<std::size_t>(index)); }
  /// The layer's settings (name, visibility, opacity, lock); its place changes only through the
  /// layer operations below.
  Layer& layer(int index) { return m_layers.at(static_cast<std::size_t>(index)); }
  /// Index of the layer with this identity, or -1.
  int indexOfLayer(LayerKey layer) const;
  /// True while the document is what it was before layers: one layer, "Layer 1", shown, fully
  /// opaque, not locked.
  bool hasPlainLayers() const { return m_layers.size() == 1 && m_layers.front().isPlainFirst(); }

  /// Where the grid with this id is a cel, if it is one.
  std::optional<CelPlace> findCel(std::uint64_t gridId) const;
  /// The grid of a cel, a blank one put there first when the cel is empty.
  PixelData& paintableCel(int frame, int layer);

  /// Gives the canvas a new size (each side raised to 1) and every cel the grid resize gives for
  /// it: called with the frame's and the layer's identity and the cel's grid (null when empty),
  /// it answers null or a grid of the new size.
  void resizeCanvas(int width, int height,
                    const std::function<std::shared_ptr<PixelData>(
                        FrameKey, LayerKey, std::shared_ptr<PixelData>)>& resize);

  /// Appends a blank "Frame <n+1>" (in a document of one layer with a grid, else with every cel
  /// empty), outside every tag; false (and no change) at 40 frames.
  bool addFrame();
  /// False (and no change) for the last frame or an index out of range. A tag covering the frame
  /// loses it (a tag of that frame alone goes); tags after it move down.
  bool removeFrame(int index);
  /// Inserts a copy named "<name> (copy)" after index; false at 40 frames or out of range. A tag
  /// covering the frame also covers its copy; tags after it move up.
  bool duplicateFrame(int index);

  /// The name a new layer gets: "Layer <n>", n one more than the layer count and than any number
  /// of a layer named that way.
  std::string newLayerName() const;
  /// Inserts layer at index at (0 .. layerCount()) with, in each frame, the cel cels gives for
  /// the frame's identity (or an empty one). False (and no change) at 16 layers or out of range.
  bool insertLayer(int at, Layer layer,
                   const std::function<std::shared_ptr<PixelData>(FrameKey)>& cels = nullptr);
  /// A layer taken out of the stack with its cel of each frame.
  struct RemovedLayer {
    Layer layer;
    std::vector<std::pair<FrameKey, std::shared_ptr<PixelData>>> cels;
  };
  /// Takes the layer out; nothing (and no change) for the only layer or an index out of range.
  std::optional<RemovedLayer> removeLayer(int index);
  /// Moves the layer at from to index to, in the stack and in every frame; false when either
  /// names no layer.
  bool moveLayer(int from, int to);

 private:
  AnimationFrame newFrame(std::string name) const;
  bool isWithinFrames(const FrameTag& tag) const;

  int m_width;
  int m_height;
  int m_frameRate;
  std::vector<AnimationFrame> m_frames;
  std::vector<Layer> m_layers;
  std::vector<FrameTag> m_tags;
};

}  // namespace mosalint
