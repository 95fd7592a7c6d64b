/*
 * Gives formats that do not override write a refusal built from their name().
 */
#include "core/palette/palette_format.h"

namespace mosalint {

std::string PaletteFormat::write(const std::vector<std::uint32_t>&, std::string_view) const {
  throw PaletteRefusal(std::string("Palettes cannot be saved as ") + std::string(name()) + ".");
}

}  // namespace mosalint
