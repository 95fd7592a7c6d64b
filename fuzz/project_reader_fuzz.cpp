// Feeds arbitrary bytes to the project reader, from memory and through a file, and from memory
// again in small blocks whose pixel text is read on several threads in small pieces, and checks
// that all end in the same result: a Project that writes and reads back unchanged, or the same
// refusal. Any other exception, a crash or a sanitizer report is a finding.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "core/project/project_type_error.h"

namespace {

// What reading gave, as one comparable text.
std::string outcome(const std::function<mosalint::Project()>& read) {
  try {
    const mosalint::Project project = read();
    const std::string written = mosalint::projectToJson(project);
    const std::string again = mosalint::projectToJson(mosalint::projectFromJson(written));
    if (again != written) {
      std::fprintf(stderr, "written project does not read back the same\n");
      std::abort();
    }
    return "project " + written;
  } catch (const mosalint::ProjectLoadException& refusal) {
    return std::string("refused ") + refusal.what();
  } catch (const mosalint::ProjectTypeError& error) {
    return std::string("type error ") + error.what();
  }
}

// The file each input is read back from; removed when the run ends, so runs leave nothing behind.
struct ScratchFile {
  std::string path = "/tmp/mosalint_reader_fuzz_" + std::to_string(getpid()) + ".json";
  ~ScratchFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string fromText = outcome([text] { return mosalint::projectFromJson(text); });
  // Small enough that even a short input crosses blocks and pieces; a few sizes, as the input's
  // first byte picks.
  const std::size_t blockSizes[] = {64, 509, 4096};
  const unsigned pick = size > 0 ? data[0] : 0u;
  const mosalint::ProjectReadSplit split{blockSizes[pick % 3], std::size_t{8} + pick % 64, 3, true};
  const std::string fromPieces =
      outcome([text, split] { return mosalint::projectFromJson(text, split); });
  if (fromPieces != fromText) {
    std::fprintf(stderr, "whole and split reads differ:\n  %s\n  %s\n", fromText.c_str(),
                 fromPieces.c_str());
    std::abort();
  }

  static const ScratchFile scratch;
  std::FILE* file = std::fopen(scratch.path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  const std::string fromFile = outcome([] { return mosalint::projectFromFile(scratch.path); });
  if (fromFile != fromText) {
    std::fprintf(stderr, "text and file differ:\n  %s\n  %s\n", fromText.c_str(), fromFile.c_str());
    std::abort();
  }
  return 0;
}
