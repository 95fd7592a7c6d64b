#include "core/project/pixel_text_scanner.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "core/util/worker_pool.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define MOSALINT_SCAN_SSE2 1
#endif

namespace mosalint {

namespace {

bool isJsonSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Skips white space, eight blanks of indentation at a time where it can. Reads up to 7 bytes
// past a NUL, which the block has room for.
const char* skipJsonSpace(const char* position) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ull;
  for (;;) {
    std::uint64_t word;
    std::memcpy(&word, position, sizeof word);
    if (word == kEightBlanks) {
      position += 8;
    } else if (isJsonSpace(*position)) {
      ++position;
    } else {
      return position;
    }
  }
}

struct PlainRun {
  const char* lastEnd;  // just after the last value read; nullptr when none was
  bool reachedLimit;    // stopped at limit, between two elements
};

// Eight bytes of text as one word, the first in the lowest byte.
std::uint64_t eightBytes(const char* position) {
  std::uint64_t word;
  std::memcpy(&word, position, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// How many of the eight bytes of word, from the first, are digits.
int leadingDigits(std::uint64_t word) {
  // Digits become 0 to 9, whose high nibble stays 0 with 6 added; every other byte has a high
  // bit set either way. A carry out of a byte comes only from one that is no digit, and goes
  // to the bytes after it, which are not looked at.
  const std::uint64_t values = word ^ 0x3030303030303030ull;
  const std::uint64_t notDigits =
      (values | (values + 0x0606060606060606ull)) & 0xF0F0F0F0F0F0F0F0ull;
  return notDigits == 0 ? 8 : std::countr_zero(notDigits) / 8;
}

// The number the first `count` (1 to 8) bytes of word spell, all of them digits: eight digits
// at once, the missing ones leading zeros.
std::uint64_t digitsValue(std::uint64_t word, int count);

// The number eight digit values (0 to 9, the first in the lowest byte) spell.
std::uint64_t eightDigitsValue(std::uint64_t values) {
  values = values * 10 + (values >> 8);  // pairs of digits
  constexpr std::uint64_t kPairs = 0x000000FF000000FFull;
  return ((values & kPairs) * (100 + (1000000ull << 32)) +
          ((values >> 16) & kPairs) * (1 + (10000ull << 32))) >>
         32;
}

std::uint64_t digitsValue(std::uint64_t word, int count) {
  return eightDigitsValue((word ^ 0x3030303030303030ull) << (8 * (8 - count)));
}

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};

// Reads the digits at position, eight at a time, into value; returns just after them, or nullptr
// when they are not a plain value: more than 19 (which could overflow) or a leading zero that
// does not stand alone. Reads up to 7 bytes past the first byte that is no digit.
const char* readDigits(const char* position, std::uint64_t& value) {
  std::uint64_t word = eightBytes(position);
  int count = leadingDigits(word);
  if (count == 0) return nullptr;
  if (*position == '0') {
    value = 0;
    return count == 1 ? position + 1 : nullptr;
  }
  value = digitsValue(word, count);
  position += count;
  int total = count;
  while (count == 8) {
    word = eightBytes(position);
    count = leadingDigits(word);
    if (count == 0) break;
    total += count;
    if (total > 19) return nullptr;
    value = value * kPowersOfTen[count] + digitsValue(word, count);
    position += count;
  }
  return position;
}

// The blanks between a comma and the value after it, as the last element had them: a file's
// pixel lines are all alike, so most elements are read by matching their separator whole
// instead of looking at its bytes one at a time.
class Separator {
 public:
  static constexpr std::size_t kMost = 15;

  // Learns the separator of the element from comma to the value at digits.
  void learn(const char* comma, const char* digits) {
    const auto length = static_cast<std::size_t>(digits - comma);
    if (length > kMost) {
      m_length = 0;
      return;
    }
    std::memcpy(m_bytes, comma, length);
    std::memset(m_bytes + length, 0, sizeof m_bytes - length);
    m_length = length;
#ifdef MOSALINT_SCAN_SSE2
    m_vector = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_bytes));
    m_mask = (1u << length) - 1;
#endif
  }

