// A file large enough to be read on several threads at once still has every escape decoded,
// wherever it falls among the blocks and the ranges the threads read.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/project/project_io.h"

namespace mosalint {
namespace {

// Appends blanks to text until escape, written next, starts `before` bytes short of a multiple
// of 1 MiB (the file's read blocks and the ranges within them end at such multiples).
void padUntilEscapeCrossesBlockEnd(std::string& text, std::size_t before) {
  constexpr std::size_t kBlock = 1 << 20;
  const std::size_t target = (text.size() / kBlock + 1) * kBlock - before;
  text.append(target - text.size(), ' ');
}

TEST(ProjectReader, EscapesInAFileReadOnSeveralThreadsAreDecoded) {
  const auto path = std::filesystem::temp_directory_path() / "mosalint_reader_ranges_test.json";
  // More than twice 64 MiB: read on more than one thread.
  std::string text = "{\"width\": 1, \"height\": 1, \"frames\": [{\"pixels\": [7";
  text.append(140u << 20, ' ');
  text += "], \"name\": \"a";
  padUntilEscapeCrossesBlockEnd(text, 3);
  text += "\\ud800\"}, {\"pixels\": [8], \"name\": \"b";
  padUntilEscapeCrossesBlockEnd(text, 8);
  text += "\\ud83d\\ude00\\\\\\ud800\"}]}";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const Project project = projectFromFile(path);
  std::filesystem::remove(path);
  ASSERT_EQ(project.frames().size(), 2u);
  const std::string& first = project.frames()[0].name();
  const std::string& second = project.frames()[1].name();
  // A lone high surrogate reads as the replacement character; a pair as its character.
  EXPECT_TRUE(first.starts_with("a") && first.ends_with(" \xEF\xBF\xBD")) << first.substr(0, 8);
  EXPECT_TRUE(second.starts_with("b") && second.ends_with(" \xF0\x9F\x98\x80\\\xEF\xBF\xBD"))
      << second.substr(0, 8);
  EXPECT_EQ(project.frames()[0].pixels(), std::vector<std::uint32_t>{7});
  EXPECT_EQ(project.frames()[1].pixels(), std::vector<std::uint32_t>{8});
}

}  // namespace
}  // namespace mosalint
