#pragma once

#include "core/palette/palette_file.h"

namespace mosalint {

/// Every palette format the editor and mosalint-cli read: the core's, then PNG and GIF
/// pictures.
const PaletteFormats& paletteFormats();

}  // namespace mosalint