  // The length of the separator when the text at position starts with it, else 0. Reads 16
  // bytes.
  std::size_t match(const char* position) const {
#ifdef MOSALINT_SCAN_SSE2
    const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position));
    const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, m_vector)));
    return (equal & m_mask) == m_mask ? m_length : 0;
#else
    return m_length > 0 && std::memcmp(position, m_bytes, m_length) == 0 ? m_length : 0;
#endif
  }

 private:
  char m_bytes[16] = {};
  std::size_t m_length = 0;  // 0: none learnt, or too long to match whole
#ifdef MOSALINT_SCAN_SSE2
  __m128i m_vector = _mm_setzero_si128();
  unsigned m_mask = 0;  // never matched while none is learnt: it needs the comma
#endif
};

// For each count of digits in 16 bytes that end with the last one, the bytes of the high word
// that hold digits, its last count - 8; at count + 8, those of the low word.
constexpr std::uint64_t keptBytes(int count) {
  const int digits = count - 8;
  if (digits <= 0) return 0;
  if (digits >= 8) return ~std::uint64_t{0};
  return ~std::uint64_t{0} << (8 * (8 - digits));
}
constexpr std::uint64_t kKeptBytes[24] = {
    keptBytes(0),  keptBytes(1),  keptBytes(2),  keptBytes(3),  keptBytes(4),  keptBytes(5),
    keptBytes(6),  keptBytes(7),  keptBytes(8),  keptBytes(9),  keptBytes(10), keptBytes(11),
    keptBytes(12), keptBytes(13), keptBytes(14), keptBytes(15), keptBytes(16), keptBytes(17),
    keptBytes(18), keptBytes(19), keptBytes(20), keptBytes(21), keptBytes(22), keptBytes(23)};

// The digits of an element matched whole: fewer than 16, none of them a leading zero, then what
// may end a number. Reads 16 bytes at digits and the 16 before the last digit.
class QuickDigits {
 public:
  // How many digits there are at digits; 0 when they are not such digits.
  static int count(const char* digits) {
#ifdef MOSALINT_SCAN_SSE2
    const __m128i values =
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits)), _mm_set1_epi8('0'));
    // As signed bytes, digits alone become 0 to 9.
    const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(values, _mm_set1_epi8(-1)),
                                          _mm_cmplt_epi8(values, _mm_set1_epi8(10)));
    const auto notDigits = ~static_cast<unsigned>(_mm_movemask_epi8(isDigit));
    const int count = std::countr_zero(notDigits);
#else
    const int first = leadingDigits(eightBytes(digits));
    const int count = first < 8 ? first : 8 + leadingDigits(eightBytes(digits + 8));
#endif
    const char next = digits[count];
    // One test for all that sends the element to the careful reading: no digit, too many for
    // this path, a leading zero, or a fraction, an exponent or the block's NUL after them.
    const bool plain = (count != 0) & (count != 16) & ((digits[0] != '0') | (count == 1)) &
                       (next != '\0') & (next != '.') & ((next | 0x20) != 'e');
    return plain ? count : 0;
  }

  // The value of the `count` digits at digits, as eight and eight with leading zeros.
  static std::uint64_t value(const char* digits, int count) {
    // The 16 bytes that end with the last digit, those before the first digit made zeros.
    const char* const from = digits + count - 16;
    std::uint64_t high = eightBytes(from) ^ 0x3030303030303030ull;
    std::uint64_t low = eightBytes(from + 8) ^ 0x3030303030303030ull;
    high &= kKeptBytes[count];
    low &= kKeptBytes[count + 8];
    return eightDigitsValue(high) * 100000000ull + eightDigitsValue(low);
  }
};

