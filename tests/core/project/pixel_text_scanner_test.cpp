#include "core/project/pixel_text_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace mosalint {
namespace {

// Keeps up to `limit` values, giving room a few at a time as a frame's growing cells would.
class LimitedSink : public PixelTextScanner::Sink {
 public:
  LimitedSink(std::size_t limit, std::size_t step) : m_limit(limit), m_step(step) {}

  std::uint32_t* room(std::size_t& count) override {
    const std::size_t wanted = std::min(count, m_limit - m_kept.size());
    const std::size_t free = m_buffer.size() - m_kept.size();
    if (free < wanted) m_buffer.resize(std::min(m_limit, m_kept.size() + wanted + m_step));
    m_givenAt = m_kept.size();
    count = m_buffer.size() - m_kept.size();
    return m_buffer.data() + m_kept.size();
  }
  void took(std::size_t kept, std::uint64_t counted) override {
    m_kept.insert(m_kept.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_givenAt),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(m_givenAt + kept));
    m_counted += counted;
  }

  const std::vector<std::uint32_t>& kept() const { return m_kept; }
  std::uint64_t counted() const { return m_counted; }

 private:
  std::size_t m_limit;
  std::size_t m_step;
  std::vector<std::uint32_t> m_buffer;
  std::vector<std::uint32_t> m_kept;
  std::size_t m_givenAt = 0;
  std::uint64_t m_counted = 0;
};

// A block as the reader holds one: the text, a NUL, and padding for whole-word reads.
std::vector<char> blockOf(const std::string& text) {
  std::vector<char> block(text.begin(), text.end());
  block.resize(text.size() + 1 + 8, '\0');
  return block;
}

struct ScanOutcome {
  std::vector<std::uint32_t> kept;
  std::uint64_t counted = 0;
  std::size_t resumeOffset = 0;
};

ScanOutcome scanText(const std::string& text, std::size_t limit, std::size_t expected,
                     unsigned threads, std::size_t pieceSize) {
  const std::vector<char> block = blockOf(text);
  PixelTextScanner scanner(threads, pieceSize);
  LimitedSink sink(limit, 1000);
  const char* resume = scanner.scan(block.data(), block.data() + text.size(), expected, sink);
  return {sink.kept(), sink.counted(), static_cast<std::size_t>(resume - block.data())};
}

// `count` plain elements ", v" after a first value, with blanks around some commas; the values
// and the text's length are returned too.
std::string plainElements(std::size_t count, std::mt19937& random,
                          std::vector<std::uint32_t>& values) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text.append(random() % 4 == 0 ? 2 : 0, ' ');
    text.push_back(',');
    text.append(random() % 3, random() % 2 ? ' ' : '\n');
    const std::uint32_t value = random() % 3 == 0 ? 0 : static_cast<std::uint32_t>(random());
    text += std::to_string(value);
    values.push_back(value);
  }
  return text;
}

