#include "core/palette/palette_edits.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/color/color_spaces.h"
#include "core/color/hsl.h"

namespace mosalint {
namespace {

// Below this saturation a colour reads as grey, whatever hue its rounding gives it.
constexpr double kGreySaturation = 0.02;
// Hues are taken in steps of this many degrees, centred on red, so that a ramp of one hue (whose
// shades drift a few degrees) stays together, ordered from dark to light.
constexpr double kHueStep = 15.0;

template <typename Key>
std::vector<std::uint32_t> sortedBy(std::vector<std::uint32_t> colors, Key key) {
  using Value = decltype(key(std::uint32_t{}));
  std::vector<std::pair<Value, std::uint32_t>> keyed;
  keyed.reserve(colors.size());
  for (const std::uint32_t color : colors)
    keyed.emplace_back(key(color), color);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i)
    colors[i] = keyed[i].second;
  return colors;
}

}  // namespace

std::vector<std::uint32_t> sortedByHue(std::vector<std::uint32_t> colors) {
  return sortedBy(std::move(colors), [](std::uint32_t color) {
    const Hsl hsl = colorToHsl(color);
    const bool grey = hsl.saturation < kGreySaturation;
    const int step =
        grey ? 0 : static_cast<int>(std::fmod(hsl.hue + kHueStep / 2, 360.0) / kHueStep);
    return std::tuple(!grey, step, perceivedLightness(color));
  });
}

std::vector<std::uint32_t> sortedByLightness(std::vector<std::uint32_t> colors) {
  return sortedBy(std::move(colors), [](std::uint32_t color) { return perceivedLightness(color); });
}

std::vector<std::uint32_t> movedColor(std::vector<std::uint32_t> colors, int from, int to) {
  const int count = static_cast<int>(colors.size());
  if (from < 0 || to < 0 || from >= count || to >= count || from == to) return colors;
  const auto begin = colors.begin();
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
  return colors;
}

}  // namespace mosalint
