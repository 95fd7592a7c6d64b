// Frames large enough that the reader makes each one's cells while the frame before it is read:
// every frame still holds exactly its own values, however the text is split, and a short frame
// after whole ones is refused as it would be anywhere.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"

namespace mosalint {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 128;  // 20480 cells: above what has its successor's cells made ahead
constexpr std::size_t kCells = std::size_t{kWidth} * kHeight;

std::uint32_t cellValue(std::size_t frame, std::size_t cell) {
  return 0xFF000000u | static_cast<std::uint32_t>((frame * 40503 + cell * 7) & 0xFFFFFF);
}

// A frame list of frames with the given value counts, each value cellValue(frame, cell).
std::string projectText(const std::vector<std::size_t>& counts) {
  std::string text = "{\"width\": " + std::to_string(kWidth) +
                     ", \"height\": " + std::to_string(kHeight) + ", \"frames\": [";
  for (std::size_t frame = 0; frame < counts.size(); ++frame) {
    if (frame > 0) text += ", ";
    text += "{\"name\": \"F" + std::to_string(frame) + "\", \"pixels\": [";
    for (std::size_t cell = 0; cell < counts[frame]; ++cell) {
      if (cell > 0) text += ",\n        ";
      text += std::to_string(cellValue(frame, cell));
    }
    text += "]}";
  }
  return text + "]}";
}

struct Split {
  const char* label;
  ProjectReadSplit split;
};

const Split kSplits[] = {
    {"as chosen", {}},
    {"one thread, small blocks", {4096, 0, 1, false}},
    {"pieces on four threads", {64 * 1024, 16 * 1024, 4, false}},
    {"read ahead", {256 * 1024, 0, 3, true}},
};

TEST(ProjectReaderLargeFrames, EveryFrameHoldsItsOwnValues) {
  constexpr std::size_t kFrames = 6;
  const std::string text = projectText(std::vector<std::size_t>(kFrames, kCells));
  for (const Split& s : kSplits) {
    SCOPED_TRACE(s.label);
    const Project project = projectFromJson(text, s.split);
    ASSERT_EQ(project.frames().size(), kFrames);
    for (std::size_t frame = 0; frame < kFrames; ++frame) {
      const std::vector<std::uint32_t>& pixels = project.frames()[frame].pixels();
      ASSERT_EQ(pixels.size(), kCells) << "frame " << frame;
      for (std::size_t cell = 0; cell < kCells; ++cell)
        ASSERT_EQ(pixels[cell], cellValue(frame, cell)) << "frame " << frame << ", cell " << cell;
    }
  }
}

TEST(ProjectReaderLargeFrames, AShortFrameAfterWholeOnesIsRefusedByItsCount) {
  const std::string expected =
      "corrupt: Frame \"F2\" pixels length (20000) does not match canvas "
      "size (160\u00D7128 = 20480). File may be corrupt.";
  for (const Split& s : kSplits) {
    SCOPED_TRACE(s.label);
    std::string outcome = "loaded";
    try {
      projectFromJson(projectText({kCells, kCells, 20000, kCells}), s.split);
    } catch (const ProjectLoadException& error) {
      outcome = error.what();
    }
    EXPECT_EQ(outcome, expected);
  }
}

}  // namespace
}  // namespace mosalint
