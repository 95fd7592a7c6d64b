// Build-time tool: writes the header that holds the editor's colour scheme, so that start-up
// reads constants instead of running the colour maths.
//   mosalint_scheme_generator SEED OUTPUT_HEADER   (SEED as 0xAARRGGBB)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/theme/color_scheme.h"
#include "app/theme/tonal_spot_scheme.h"

namespace {

std::string hex(std::uint32_t argb) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(argb));
  return text;
}

std::string headerText(std::uint32_t seed, const mosalint::ColorScheme& scheme) {
  std::string text =
      "// Generated at build time by mosalint_scheme_generator from src/app/theme: do not edit.\n"
      "#pragma once\n\n"
      "#include <cstdint>\n\n"
      "#include \"app/theme/color_scheme.h\"\n\n"
      "namespace mosalint {\n\n"
      "inline constexpr std::uint32_t kStandardSchemeSeed = " +
      hex(seed) +
      ";\n\n"
      "/// The tonal-spot light scheme of kStandardSchemeSeed, standard contrast.\n"
      "inline constexpr ColorScheme kStandardColorScheme = {\n";
  for (const mosalint::ColorSchemeField& field : mosalint::kColorSchemeFields) {
    text += "    ." + std::string(field.name) + " = " + hex(scheme.*field.member) + ",\n";
  }
  text += "};\n\n}  // namespace mosalint\n";
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED OUTPUT_HEADER\n", argv[0]);
    return 2;
  }
  errno = 0;
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(argv[1], &end, 0);
  if (errno != 0 || end == argv[1] || *end != '\0' || seed > 0xFFFFFFFFull) {
    std::fprintf(stderr, "mosalint_scheme_generator: the seed '%s' is not a 32-bit ARGB value\n",
                 argv[1]);
    return 2;
  }
  const auto argb = static_cast<std::uint32_t>(seed);
  const std::string text = headerText(argb, mosalint::tonalSpotLightScheme(argb));
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "mosalint_scheme_generator: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
