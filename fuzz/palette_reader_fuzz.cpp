// Feeds arbitrary bytes to one palette reader, the one MOSALINT_PALETTE_FORMAT names (an index
// of paletteFormats()). A read gives 1 to 256 colours; a refusal says why; a format that writes
// reads back what it wrote of them. A crash, a hang, a sanitizer report, another exception or
// an allocation above libFuzzer's -malloc_limit_mb is a finding.

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "interchange/palette_formats.h"

namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool allOpaque(const std::vector<std::uint32_t>& colors) {
  for (const std::uint32_t color : colors) {
    if ((color >> 24) != 0xFF) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The picture reader finds the image plugins through the application object.
  static QCoreApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const mosalint::PaletteFormat& format = *mosalint::paletteFormats().at(MOSALINT_PALETTE_FORMAT);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint32_t> colors;
  try {
    colors = format.read(bytes);
  } catch (const mosalint::PaletteRefusal& refusal) {
    if (std::string_view(refusal.what()).empty()) finding("refused without a reason");
    return 0;
  }
  if (colors.empty() || colors.size() > static_cast<std::size_t>(mosalint::kMaxPaletteColors)) {
    finding("read a palette of a size it must refuse");
  }
  if (format.canWrite() && (allOpaque(colors) || format.extensions().front() == "gpl")) {
    if (format.read(format.write(colors, "fuzz")) != colors) finding("written and read differ");
  }
  return 0;
}
