#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/project.h"
#include "core/util/chunk_writer.h"
#include "core/util/input_file.h"

// Conversions between a Project and the text of a project file (format version 2 written,
// version 1 read). Reading throws ProjectLoadException for a refused file and ProjectTypeError
// for a member of the wrong JSON type; anything else that escapes (an I/O failure, no memory) is
// a std::exception as well.
namespace mosalint {

/// Streams the project's JSON text to out in pieces of about 64 KiB.
void writeProjectJson(const Project& project, const ChunkWriter& out);

/// The project's JSON text (UTF-8, two-blank indentation, no final line feed).
std::string projectToJson(const Project& project);

/// The UTF-8 bytes of projectToJson(project), without byte-order mark.
std::vector<std::uint8_t> projectToBytes(const Project& project);

/// Reads and validates a project file's bytes.
Project projectFromJson(std::string_view text);

/// How a read is split up, for tests that must reach every boundary: the bytes of a read block,
/// of a piece of pixel text one thread reads, the most threads, and whether a thread of its own
/// reads the blocks ahead of the parser. 0 leaves each number to the reader, which picks it from
/// the input's size. The result never depends on them.
struct ProjectReadSplit {
  std::size_t blockSize = 0;
  std::size_t pieceSize = 0;
  unsigned threads = 0;
  bool readAhead = false;
};

/// As projectFromJson, split as given.
Project projectFromJson(std::string_view text, const ProjectReadSplit& split);

/// As projectFromJson, streaming the file instead of holding its bytes; throws
/// std::runtime_error when the file cannot be read. A named pipe or a device is read as it gives
/// its bytes, waiting for them as long as it takes.
Project projectFromFile(const std::filesystem::path& path);

/// Told after each block read: the bytes read so far and the file's size (0 when unknown).
using ReadProgress = std::function<void(std::uint64_t bytesRead, std::uint64_t fileSize)>;

/// As projectFromFile, telling progress (which runs on the reading thread) how far it got. stop,
/// when given, is looked at before each block and while waiting for a pipe's bytes; once it is
/// set the read ends with InputFile::Stopped, at once or within a few tens of milliseconds.
Project projectFromFile(const std::filesystem::path& path, const ReadProgress& progress,
                        const std::atomic<bool>* stop = nullptr);

}  // namespace mosalint
