/*
 * Builds layers and keeps their opacity within range.
 */
#include "core/model/layer.h"

#include "core/model/pixel_data.h"

#include <algorithm>
#include <cmath>

namespace mosalint {
Layer::Layer(std::string name, bool visible, double opacity, bool locked)
    : m_id(nextObjectId()),
      m_name(std::move(name)),
      m_visible(visible),
      m_opacity(clampedOpacity(opacity)),
      m_locked(locked) {}

double Layer::clampedOpacity(double opacity) {
  // Tested first because NaN fails both comparisons in std::clamp and would come through
  // unchanged.
  if (std::isnan(opacity)) return 1.0;
  return std::clamp(opacity, 0.0, 1.0);
}

}  // namespace mosalint