// Reads ", <digits>" elements from position on, handing each value to keep. Stops between two
// elements when it comes to limit (the comma that starts the next piece, or the block's NUL),
// and before anything that is not such an element. blockEnd is the block's NUL.
template <typename Keep>
PlainRun readPlainValues(const char* position, const char* limit, const char* blockEnd,
                         Keep&& keep) {
  const char* lastEnd = nullptr;
  Separator separator;
  // An element matched whole reads at most 16 bytes past its separator's start, 16 past its
  // digits' and the 16 before its last digit: from 16 bytes after the run's start to 48 before
  // the block's end they lie within the block's text.
  const char* const quickStart = position + std::min<std::ptrdiff_t>(blockEnd - position, 16);
  const char* const quickEnd = blockEnd - std::min<std::ptrdiff_t>(blockEnd - position, 48);
  for (;;) {
    // Most often the element is like the one before it: the same separator, then digits.
    while (position < quickEnd && position >= quickStart && position != limit) {
      const std::size_t length = separator.match(position);
      if (length == 0) break;
      const char* const digits = position + length;
      const int count = QuickDigits::count(digits);
      if (count == 0) break;
      keep(static_cast<std::uint32_t>(QuickDigits::value(digits, count)));
      position = digits + count;
      lastEnd = position;
    }
    // Most often the comma follows the value at once.
    const bool commaAtOnce = *position == ',' && position != limit;
    if (!commaAtOnce) {
      position = skipJsonSpace(position);
      if (position == limit) return {lastEnd, true};
      if (*position != ',') return {lastEnd, false};
    }
    const char* const comma = position;
    position = skipJsonSpace(position + 1);
    const char* const digits = position;
    std::uint64_t value = 0;
    position = readDigits(position, value);
    if (position == nullptr) return {lastEnd, false};
    // A NUL here is the block's end, which may cut the number off.
    const char next = *position;
    if (next == '\0' || isDigit(next) || next == '.' || next == 'e' || next == 'E') {
      return {lastEnd, false};
    }
    keep(static_cast<std::uint32_t>(value));
    lastEnd = position;
    if (commaAtOnce) separator.learn(comma, digits);
  }
}

// Splitting costs more than it saves below these.
constexpr std::size_t kLeastPiece = 16 * 1024;
constexpr std::size_t kMostPiece = 256 * 1024;
constexpr std::size_t kLeastRoom = 4096;
// Pieces per thread of a stretch, so that a slow one holds the others up little.
constexpr std::size_t kPiecesPerThread = 4;
// A value takes at least two bytes of text: a comma and a digit.
constexpr std::size_t kLeastBytesPerValue = 2;

}  // namespace

struct PixelTextScanner::Piece {
  const char* begin;
  const char* end;    // the comma the next piece starts at, or the stretch's end
  std::size_t slot;   // where its values go in the scratch buffer
  std::size_t count;  // values read
  const char* lastEnd;
  bool complete;       // plain up to its end
  std::size_t offset;  // of its first value among the stretch's
};

PixelTextScanner::PixelTextScanner(unsigned threads, std::size_t pieceSize)
    : m_threads(std::max(1u, threads)), m_pieceSize(pieceSize) {}

PixelTextScanner::~PixelTextScanner() = default;

const char* PixelTextScanner::scan(const char* position, const char* end, std::size_t expected,
                                   Sink& sink) {
  const std::size_t least = m_pieceSize > 0 ? m_pieceSize : kLeastPiece;
  const char* stretchEnd = expectedEnd(position, end, expected);
  std::uint64_t values = 0;
  const char* resume = nullptr;
  if (m_threads < 2 || expected < kLeastRoom ||
      static_cast<std::size_t>(stretchEnd - position) < 2 * least) {
    resume = scanAlone(position, end, sink, values);
  } else {
    resume = scanInPieces(position, stretchEnd, end, sink, values);
  }
  if (values > 0) {
    m_bytesPerValue = static_cast<double>(resume - position) / static_cast<double>(values);
  }
  return resume;
}

const char* PixelTextScanner::expectedEnd(const char* position, const char* end,
                                          std::size_t expected) const {
  // Near a frame's end, the text of the values still to come (as long as those read so far,
  // with some to spare): pieces beyond the array's end would be read for nothing.
  if (m_bytesPerValue <= 0) return end;
  const double length = m_bytesPerValue * static_cast<double>(expected) * 1.05 + 4096;
  if (length >= static_cast<double>(end - position)) return end;
  const char* cut = position + static_cast<std::ptrdiff_t>(length);
  const void* comma = std::memchr(cut, ',', static_cast<std::size_t>(end - cut));
  return comma != nullptr ? static_cast<const char*>(comma) : end;
}

