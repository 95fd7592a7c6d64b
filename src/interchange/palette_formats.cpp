/*
 * Builds the format list once, on first use; the list holds the static picture format's address,
 * so that must outlive it.
 */
#include "interchange/palette_formats.h"

#include "interchange/picture_palette_format.h"

namespace mosalint {

const PaletteFormats& paletteFormats() {
  static const PicturePaletteFormat picture;
  static const PaletteFormats formats = [] {
    PaletteFormats all = corePaletteFormats();
    all.push_back(&picture);
    return all;
  }();
  return formats;
}

}  // namespace mosalint
