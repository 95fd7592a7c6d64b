/*
 * Turns the character grid below into colour values and enlarges them by whole factors. The
 * enlarged art is built from the plain art, so both go through the same palette lookup and the
 * same checks of the grid. Nothing is cached: each call decodes the grid again and returns a
 * vector of its own.
 */
#include "host/icon/icon_art.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace mosalint::icon {
namespace {

// One character per pixel; the palette below gives each its colour.
constexpr std::array<std::string_view, kArtSize> kArt = {
    "................................",  //
    "...KKKKKKKKKKKKKKKKKKKKKKKKKK...",  //
    "..KRRROOOOYYYYGGGGBBBBwwwwWWWK..",  //
    ".KRRRROOOOYYYYGGGGBBBBwwwwWWWWK.",  //
    ".KRRRROOOOYYYYGGGGBBBBwwwwWWWWK.",  //
    ".KRRRROOOOYYYYGGGGBBBBwwwwWWWWK.",  //
    ".KOOOOYYYYGGGGBBBBwwwwWWWWwwwwK.",  //
    ".KOOOOYYYYGGGGBBBBwwwwWWWWwwwwK.",  //
    ".KOOOOYYYYGGGGBBBBwwwwWWWWwwwwK.",  //
    ".KOOOOYYYYGGGGBBBBwwwwWWWWwwwwK.",  //
    ".KYYYYGGGGBBBBwwwwWWWWwwwwWWWWK.",  //
    ".KYYYYGGGGBBBBwwwwWWWWwwwwWWWWK.",  //
    ".KYYYYGGGGBBBKwwwwWWWWwwwwWWWWK.",  //
    ".KYYYYGGGGBBKLKKKwWWWWwwwwWWWWK.",  //
    ".KGGGGBBBBwwwKLLtKKwwwWWWWwwwwK.",  //
    ".KGGGGBBBBwwwKLttttKwwWWWWwwwwK.",  //
    ".KGGGGBBBBwwwKttttttKwWWWWwwwwK.",  //
    ".KGGGGBBBBwwwwKttttddKWWWWwwwwK.",  //
    ".KBBBBwwwwWWWWKtttydddKwwwWWWWK.",  //
    ".KBBBBwwwwWWWWwKtyyydddKwwWWWWK.",  //
    ".KBBBBwwwwWWWWwwKyyyydddKwWWWWK.",  //
    ".KBBBBwwwwWWWWwwwKyyyydddKWWWWK.",  //
    ".KwwwwWWWWwwwwWWWWKyyyydmmKwwwK.",  //
    ".KwwwwWWWWwwwwWWWWwKyyyMmeeKwwK.",  //
    ".KwwwwWWWWwwwwWWWWwwKyMMEeeeKwK.",  //
    ".KwwwwWWWWwwwwWWWWwwwKMEEEeeKwK.",  //
    ".KWWWWwwwwWWWWwwwwWWWWKEEEEKWWK.",  //
    ".KWWWWwwwwWWWWwwwwWWWWwKEEKWWWK.",  //
    ".KWWWWwwwwWWWWwwwwWWWWwwKKWWWWK.",  //
    "..KWWWwwwwWWWWwwwwWWWWwwwwWWWK..",  //
    "...KKKKKKKKKKKKKKKKKKKKKKKKKK...",  //
    "................................",  //
};

// Case matters: 'W' and 'w' are different colours. Alpha is either 0 or 0xFF here, so a pixel is
// wholly clear or wholly opaque.
std::uint32_t colorOf(char pixel) {
  switch (pixel) {
    case '.':
      return 0x00000000;  // transparent
    case 'K':
      return 0xFF1B1F3B;  // outline
    case 'W':
      return 0xFFF4F1E8;  // canvas, light check
    case 'w':
      return 0xFFDCD6C6;  // canvas, dark check
    case 'R':
      return 0xFFE5484D;
    case 'O':
      return 0xFFF58A24;
    case 'Y':
      return 0xFFF7D046;
    case 'G':
      return 0xFF3FB950;
    case 'B':
      return 0xFF3E7BFA;
    case 'L':
      return 0xFF2B2B33;  // pencil lead
    case 't':
      return 0xFFF0D2A0;  // sharpened wood
    case 'y':
      return 0xFFF2B33D;  // pencil body
    case 'd':
      return 0xFFC9841B;  // pencil body, shaded side
    case 'M':
      return 0xFFB8BCC6;  // metal band
    case 'm':
      return 0xFF7D8392;  // metal band, shaded side
    case 'E':
      return 0xFFF28CA0;  // eraser
    case 'e':
      return 0xFFC85A78;  // eraser, shaded side
  }
  // Reached by a character without a case above, so a typing slip in the grid raises an error and
  // is not drawn in some wrong colour.
  throw std::logic_error("icon art: a pixel has no palette colour");
}

}  // namespace

std::vector<std::uint32_t> iconArt() {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(kArtSize * kArtSize);
  for (const std::string_view row : kArt) {
    // Rows left out of the array would still compile, as empty views; they fail here as well as
    // rows that are too short or too long.
    if (row.size() != kArtSize) throw std::logic_error("icon art: a row has the wrong width");
    for (const char pixel : row)
      pixels.push_back(colorOf(pixel));
  }
  return pixels;
}

std::vector<std::uint32_t> scaledIconArt(int factor) {
  const std::vector<std::uint32_t> art = iconArt();
  const int size = kArtSize * factor;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    // Integer division maps each factor x factor square to one art pixel: with factor 2, x = 5 and
    // y = 3 read column 2 of row 1, which is art[34]. A factor of 0 gives an empty result, as
    // neither loop runs and nothing is divided.
    for (int x = 0; x < size; ++x)
      pixels[y * size + x] = art[(y / factor) * kArtSize + x / factor];
  }
  return pixels;
}

}  // namespace mosalint::icon
