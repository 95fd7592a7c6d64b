#pragma once

#include <cstdint>
#include <vector>

namespace mosalint::icon {

/// A PNG file (8-bit RGBA, straight alpha) of width x height colour values (0xAARRGGBB), row by
/// row from the top.
std::vector<std::uint8_t> encodePng(const std::vector<std::uint32_t>& pixels, int width,
                                    int height);

/// A Windows icon file holding one size x size image of 32 bits per pixel (BGRA with its
/// transparency mask), the form the resource compiler embeds.
std::vector<std::uint8_t> encodeIco(const std::vector<std::uint32_t>& pixels, int size);

}  // namespace mosalint::icon
