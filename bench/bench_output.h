#pragma once

// Keeps what a benchmark wrote for the measurement of the alternatives beside it
// (bench/alternatives/png_gif.py): with MOSALINT_BENCH_OUTPUT set to a folder, each file is
// written there under its name.
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace mosalint::bench {

inline void keepOutput(std::string_view name, std::string_view bytes) {
  const char* folder = std::getenv("MOSALINT_BENCH_OUTPUT");
  if (folder == nullptr || *folder == '\0') return;
  std::ofstream file(std::string(folder) + "/" + std::string(name), std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mosalint::bench
