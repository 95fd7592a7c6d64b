#include "core/util/parallel_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mosalint {
namespace {

// Sizes around the points where the copy is split, so that every part and the remainder that
// the last part takes are checked.
TEST(CopyCells, CopiesEveryCellWhateverTheSplit) {
  for (std::size_t count :
       {std::size_t{0}, std::size_t{1}, std::size_t{512 * 1024 - 1}, std::size_t{2 * 512 * 1024},
        std::size_t{4 * 2048 * 2048 / 4 + 3}, std::size_t{2048 * 2048 + 7}}) {
    SCOPED_TRACE(count);
    std::vector<std::uint32_t> source(count);
    for (std::size_t i = 0; i < count; ++i)
      source[i] = static_cast<std::uint32_t>(i * 2654435761u);
    // One cell past the end on each side shows that nothing outside is written.
    std::vector<std::uint32_t> target(count + 2, 0xDEADBEEFu);
    copyCells(source.data(), target.data() + 1, count);
    EXPECT_EQ(target.front(), 0xDEADBEEFu);
    EXPECT_EQ(target.back(), 0xDEADBEEFu);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), target.begin() + 1));
  }
}

}  // namespace
}  // namespace mosalint
