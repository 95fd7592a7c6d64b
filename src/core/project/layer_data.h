#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mosalint {

/// One cel as a project file stores it: its cell values, row-major, or nothing for an empty cel.
using StoredCel = std::optional<std::vector<std::uint32_t>>;

/// One frame as a project file stores it: a version 1 or 2 file gives its cells ("pixels"), a
/// version 3 file one cel per layer ("cels"). Fixed at construction.
class LayerData {
 public:
  /// A frame of one cel; opacity must be finite; pixels are row-major ARGB cell values.
  LayerData(std::string name, bool visible, double opacity, std::vector<std::uint32_t> pixels);
  /// A frame of one cel per layer, bottom first, and its own duration in milliseconds if it has
  /// one (version 3).
  LayerData(std::string name, bool visible, double opacity, std::vector<StoredCel> cels,
            std::optional<int> durationMs = std::nullopt);

  const std::string& name() const { return m_name; }
  bool visible() const { return m_visible; }
  double opacity() const { return m_opacity; }
  /// The frame's own duration in milliseconds; nothing when it follows the frame rate.
  const std::optional<int>& durationMs() const { return m_durationMs; }
  /// The cels, bottom first; a frame of a version 1 or 2 file has one, never empty.
  const std::vector<StoredCel>& cels() const { return m_cels; }
  /// The cells of the first cel (none when it is empty): all of a version 1 or 2 frame's.
  const std::vector<std::uint32_t>& pixels() const;
  /// Hands the cels over, leaving this frame without any.
  std::vector<StoredCel> takeCels() && { return std::move(m_cels); }
  /// Hands the first cel's cells over.
  std::vector<std::uint32_t> takePixels() &&;

 private:
  std::string m_name;
  bool m_visible;
  double m_opacity;
  std::vector<StoredCel> m_cels;
  std::optional<int> m_durationMs;
};

}  // namespace mosalint
