#include "core/project/layer_data.h"

#include "core/model/animation_frame.h"

namespace mosalint {

LayerData::LayerData(std::string name, bool visible, double opacity,
                     std::vector<std::uint32_t> pixels)
    : m_name(std::move(name)),
      m_visible(visible),
      m_opacity(opacity),
      m_pixels(std::move(pixels)) {}

LayerData LayerData::fromFrame(const AnimationFrame& frame) {
  return LayerData(frame.name(), true, 1.0, frame.pixelData().pixels());
}

}  // namespace mosalint