const char* PixelTextScanner::scanAlone(const char* position, const char* blockEnd, Sink& sink,
                                        std::uint64_t& values) {
  std::uint32_t* out = nullptr;
  std::size_t room = 0;
  std::size_t used = 0;
  bool keeps = true;  // the sink may still give room
  std::uint64_t counted = 0;
  // The block's NUL is the only limit: the run stops there as before anything else.
  const PlainRun run = readPlainValues(position, nullptr, blockEnd, [&](std::uint32_t value) {
    if (used == room && keeps) {
      if (used > 0) sink.took(used, 0);
      used = 0;
      room = 1;
      out = sink.room(room);
      keeps = room > 0;
    }
    if (used < room) {
      out[used++] = value;
    } else {
      ++counted;
    }
  });
  if (used > 0 || counted > 0) sink.took(used, counted);
  values = used + counted;
  return run.lastEnd ? run.lastEnd : position;
}

const char* PixelTextScanner::scanInPieces(const char* position, const char* end,
                                           const char* blockEnd, Sink& sink,
                                           std::uint64_t& values) {
  if (!m_pool) m_pool = std::make_unique<WorkerPool>(m_threads);
  const unsigned threads = m_pool->size();
  const char* const stretchEnd = end;
  const auto length = static_cast<std::size_t>(stretchEnd - position);
  const std::size_t pieceSize =
      m_pieceSize > 0 ? m_pieceSize
                      : std::clamp(length / (threads * kPiecesPerThread), kLeastPiece, kMostPiece);

  // Pieces start at commas, so each begins with an element as the first one does after a value.
  m_pieces.clear();
  std::size_t slots = 0;
  const char* begin = position;
  while (begin < stretchEnd) {
    const char* pieceEnd = stretchEnd;
    if (static_cast<std::size_t>(stretchEnd - begin) > pieceSize + pieceSize / 2) {
      const char* from = begin + pieceSize;
      const void* comma = std::memchr(from, ',', static_cast<std::size_t>(stretchEnd - from));
      if (comma != nullptr) pieceEnd = static_cast<const char*>(comma);
    }
    m_pieces.push_back({begin, pieceEnd, slots, 0, nullptr, false, 0});
    slots += static_cast<std::size_t>(pieceEnd - begin) / kLeastBytesPerValue + 1;
    begin = pieceEnd;
  }
  if (m_scratch.size() < slots) m_scratch.resize(slots);

  const std::size_t pieceCount = m_pieces.size();
  std::atomic<std::size_t> firstCut{pieceCount};  // the first piece known not to be plain
  m_pool->runParts(pieceCount, [&](std::size_t index) {
    // A piece after one that stops is not needed.
    if (index > firstCut.load(std::memory_order_relaxed)) return;
    Piece& piece = m_pieces[index];
    std::uint32_t* pieceValues = m_scratch.data() + piece.slot;
    std::size_t count = 0;
    const PlainRun run =
        readPlainValues(piece.begin, piece.end, blockEnd,
                        [&](std::uint32_t value) { pieceValues[count++] = value; });
    piece.count = count;
    piece.lastEnd = run.lastEnd;
    piece.complete = run.reachedLimit;
    if (!run.reachedLimit) {
      std::size_t cut = firstCut.load();
      while (index < cut && !firstCut.compare_exchange_weak(cut, index)) {
      }
    }
  });

  // A piece counts when every one before it was plain to its end.
  std::uint64_t total = 0;
  std::size_t usable = 0;
  for (Piece& piece : m_pieces) {
    piece.offset = total;
    total += piece.count;
    ++usable;
    if (!piece.complete) break;
  }
  std::size_t room = static_cast<std::size_t>(total);
  std::uint32_t* const out = total > 0 ? sink.room(room) : nullptr;
  const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(total, room));
  if (kept > 0) {
    m_pool->runParts(usable, [&](std::size_t index) {
      const Piece& piece = m_pieces[index];
      if (piece.offset >= kept) return;
      const std::size_t count = std::min(piece.count, kept - piece.offset);
      std::memcpy(out + piece.offset, m_scratch.data() + piece.slot, count * sizeof(std::uint32_t));
    });
  }
  if (total > 0) sink.took(kept, total - kept);
  values = total;

  for (std::size_t index = usable; index-- > 0;) {
    if (m_pieces[index].lastEnd != nullptr) return m_pieces[index].lastEnd;
  }
  return position;
}

}  // namespace mosalint