TEST(PixelTextScanner, PiecesOnThreadsReadWhatOneThreadReads) {
  std::mt19937 random(5);
  std::vector<std::uint32_t> values;
  const std::string plain = plainElements(20'000, random, values);
  const std::size_t middle = plain.find(',', plain.size() / 2);

  struct Case {
    const char* label;
    std::string text;
    std::size_t limit;       // values the sink keeps
    std::size_t stopBefore;  // where the text stops being plain
  };
  const Case cases[] = {
      {"plain to the array's end", plain + "]", values.size(), plain.size()},
      {"more values than the frame keeps", plain + "]", 7'000, plain.size()},
      // Each stops before what is not a plain element, whatever piece it falls in.
      {"a sign in the middle", plain.substr(0, middle) + ", -7" + plain.substr(middle), 1'000'000,
       middle},
      {"a fraction in the middle", plain.substr(0, middle) + ", 2.5" + plain.substr(middle),
       1'000'000, middle},
      {"a leading zero in the middle", plain.substr(0, middle) + ", 01" + plain.substr(middle),
       1'000'000, middle},
      {"the array's end in the middle", plain.substr(0, middle) + "], [1, 2" + plain.substr(middle),
       1'000'000, middle},
      {"a number the block's end may cut off", plain + ", 123", 1'000'000, plain.size()},
      {"nothing plain", "]" + plain, 1'000'000, 0},
  };
  const std::pair<unsigned, std::size_t> splits[] = {{1, 0}, {2, 64}, {3, 97}, {4, 0}, {8, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ScanOutcome alone = scanText(c.text, c.limit, 1'000'000, 1, 0);
    // Just after the last digit before the stop; the elements before it are read.
    const std::size_t lastDigit = c.text.find_last_of("0123456789", c.stopBefore - 1);
    const std::size_t resume =
        c.stopBefore == 0 || lastDigit == std::string::npos ? 0 : lastDigit + 1;
    const auto read = static_cast<std::size_t>(std::count(
        c.text.begin(), c.text.begin() + static_cast<std::ptrdiff_t>(c.stopBefore), ','));
    EXPECT_EQ(alone.resumeOffset, resume);
    EXPECT_EQ(alone.kept.size() + alone.counted, read);
    EXPECT_EQ(alone.kept.size(), std::min(read, c.limit));
    ASSERT_TRUE(std::equal(alone.kept.begin(), alone.kept.end(), values.begin()));
    for (const auto& [threads, pieceSize] : splits) {
      SCOPED_TRACE(std::to_string(threads) + " threads, pieces of " + std::to_string(pieceSize));
      const ScanOutcome split = scanText(c.text, c.limit, 1'000'000, threads, pieceSize);
      EXPECT_EQ(split.kept, alone.kept);
      EXPECT_EQ(split.counted, alone.counted);
      EXPECT_EQ(split.resumeOffset, alone.resumeOffset);
    }
  }
}

TEST(PixelTextScanner, NumbersOfEveryLengthAreReadAsTheirLow32Bits) {
  struct Case {
    std::string digits;
    bool plain;  // read by the scanner, else left to the parser
  };
  const Case cases[] = {{"0", true},
                        {"7", true},
                        {"12345678", true},
                        {"123456789", true},
                        {"4294967295", true},
                        {"4294967296", true},
                        {"1234567890123456", true},
                        {"12345678901234567", true},
                        {"9999999999999999999", true},  // 19 digits, the most that cannot overflow
                        {"18446744073709551615", false},
                        {"00", false},
                        {"01", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    // Each at the block's start, in the middle of eight-byte words and just before the end.
    for (const std::string& before : {std::string(", "), std::string(",\n       ")}) {
      const std::string text = ", 5" + before + c.digits + ", 6]";
      const ScanOutcome read = scanText(text, 100, 100, 1, 0);
      if (c.plain) {
        const auto expected = static_cast<std::uint32_t>(std::stoull(c.digits));
        EXPECT_EQ(read.kept, (std::vector<std::uint32_t>{5, expected, 6}));
        EXPECT_EQ(read.resumeOffset, text.size() - 1);
      } else {
        EXPECT_EQ(read.kept, (std::vector<std::uint32_t>{5}));
        EXPECT_EQ(read.resumeOffset, 3u);
      }
    }
  }
}

TEST(PixelTextScanner, AFrameExpectedToEndSoonIsReadToItsEnd) {
  // The scanner judges where the frame ends from the text read so far; a frame whose values
  // turn out longer than before must still be read whole.
  std::mt19937 random(9);
  std::vector<std::uint32_t> shortValues;
  const std::string shortText = plainElements(10'000, random, shortValues);
  std::vector<std::uint32_t> values;
  std::string longText;
  for (std::size_t i = 0; i < 10'000; ++i) {
    longText += ",            4294967295";
    values.push_back(4294967295u);
  }
  longText += "]";
  const std::vector<char> first = blockOf(shortText + "]");
  const std::vector<char> second = blockOf(longText);
  PixelTextScanner scanner(4, 256);
  LimitedSink sink(1'000'000, 100);
  scanner.scan(first.data(), first.data() + shortText.size() + 1, 20'000, sink);
  // 10 000 more expected, each longer than those before: a scan may stop short of the array's
  // end, where the next goes on, but together they read to it.
  const char* const end = second.data() + longText.size();
  const char* resume = second.data();
  for (int scans = 0; scans < 100; ++scans) {
    const char* next = scanner.scan(resume, end, 20'000 - sink.kept().size(), sink);
    if (next == resume) break;
    resume = next;
  }
  EXPECT_EQ(resume, end - 1);
  ASSERT_EQ(sink.kept().size(), 20'000u);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), sink.kept().begin() + 10'000));
}

}  // namespace
}  // namespace mosalint
