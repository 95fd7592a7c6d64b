#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/project/project_io.h"

namespace mosalint {
namespace {

// A file of several read blocks reports rising counts that end at its size, and reads the same
// project as without progress.
TEST(ProjectReadProgress, RisesToTheFileSizeBlockByBlock) {
  std::vector<std::uint32_t> pixels(512 * 512);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
  std::vector<LayerData> frames;
  frames.emplace_back("Frame 1", true, 1.0, pixels);
  frames.emplace_back("Frame 2", true, 1.0, pixels);
  const Project project("pixel_art", 512, 512, std::move(frames), {"ff000000"}, {}, 8);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "mosalint_read_progress_test.json";
  {
    std::ofstream file(path, std::ios::binary);
    file << projectToJson(project);
  }
  const std::uint64_t size = std::filesystem::file_size(path);
  ASSERT_GT(size, 4u << 20);

  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
  const Project read = projectFromFile(
      path, [&](std::uint64_t done, std::uint64_t total) { reports.emplace_back(done, total); });
  std::filesystem::remove(path);

  ASSERT_GE(reports.size(), 4u);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].second, size);
    if (i > 0) {
      EXPECT_GE(reports[i].first, reports[i - 1].first);
    }
  }
  EXPECT_LT(reports.front().first, size);
  EXPECT_EQ(reports.back().first, size);
  ASSERT_EQ(read.frames().size(), 2u);
  EXPECT_EQ(read.frames()[1].pixels(), pixels);
}

}  // namespace
}  // namespace mosalint
