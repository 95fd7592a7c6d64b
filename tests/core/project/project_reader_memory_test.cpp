// Memory the reader takes, counted by replacing the global allocation functions of this test
// program (every std::vector and std::string allocates through them).

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <thread>

#include "core/project/layer_data.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"

#ifdef __GLIBC__
#include <malloc.h>
#include <unistd.h>

namespace {

std::atomic<std::size_t> g_allocated{0};
std::atomic<std::size_t> g_peak{0};

void* allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = g_allocated += malloc_usable_size(block);
  std::size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return block;
}

void release(void* block) {
  if (block == nullptr) return;
  g_allocated -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* block) noexcept {
  release(block);
}
void operator delete[](void* block) noexcept {
  release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  release(block);
}

namespace mosalint {
namespace {

// The most memory `read` held at once beyond what was held before it.
template <typename Read>
std::size_t peakMemoryOf(Read read) {
  const std::size_t before = g_allocated.load();
  g_peak = before;
  read();
  return g_peak.load() - before;
}

std::string repeated(const std::string& element, std::size_t count) {
  std::string text;
  text.reserve((element.size() + 1) * count);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += element;
  }
  return text;
}

constexpr std::size_t kMiB = 1024 * 1024;

TEST(ProjectReaderMemory, FramesAfterOneThatFailsAreOnlyCounted) {
  // 6 MB of frames without pixels: refused at the frame count, holding none of them.
  const std::string text =
      "{\"meta\": {\"version\": 2}, \"width\": 1, \"height\": 1, \"frames\": [" +
      repeated("{}", 2'000'000) + "]}";
  std::string message;
  const std::size_t peak = peakMemoryOf([&] {
    try {
      projectFromJson(text);
    } catch (const ProjectLoadException& error) {
      message = error.message();
    }
  });
  EXPECT_EQ(message, "Too many frames (2000000). Maximum is 40.");
  EXPECT_LT(peak, 2 * kMiB);  // the read buffer and little else
}

TEST(ProjectReaderMemory, KeptFramesCostTheirLayerDataAndCells) {
  // A version 1 file loads every frame; each is held once, as the LayerData it becomes.
  const std::size_t frames = 200'000;
  const std::string text =
      "{\"width\": 1, \"height\": 1, \"frames\": [" + repeated("{\"pixels\": [7]}", frames) + "]}";
  std::size_t count = 0;
  const std::size_t peak = peakMemoryOf([&] { count = projectFromJson(text).frames().size(); });
  EXPECT_EQ(count, frames);
  // sizeof(LayerData) twice over for the list's growth, one small block of cells, one for the
  // list of its one cel (and the allocator's header), the buffer.
  const std::size_t perFrame = 2 * sizeof(LayerData) + 32 + sizeof(StoredCel) + 16;
  EXPECT_LT(peak, frames * perFrame + 2 * kMiB) << peak / frames << " bytes a frame";
}

// The refusal's text, or "loaded".
std::string outcomeOf(const std::function<Project()>& read) {
  try {
    read();
    return "loaded";
  } catch (const ProjectLoadException& error) {
    return error.what();
  }
}

constexpr const char* kTooDeep =
    "format: Invalid JSON format: Arrays and objects nested deeper than 256 levels.";

TEST(ProjectReaderMemory, DeepNestingInAnIgnoredMemberIsRefusedEarly) {
  // Each open array costs the parser's stack a few bytes: 10 million of them took 10s of MB.
  const std::string text = "{\"width\": 1, \"extra\": " + std::string(10'000'000, '[');
  std::string outcome;
  const std::size_t peak =
      peakMemoryOf([&] { outcome = outcomeOf([&] { return projectFromJson(text); }); });
  EXPECT_EQ(outcome, kTooDeep);
  EXPECT_LT(peak, 2 * kMiB);
}

struct LongPixelsCase {
  const char* label;
  std::string before;  // the members before the frame list
  std::string after;   // and after it
  std::size_t values;
  std::string message;
  std::size_t peakMiB;
};

TEST(ProjectReaderMemory, PixelValuesBeyondWhatCanLoadAreOnlyCounted) {
  const LongPixelsCase cases[] = {
      {"CanvasFirst", "\"width\": 1, \"height\": 1, ", "", 10'000'000,
       "corrupt: Frame \"F\" pixels length (10000000) does not match canvas size (1\u00D71 = 1). "
       "File may be corrupt.",
       2},
      // Without a canvas yet, the largest one bounds what is kept: 16 MiB of cells, reached
      // from 8 by doubling.
      {"CanvasAfter", "", ", \"width\": 1, \"height\": 1", 10'000'000,
       "corrupt: Frame \"F\" pixels length (10000000) does not match canvas size (1\u00D71 = 1). "
       "File may be corrupt.",
       26},
  };
  for (const LongPixelsCase& c : cases) {
    const std::string text = "{" + c.before + "\"frames\": [{\"name\": \"F\", \"pixels\": [" +
                             repeated("7", c.values) + "]}]" + c.after + "}";
    std::string outcome;
    const std::size_t peak =
        peakMemoryOf([&] { outcome = outcomeOf([&] { return projectFromJson(text); }); });
    EXPECT_EQ(outcome, c.message) << c.label;
    EXPECT_LT(peak, c.peakMiB * kMiB) << c.label;
  }
}

// As `yes '[' | mosalint-cli validate /dev/stdin`, scaled down: 64 MiB of "[\n" through a pipe.
TEST(ProjectReaderMemory, EndlessNestingOnAPipeIsRefusedEarly) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string chunk;
  for (int i = 0; i < 32 * 1024; ++i)
    chunk += "[\n";
  // The writer ends when everything is written or the reader's end closes.
  const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
  std::thread writer([&chunk, fd = ends[1]] {
    for (std::size_t written = 0; written < 64 * kMiB; written += chunk.size()) {
      if (::write(fd, chunk.data(), chunk.size()) < 0) break;
    }
    ::close(fd);
  });
  std::string outcome;
  const std::size_t peak = peakMemoryOf([&] {
    outcome = outcomeOf([&] { return projectFromFile("/dev/fd/" + std::to_string(ends[0])); });
  });
  ::close(ends[0]);
  writer.join();
  std::signal(SIGPIPE, oldHandler);
  EXPECT_EQ(outcome, kTooDeep);
  EXPECT_LT(peak, 2 * kMiB);
}

