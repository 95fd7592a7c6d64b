#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mosalint {

class AnimationFrame;

/// One frame as a project file stores it. Fixed at construction.
class LayerData {
 public:
  /// opacity must be finite; pixels are row-major ARGB cell values.
  LayerData(std::string name, bool visible, double opacity, std::vector<std::uint32_t> pixels);

  /// The frame as saved: its name, visible, opacity 1.0 and a copy of its cells.
  static LayerData fromFrame(const AnimationFrame& frame);

  const std::string& name() const { return m_name; }
  bool visible() const { return m_visible; }
  double opacity() const { return m_opacity; }
  const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
  /// Hands the cells over, leaving this layer without pixels.
  std::vector<std::uint32_t> takePixels() && { return std::move(m_pixels); }

 private:
  std::string m_name;
  bool m_visible;
  double m_opacity;
  std::vector<std::uint32_t> m_pixels;
};

}  // namespace mosalint
