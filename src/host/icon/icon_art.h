#pragma once

#include <cstdint>
#include <vector>

namespace mosalint::icon {

/// The icon's side in pixels; larger icons are this art scaled up by whole factors.
constexpr int kArtSize = 32;

/// The application icon: a pencil painting a rainbow of cells on a checkered canvas, as
/// kArtSize x kArtSize colour values (0xAARRGGBB, straight alpha), row by row from the top.
std::vector<std::uint32_t> iconArt();

/// The art enlarged factor times in each direction, every art pixel a factor x factor square.
std::vector<std::uint32_t> scaledIconArt(int factor);

}  // namespace mosalint::icon