TEST(ProjectReaderMemory, ShortFramesOfALargeCanvasMakeNoFullFramesOfCells) {
  // Frames far shorter than the 2048 x 2048 canvas they declare: each costs what it holds (and
  // the room reserved for one frame), not a frame's worth of cells made for it or its successor.
  const std::size_t frames = 40;
  const std::size_t values = 20'000;
  std::string frameList;
  for (std::size_t f = 0; f < frames; ++f) {
    if (f > 0) frameList += ", ";
    frameList += "{\"name\": \"F\", \"pixels\": [" + repeated("7", values) + "]}";
  }
  const std::string text = "{\"width\": 2048, \"height\": 2048, \"frames\": [" + frameList + "]}";
  std::string outcome;
  const std::size_t peak =
      peakMemoryOf([&] { outcome = outcomeOf([&] { return projectFromJson(text); }); });
  EXPECT_EQ(outcome,
            "corrupt: Frame \"F\" pixels length (20000) does not match canvas size (2048\u00D72048 "
            "= 4194304). File may be corrupt.");
  const std::size_t frameOfCells = std::size_t{2048} * 2048 * sizeof(std::uint32_t);
  EXPECT_LT(peak, frameOfCells + frames * values * sizeof(std::uint32_t) * 2 + 2 * kMiB)
      << peak / kMiB << " MiB";
}

}  // namespace
}  // namespace mosalint

#endif
