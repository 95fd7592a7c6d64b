#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/project/pixel_text_scanner.h"

namespace mosalint {
namespace {

// Keeps every value it is given.
class KeepAll : public PixelTextScanner::Sink {
 public:
  std::uint32_t* room(std::size_t& count) override {
    m_buffer.resize(m_kept.size() + count);
    return m_buffer.data() + m_kept.size();
  }
  void took(std::size_t kept, std::uint64_t) override {
    m_kept.insert(m_kept.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_kept.size()),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(m_kept.size() + kept));
    m_buffer.resize(m_kept.size());
  }
  const std::vector<std::uint32_t>& kept() const { return m_kept; }

 private:
  std::vector<std::uint32_t> m_buffer;
  std::vector<std::uint32_t> m_kept;
};

// Digits of every length from 1 to 15, in turn.
std::string digitsOfLength(std::size_t length) {
  std::string digits;
  for (std::size_t i = 0; i < length; ++i)
    digits.push_back(static_cast<char>('1' + (i * 7 + length) % 9));
  return digits;
}

// Runs of elements that all have the same separator, as a file's pixel lines do, then one
// element that ends the run's likeness (another length of digits, something not plain), some
// more plain elements and the array's end: each is read as the value it spells, and the reading
// stops just before what is not plain, however near the block's end it falls.
TEST(PixelTextScanner, ElementsLikeTheOnesBeforeAreReadAsTheirValues) {
  const std::string separators[] = {",",
                                    ", ",
                                    ",\n",
                                    ",\n      ",
                                    ",\t\r\n ",
                                    ",\n" + std::string(13, ' '),   // the longest matched whole
                                    ",\n" + std::string(14, ' '),   // one longer
                                    ",\n" + std::string(30, ' ')};  // far longer
  struct Tail {
    std::string text;  // after the separator
    bool plain;
  };
  const Tail tails[] = {{"0", true},
                        {"9", true},
                        {"12345678", true},
                        {"123456789", true},
                        {"4294967296", true},
                        {"123456789012345", true},
                        {"1234567890123456", true},
                        {"9999999999999999999", true},
                        {"18446744073709551615", false},
                        {"01", false},
                        {"00", false},
                        {"12.5", false},
                        {"12e3", false},
                        {"12E3", false},
                        {"-3", false},
                        {" 7", true},  // one blank more than the separator
                        {"]", false}};
  const std::size_t afterTail[] = {0, 1, 2, 3, 5, 40};
  const std::pair<unsigned, std::size_t> splits[] = {{1, 0}, {4, 64}};
  for (const std::string& separator : separators) {
    for (const Tail& tail : tails) {
      for (const std::size_t more : afterTail) {
        SCOPED_TRACE("separator of " + std::to_string(separator.size()) + " bytes, tail \"" +
                     tail.text + "\", then " + std::to_string(more) + " elements");
        std::string text;
        std::vector<std::uint32_t> values;
        for (std::size_t i = 0; i < 200; ++i) {
          const std::string digits = i % 5 == 4 ? "0" : digitsOfLength(1 + i % 15);
          text += separator + digits;
          values.push_back(static_cast<std::uint32_t>(std::stoull(digits)));
        }
        const std::size_t stopAt = text.size();
        text += separator + tail.text;
        if (tail.plain) {
          values.push_back(static_cast<std::uint32_t>(std::stoull(tail.text)));
          for (std::size_t i = 0; i < more; ++i) {
            text += separator + "4294967295";
            values.push_back(4294967295u);
          }
        }
        text += "]";
        std::vector<char> block(text.begin(), text.end());
        block.resize(text.size() + 1 + 8, '\0');
        const std::size_t resume = tail.plain ? text.size() - 1 : stopAt;
        for (const auto& [threads, pieceSize] : splits) {
          SCOPED_TRACE(std::to_string(threads) + " threads");
          PixelTextScanner scanner(threads, pieceSize);
          KeepAll sink;
          const char* const end =
              scanner.scan(block.data(), block.data() + text.size(), 1'000'000, sink);
          EXPECT_EQ(static_cast<std::size_t>(end - block.data()), resume);
          EXPECT_EQ(sink.kept(), values);
        }
      }
    }
  }
}

}  // namespace
}  // namespace mosalint
