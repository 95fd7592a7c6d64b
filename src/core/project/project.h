#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/frame_tag.h"
#include "core/project/layer_data.h"
#include "core/project/stored_layer.h"

namespace mosalint {

class Document;

/// The in-memory form of a project file: the document's size and frames with the editor's
/// palette, recent colours and checkerboard colours as colour codes. Fixed at construction.
class Project {
 public:
  /// The name the editor's save writes.
  static constexpr const char* kSavedName = "pixel_art";
  /// The name of a read project whose file has none.
  static constexpr const char* kUnnamed = "Untitled";
  static constexpr int kMaxSize = 2048;

  Project(std::string name, int width, int height, std::vector<LayerData> frames,
          std::vector<std::string> palette, std::vector<std::string> recentColors,
          std::optional<int> frameRate = std::nullopt,
          std::optional<std::string> checkerColor1 = std::nullopt,
          std::optional<std::string> checkerColor2 = std::nullopt,
          std::vector<StoredLayer> layerStack = {}, std::vector<FrameTag> tags = {});

  /// What the editor saves: name "pixel_art", the layer stack, one visible, fully opaque
  /// LayerData per frame with a copy of each cel's cells (an empty cel stays empty) and its own
  /// duration, the tags, the document's frame rate and every colour as a colour code. The cels that
  /// hold a grid, frame by frame and bottom layer first, are copied into the buffer of their place
  /// in that order when it has the canvas's cell count (others are made here): buffers made and
  /// first touched on another thread turn the copy into a plain memory copy, without the page
  /// faults of fresh memory.
  static Project fromDocument(const Document& document,
                              std::vector<std::vector<std::uint32_t>> cellBuffers = {});
  /// How many cels of the document hold a grid: the buffers fromDocument copies into.
  static int gridCount(const Document& document);

  const std::string& name() const { return m_name; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::vector<LayerData>& frames() const { return m_frames; }
  /// Hands the frames over, leaving this project without frames.
  std::vector<LayerData> takeFrames() && { return std::move(m_frames); }
  /// Palette colour codes in palette order.
  const std::vector<std::string>& palette() const { return m_palette; }
  /// Recent colour codes, newest first.
  const std::vector<std::string>& recentColors() const { return m_recentColors; }
  const std::optional<int>& frameRate() const { return m_frameRate; }
  const std::optional<std::string>& checkerColor1() const { return m_checkerColor1; }
  const std::optional<std::string>& checkerColor2() const { return m_checkerColor2; }
  /// The layer stack, bottom first; empty for a file of version 1 or 2 (one layer "Layer 1").
  const std::vector<StoredLayer>& layerStack() const { return m_layerStack; }
  /// True when the file needs version 3: a layer stack other than one layer "Layer 1", shown,
  /// fully opaque and not locked.
  bool needsLayers() const;
  /// The tags of a version 3 file, in file order; none for older files.
  const std::vector<FrameTag>& tags() const { return m_tags; }
  /// True when the file needs version 3: it needs layers, a frame has its own duration or there
  /// are tags.
  bool needsVersion3() const;

 private:
  std::string m_name;
  int m_width;
  int m_height;
  std::vector<LayerData> m_frames;
  std::vector<std::string> m_palette;
  std::vector<std::string> m_recentColors;
  std::optional<int> m_frameRate;
  std::optional<std::string> m_checkerColor1;
  std::optional<std::string> m_checkerColor2;
  std::vector<StoredLayer> m_layerStack;
  std::vector<FrameTag> m_tags;
};

}  // namespace mosalint
