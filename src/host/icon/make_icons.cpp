// Writes the application icon into a folder: mosalint.ico (the Windows icon resource) and
// mosalint-N.png for N = 32, 64, 128 and 256 (the Linux desktop icons).
// Usage: mosalint_make_icons OUTPUT_FOLDER
#include <cstdio>
#include <fstream>
#include <string>

#include "host/icon/icon_art.h"
#include "host/icon/icon_files.h"

namespace {

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "mosalint_make_icons: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  using namespace mosalint::icon;
  const std::string folder = argv[1];
  bool written = writeFile(folder + "/mosalint.ico", encodeIco(iconArt(), kArtSize));
  for (const int size : {32, 64, 128, 256}) {
    written = writeFile(folder + "/mosalint-" + std::to_string(size) + ".png",
                        encodePng(scaledIconArt(size / kArtSize), size, size)) &&
              written;
  }
  return written ? 0 : 1;
}
