// A regular file read in ranges on a pool's threads gives the bytes a plain read gives, in
// order, each range shown to the look of the thread that read it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/util/input_file.h"
#include "core/util/worker_pool.h"

namespace mosalint {
namespace {

// Bytes that differ from one offset to the next, so that a range read to the wrong place shows.
std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

TEST(InputFile, ReadInRangesGivesTheFileInOrderAndShowsEveryByteOnce) {
  const auto path = std::filesystem::temp_directory_path() / "mosalint_input_file_ranges.bin";
  // Several reads' worth and an odd tail, so that the last read ends in a short range.
  const std::string bytes = patterned(5 * 1024 * 1024 + 4099);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  struct Case {
    const char* label;
    unsigned threads;
    std::size_t capacity;
  };
  const Case cases[] = {{"four threads, reads of 1 MiB", 4, 1 << 20},
                        {"three threads, reads not a multiple of a range", 3, (1 << 20) + 777},
                        {"two threads, reads of 4 MiB", 2, 4 << 20},
                        {"reads too small to split", 4, 300 * 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WorkerPool pool(c.threads);
    InputFile file(path);
    std::string read;
    std::vector<char> buffer(c.capacity);
    for (int turn = 0;; ++turn) {
      std::mutex mutex;
      std::vector<std::pair<const char*, std::size_t>> looked;
      // Plain reads in between go on where the ranged ones ended.
      const std::size_t count =
          turn % 3 == 2 ? file.read(buffer.data(), 1000)
                        : file.read(buffer.data(), c.capacity, pool,
                                    [&](const char* range, std::size_t size) {
                                      const std::lock_guard lock(mutex);
                                      looked.emplace_back(range, size);
                                    });
      if (turn % 3 != 2) {
        // The ranges looked at cover the bytes read, each once.
        std::sort(looked.begin(), looked.end());
        const char* next = buffer.data();
        for (const auto& [range, size] : looked) {
          if (size == 0) continue;
          EXPECT_EQ(range, next);
          next = range + size;
        }
        EXPECT_EQ(next, buffer.data() + count);
      }
      if (count == 0) break;
      read.append(buffer.data(), count);
    }
    file.checkRead();
    EXPECT_EQ(read.size(), bytes.size());
    EXPECT_TRUE(read == bytes);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace mosalint
