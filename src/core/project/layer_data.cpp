/*
 * Stores a frame's cels in one list whichever constructor ran, so the pixel accessors just look at
 * the first entry.
 */
#include "core/project/layer_data.h"

namespace mosalint {

LayerData::LayerData(std::string name, bool visible, double opacity,
                     std::vector<std::uint32_t> pixels)
    : m_name(std::move(name)), m_visible(visible), m_opacity(opacity) {
  m_cels.emplace_back(std::move(pixels));
}

LayerData::LayerData(std::string name, bool visible, double opacity, std::vector<StoredCel> cels,
                     std::optional<int> durationMs)
    : m_name(std::move(name)),
      m_visible(visible),
      m_opacity(opacity),
      m_cels(std::move(cels)),
      m_durationMs(durationMs) {}

const std::vector<std::uint32_t>& LayerData::pixels() const {
  // Static, so the returned reference outlives the call.
  static const std::vector<std::uint32_t> none;
  return m_cels.empty() || !m_cels.front() ? none : *m_cels.front();
}

std::vector<std::uint32_t> LayerData::takePixels() && {
  if (m_cels.empty() || !m_cels.front()) return {};
  // The cel itself stays in the list, holding an empty vector.
  return std::move(*m_cels.front());
}

}  // namespace mosalint
