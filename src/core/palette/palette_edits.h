#pragma once

#include <cstdint>
#include <vector>

// New orders of a palette's colours; each leaves the colours themselves as they are.
namespace mosalint {

/// The colours by hue (red, yellow, green, cyan, blue, magenta) in steps of 15 degrees, greys
/// first; within a step (and among the greys) from dark to light. Equal keys keep their order.
std::vector<std::uint32_t> sortedByHue(std::vector<std::uint32_t> colors);

/// The colours from dark to light as they look (CIE L*); equal ones keep their order.
std::vector<std::uint32_t> sortedByLightness(std::vector<std::uint32_t> colors);

/// The colour at from taken out and put in at to, the others closing up; as given when either
/// index names no colour.
std::vector<std::uint32_t> movedColor(std::vector<std::uint32_t> colors, int from, int to);

}  // namespace mosalint
