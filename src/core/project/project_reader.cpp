// Reads a project file in one streaming pass: RapidJSON's SAX reader (iterative, so nesting
// depth costs heap, never stack; validating UTF-8) feeds a handler that keeps only the members
// the format knows, each frame's pixels packed straight into 32-bit cells. The checks then run
// on that compact form in their fixed order.
//
// Memory follows what the document must hold, not the file's size: a frame is kept as its
// LayerData only while it could still load, and once a frame is known to fail whatever the rest
// of the file says, the frames after it are only counted.

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/project/json_text.h"
#include "core/project/pixel_text_scanner.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "core/project/project_type_error.h"
#include "core/util/fresh_pages.h"
#include "core/util/input_file.h"
#include "core/util/worker_pool.h"

namespace mosalint {

namespace {

constexpr int kMaxFramesFromVersion2 = 40;
// The most cells a document may have: those of 40 frames of the largest canvas, which version 1
// files, not limited in frames, may not exceed either.
constexpr std::uint64_t kMaxDocumentCells =
    std::uint64_t{kMaxFramesFromVersion2} * Project::kMaxSize * Project::kMaxSize;
constexpr std::size_t kMaxFrameCells = std::size_t{Project::kMaxSize} * Project::kMaxSize;
// The layers of a version 3 file's stack.
constexpr int kMaxLayers = 16;
// Frames of at least this many cells have the next one's made ahead (see growCells).
constexpr std::size_t kCellsMadeAhead = 16 * 1024;
// The tags of a version 3 file: far more than 40 frames need, and a bound on what one costs.
constexpr int kMaxTags = 256;
constexpr int kMinDuration = 1;
constexpr int kMaxDuration = 65535;
// Arrays and objects inside one another; a project needs four, the rest is ignored members.
constexpr std::size_t kMaxNesting = 256;
constexpr const char* kTooDeep = "Arrays and objects nested deeper than 256 levels.";
constexpr std::string_view kTimes = "\xC3\x97";  // the multiplication sign in sizes

// A JSON value that is not a container we descend into. Integers keep their full range as a
// sign and a magnitude (RapidJSON delivers them as 32- or 64-bit, signed or unsigned).
struct Scalar {
  JsonType type = JsonType::Null;  // also when the member is absent
  bool boolean = false;
  bool negative = false;
  std::uint64_t magnitude = 0;
  double real = 0.0;
  std::string text;

  bool isPositive() const { return !negative && magnitude > 0; }
  bool exceeds(std::uint64_t limit) const { return !negative && magnitude > limit; }

  std::string integerText() const {
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    std::string text(negative ? 1 : 0, '-');
    text.append(buffer, end);
    return text;
  }

  int clampedInt() const {
    if (negative) {
      return magnitude > static_cast<std::uint64_t>(INT_MAX) + 1
                 ? INT_MIN
                 : static_cast<int>(-static_cast<std::int64_t>(magnitude));
    }
    return magnitude > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
  }

  double asReal() const {
    if (type == JsonType::Real) return real;
    const double value = static_cast<double>(magnitude);
    return negative ? -value : value;
  }

  // The value as the text a message quotes it with.
  std::string asText() const {
    switch (type) {
      case JsonType::String:
        return text;
      case JsonType::Integer:
        return integerText();
      case JsonType::Real:
        return formatReal(real);
      case JsonType::Boolean:
        return boolean ? "true" : "false";
      case JsonType::Array:
        return "[...]";
      case JsonType::Object:
        return "{...}";
      case JsonType::Null:
        break;
    }
    return "null";
  }
};

// One element of a frame's "cels" (version 3): its type, and for an array how many values it
// held and whether they were all stored.
struct CelRecord {
  JsonType type = JsonType::Null;
  std::uint64_t pixelCount = 0;
  bool cut = false;
  std::string canvas;  // the canvas size it was read with, when one was declared before it
};

// The frame object being read.
struct FrameRecord {
  Scalar name;
  Scalar visible;
  Scalar opacity;
  Scalar duration;
  JsonType pixelsType = JsonType::Null;
  // The pixel values up to the most the frame could load with (pixelLimit), the first `stored`
  // of `pixels`, which grows ahead of them (and is cut to them at the array's end); those
  // beyond the limit are only counted. A cel's values are read here too, then moved to celPixels.
  std::vector<std::uint32_t> pixels;
  std::size_t stored = 0;
  std::size_t pixelLimit = 0;
  std::uint64_t pixelsBeyondLimit = 0;
  // "cels", and each cel's values as they will be loaded.
  JsonType celsType = JsonType::Null;
  std::vector<CelRecord> cels;
  std::vector<StoredCel> celPixels;
  // The "pixels" values, put aside while those of a cel are read.
  bool pixelsSetAside = false;
  std::vector<std::uint32_t> setAsidePixels;
  std::size_t setAsideStored = 0;
  std::uint64_t setAsideBeyondLimit = 0;

  std::uint64_t pixelCount() const { return stored + pixelsBeyondLimit; }
};

// What is kept of a frame that has "cels", beyond its LayerData, for the checks of either
// version: those of version 3 look at its cels, those of an older file at its pixels.
struct CelFrame {
  Scalar duration;
  JsonType celsType = JsonType::Null;
  std::vector<CelRecord> cels;
  JsonType pixelsType = JsonType::Null;
  std::uint64_t pixelCount = 0;
  std::vector<std::uint32_t> pixels;
};

struct CutFrame {
  std::uint64_t pixelCount = 0;
  std::string canvas;  // the canvas size it was read with, when one was declared before it
};

struct FrameListRecord {
  explicit FrameListRecord(std::string_view listName) : name(listName) {}

  std::string_view name;  // "frames" or "layers", for type errors
  JsonType type = JsonType::Null;
  std::uint64_t elementCount = 0;
  // The frames from the first on that pass every check that needs no other member, as they will
  // be loaded.
  std::vector<LayerData> layers;
  // What the element right after `layers` fails with whatever the canvas size is (not an object,
  // no pixel data, a member of the wrong type). The checks stop there.
  std::exception_ptr failure;
  // The failure is that frame's "pixels" (absent or not an array): in a version 3 file, where
  // "cels" replace them, the frame has no cel data.
  bool failedForPixels = false;
  // Set once a kept frame is sure to fail the pixel count check (or the document is too large):
  // it has no pixels, not as many as the first frame (then one of the two fails, whatever the
  // canvas size is), or is cut.
  bool countFails = false;
  // The last kept frame when not all its pixel values were stored: beyond the most it could
  // load with, or all of them once the kept frames hold the most cells a document may have.
  std::optional<CutFrame> cut;
  std::uint64_t keptCells = 0;
  // What the "cels" of kept frames held, by the frame's index, in order; a frame without them
  // has no entry, so a file of an older version pays nothing for it.
  std::vector<std::pair<std::size_t, CelFrame>> celFrames;
  // The value count of the first cel array kept: a cel with another one fails, or that one does.
  std::optional<std::uint64_t> firstCelCount;

  // Whether the checks can reach the next element.
  bool keeping() const { return !failure && !countFails; }

  // What the kept frame's "cels" held, or nullptr for a frame without them.
  CelFrame* celFrameAt(std::size_t index) {
    const auto found =
        std::lower_bound(celFrames.begin(), celFrames.end(), index,
                         [](const auto& entry, std::size_t at) { return entry.first < at; });
    return found != celFrames.end() && found->first == index ? &found->second : nullptr;
  }
  const CelFrame* celFrameAt(std::size_t index) const {
    return const_cast<FrameListRecord*>(this)->celFrameAt(index);
  }

  void reset(JsonType newType) {
    type = newType;
    elementCount = 0;
    layers = {};
    failure = nullptr;
    failedForPixels = false;
    countFails = false;
    cut.reset();
    keptCells = 0;
    celFrames = {};
    firstCelCount.reset();
  }
};

// One element of "layerStack" (version 3).
struct LayerRecord {
  JsonType type = JsonType::Null;
  Scalar name;
  Scalar visible;
  Scalar opacity;
  Scalar locked;
};

struct LayerStackRecord {
  JsonType type = JsonType::Null;
  std::uint64_t elementCount = 0;
  // The elements up to one more than a stack may hold; the rest are only counted.
  std::vector<LayerRecord> layers;

  void reset(JsonType newType) {
    type = newType;
    elementCount = 0;
    layers.clear();
  }
};

// One element of "tags" (version 3).
struct TagRecord {
  JsonType type = JsonType::Null;
  Scalar name;
  Scalar from;
  Scalar to;
  Scalar direction;
  Scalar color;
};

struct TagListRecord {
  JsonType type = JsonType::Null;
  std::uint64_t elementCount = 0;
  // The elements up to one more than a file may hold; the rest are only counted.
  std::vector<TagRecord> tags;

  void reset(JsonType newType) {
    type = newType;
    elementCount = 0;
    tags.clear();
  }
};

struct CodeListRecord {
  JsonType type = JsonType::Null;
  std::vector<std::string> codes;
  std::optional<std::pair<std::uint64_t, JsonType>> firstNonString;
  std::uint64_t elementCount = 0;

  void reset(JsonType newType) {
    type = newType;
    codes.clear();
    firstNonString.reset();
    elementCount = 0;
  }
};

struct ParsedFile {
  JsonType rootType = JsonType::Null;
  JsonType metaType = JsonType::Null;
  Scalar version;
  Scalar name;
  Scalar width;
  Scalar height;
  Scalar frameRate;
  Scalar checkerColor1;
  Scalar checkerColor2;
  FrameListRecord frames{"frames"};
  FrameListRecord layers{"layers"};
  LayerStackRecord layerStack;
  TagListRecord tags;
  CodeListRecord palette;
  CodeListRecord recentColors;
};

// A JSON number as the reader takes it: integers within 64 bits (either sign) keep their exact
// value, every other number is the nearest real. RapidJSON's own conversion is not used: its
// full-precision path runs into undefined behaviour on a zero with a large exponent ("0e200"
// read as a huge number) and lets numbers beyond the largest real through as infinity.
struct Number {
  enum class Kind { Unsigned, Negative, Real, TooBig };
  Kind kind = Kind::Unsigned;
  std::uint64_t magnitude = 0;  // Unsigned and Negative
  double real = 0.0;
};

Number readNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  const char* const first = text.data();
  const char* const last = text.data() + text.size();
  Number number;
  if (text.find_first_of(".eE") == std::string_view::npos) {
    const auto [end, error] = std::from_chars(first + (negative ? 1 : 0), last, number.magnitude);
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : UINT64_MAX;
    if (error == std::errc() && end == last && number.magnitude <= limit) {
      number.kind = negative ? Number::Kind::Negative : Number::Kind::Unsigned;
      return number;
    }
  }
  number.kind = Number::Kind::Real;
  const auto [end, error] = std::from_chars(first, last, number.real);
  if (error == std::errc::result_out_of_range) {
    // Too large to be stored, or so small that it reads as zero: the decimal exponent, far from
    // 0 either way, tells which.
    const std::size_t exponentAt = std::min(text.find_first_of("eE"), text.size());
    std::string_view exponentText = text.substr(std::min(exponentAt + 1, text.size()));
    if (exponentText.starts_with('+')) exponentText.remove_prefix(1);
    long long exponent = 0;
    const char* exponentEnd = exponentText.data() + exponentText.size();
    if (std::from_chars(exponentText.data(), exponentEnd, exponent).ec != std::errc()) {
      exponent = exponentText.starts_with('-') ? LLONG_MIN / 2 : LLONG_MAX / 2;
    }
    const std::string_view mantissa = text.substr(0, exponentAt);
    const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const auto lead = static_cast<long long>(mantissa.find_first_of("123456789"));
    if (point - lead + exponent > 0) {
      number.kind = Number::Kind::TooBig;
    } else {
      number.real = negative ? -0.0 : 0.0;
    }
  }
  return number;
}

// Low 32 bits of a number truncated toward zero.
std::uint32_t cellFromReal(double value) {
  constexpr double kTwo32 = 4294967296.0;
  double low = std::fmod(std::trunc(value), kTwo32);
  if (low < 0) low += kTwo32;
  return static_cast<std::uint32_t>(low);
}

// Bytes a block may be read past its NUL, for whole-word reads.
constexpr std::size_t kBlockPadding = 8;

// A block's bytes, starting at a cache line: the system copies a read into a buffer that does
// not start at one several times slower.
class BlockBuffer {
 public:
  void resize(std::size_t size) {
    constexpr std::size_t kLine = 64;
    m_storage.resize(size + kLine);
    const auto address = reinterpret_cast<std::uintptr_t>(m_storage.data());
    m_data = m_storage.data() + (kLine - address % kLine) % kLine;
    m_size = size;
  }
  char* data() { return m_data; }
  const char* data() const { return m_data; }
  std::size_t size() const { return m_size; }

 private:
  std::vector<char> m_storage;
  char* m_data = nullptr;
  std::size_t m_size = 0;
};

[[noreturn]] void refuse(std::string message, const char* kind) {
  throw ProjectLoadException(std::move(message), kind);
}

// A canvas size as messages give it: 16×16.
std::string sizeText(const Scalar& width, const Scalar& height) {
  return width.integerText() + std::string(kTimes) + height.integerText();
}

std::string member(std::string_view list, std::uint64_t index, std::string_view key) {
  std::string text(list);
  text.append("[").append(std::to_string(index)).append("]");
  if (!key.empty()) text.append(".").append(key);
  return text;
}

bool hasType(const Scalar& value, std::initializer_list<JsonType> allowed) {
  return std::find(allowed.begin(), allowed.end(), value.type) != allowed.end();
}

void expectType(const Scalar& value, std::initializer_list<JsonType> allowed, std::string_view name,
                std::string_view expected) {
  if (!hasType(value, allowed)) throw ProjectTypeError(name, expected, jsonTypeName(value.type));
}

// As expectType for a member of a list element; its name is made only for the error.
void expectElementType(const Scalar& value, std::initializer_list<JsonType> allowed,
                       std::string_view list, std::uint64_t index, std::string_view key,
                       std::string_view expected) {
  if (!hasType(value, allowed)) {
    throw ProjectTypeError(member(list, index, key), expected, jsonTypeName(value.type));
  }
}

LayerData layerFrom(FrameRecord& frame, std::string_view listName, std::uint64_t index) {
  if (frame.pixelsType == JsonType::Null) {
    const std::string name = frame.name.type == JsonType::Null ? "Unknown" : frame.name.asText();
    refuse("Layer \"" + name + "\" has no pixel data.", "corrupt");
  }
  if (frame.pixelsType != JsonType::Array) {
    throw ProjectTypeError(member(listName, index, "pixels"), "array",
                           jsonTypeName(frame.pixelsType));
  }
  expectElementType(frame.name, {JsonType::String, JsonType::Null}, listName, index, "name",
                    "string or null");
  expectElementType(frame.visible, {JsonType::Boolean, JsonType::Null}, listName, index, "visible",
                    "boolean or null");
  expectElementType(frame.opacity, {JsonType::Integer, JsonType::Real, JsonType::Null}, listName,
                    index, "opacity", "number or null");
  return LayerData(frame.name.type == JsonType::Null ? "Layer" : std::move(frame.name.text),
                   frame.visible.type == JsonType::Null ? true : frame.visible.boolean,
                   frame.opacity.type == JsonType::Null ? 1.0 : frame.opacity.asReal(),
                   std::move(frame.pixels));
}

// RapidJSON input stream over blocks of a source (a file or a text in memory), each block
// followed by a NUL. Unlike RapidJSON's own streams it lets the handler see the block, so runs
// of plain pixel values can be read in a tight loop. The parser refuses a lone high surrogate
// escape where it decodes a lone low one, so each block has its lone high ones rewritten as the
// replacement character first; an escape the block's end cuts off waits for the next block.
class BlockStream {
 public:
  using Ch = char;
  // Fills the buffer with up to capacity bytes; returns how many, 0 at the end. A source that
  // looked at the bytes as it read them sets noBackslash when none is a backslash, so that the
  // block needs no search for escapes (which, after the bytes have left the reading threads'
  // caches, costs about as long as reading them).
  using Source = std::function<std::size_t(char* buffer, std::size_t capacity, bool& noBackslash)>;

  // With readAhead a thread of the stream's own reads the source a few blocks ahead of the
  // parser, so that the parser never waits for a read (the source must never wait long: a
  // regular file or memory).
  BlockStream(Source source, std::size_t blockSize, bool readAhead)
      : m_source(std::move(source)), m_blocks(readAhead ? kBlocksAhead + 1 : 1) {
    for (Block& block : m_blocks)
      block.buffer.resize(blockSize + 1 + kBlockPadding);
    m_current = m_end = m_blocks[0].buffer.data();
    if (readAhead) {
      for (std::size_t index = 0; index < m_blocks.size(); ++index)
        m_free.push_back(index);
      m_reader = std::thread([this] { readBlocks(); });
    }
    try {
      refill();
    } catch (...) {
      // A source that fails at once (a read stopped before it began) ends the reader too.
      close();
      throw;
    }
  }

  ~BlockStream() { close(); }
  BlockStream(const BlockStream&) = delete;
  BlockStream& operator=(const BlockStream&) = delete;

  Ch Peek() const { return *m_current; }
  Ch Take() {
    const Ch c = *m_current;
    if (m_current != m_end && ++m_current == m_end) refill();
    return c;
  }
  std::size_t Tell() const {
    return m_consumed + static_cast<std::size_t>(m_current - blockStart());
  }
  // Needed only by in-situ parsing, which is not used.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

  const char* current() const { return m_current; }
  // Where the current block ends: its NUL.
  const char* end() const { return m_end; }
  // True when every byte of the source has been taken.
  bool atEnd() const { return m_current == m_end; }
  // Moves on to a position within the current block (its end moves on to the next block).
  void advanceTo(const char* position) {
    m_current = position;
    if (m_current == m_end && m_end != blockStart()) refill();
  }

 private:
  static constexpr std::size_t kBlocksAhead = 2;

  struct Block {
    BlockBuffer buffer;
    std::size_t settled = 0;
  };

  const char* blockStart() const { return m_blocks[m_currentBlock].buffer.data(); }

  void close() {
    if (!m_reader.joinable()) return;
    {
      const std::lock_guard lock(m_mutex);
      m_closing = true;
    }
    m_changed.notify_all();
    m_reader.join();
  }

  void refill() {
    m_consumed += static_cast<std::size_t>(m_end - blockStart());
    if (!m_reader.joinable()) {
      char* const data = m_blocks[0].buffer.data();
      m_current = data;
      m_end = data + fill(data);
      return;
    }
    std::unique_lock lock(m_mutex);
    if (m_started) m_free.push_back(m_currentBlock);
    m_started = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_readerDone; });
    if (m_ready.empty()) {
      // The reader ended in a failure; the blocks before it have been parsed.
      if (m_failure) std::rethrow_exception(m_failure);
      // Past the empty block that ended the source: nothing more comes.
      m_current = m_end = m_blocks[m_currentBlock].buffer.data();
      return;
    }
    m_currentBlock = m_ready.front();
    m_ready.pop_front();
    const Block& block = m_blocks[m_currentBlock];
    m_current = block.buffer.data();
    m_end = m_current + block.settled;
  }

  // The reading thread: fills the blocks the parser has given back, in order, until the empty
  // block that ends the source, a failure, or the stream's end.
  void readBlocks() {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closing || !m_free.empty(); });
        if (m_closing) return;
        index = m_free.front();
        m_free.pop_front();
      }
      Block& block = m_blocks[index];
      std::exception_ptr failure;
      try {
        block.settled = fill(block.buffer.data());
      } catch (...) {
        failure = std::current_exception();
      }
      bool done = false;
      {
        const std::lock_guard lock(m_mutex);
        if (failure) {
          m_failure = failure;
        } else {
          m_ready.push_back(index);
        }
        done = m_readerDone = failure || block.settled == 0;
      }
      m_changed.notify_all();
      if (done) return;
    }
  }

  // Fills a block's buffer with the bytes held from the last read and the source's next ones;
  // returns how many are settled, which a NUL follows.
  std::size_t fill(char* data) {
    const std::size_t capacity = m_blocks[0].buffer.size() - 1 - kBlockPadding;
    std::size_t count = m_held.size();
    std::memcpy(data, m_held.data(), count);
    bool noBackslash = std::memchr(data, '\\', count) == nullptr;
    std::size_t settled = 0;
    // A block that ends inside an escape is read on until the escape is decided, so that no block
    // but the last is empty.
    for (;;) {
      bool moreWithout = false;
      const std::size_t more = m_source(data + count, capacity - count, moreWithout);
      noBackslash = noBackslash && moreWithout;
      count += more;
      settled = noBackslash ? count : replaceLoneHighSurrogates(data, count, more == 0);
      if (settled > 0 || more == 0) break;
    }
    m_held.assign(data + settled, data + count);
    data[settled] = '\0';
    return settled;
  }

  Source m_source;
  std::vector<Block> m_blocks;
  std::size_t m_currentBlock = 0;
  std::string m_held;  // the end of the last read, kept for the next block
  const char* m_current;
  const char* m_end;
  std::size_t m_consumed = 0;
  // With read-ahead; the lists hold indexes into m_blocks.
  std::thread m_reader;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::size_t> m_free;   // to be filled
  std::deque<std::size_t> m_ready;  // filled, for the parser in this order
  bool m_started = false;           // the parser holds a block
  bool m_readerDone = false;
  bool m_closing = false;
  std::exception_ptr m_failure;
};

class ProjectHandler : private PixelTextScanner::Sink {
 public:
  ProjectHandler(ParsedFile& file, BlockStream& stream, const ProjectReadSplit& split)
      : m_file(file), m_stream(stream), m_scanner(split.threads, split.pieceSize) {
    m_stack.push_back({Context::Root});
  }

  bool Null() {
    return scalar(JsonType::Null, [](Scalar&) {});
  }
  bool Bool(bool value) {
    return scalar(JsonType::Boolean, [value](Scalar& s) { s.boolean = value; });
  }
  // Numbers come as their text (kParseNumbersAsStringsFlag), already checked for syntax.
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    if (m_skipDepth > 0) return true;
    const Number number = readNumber(std::string_view(text, length));
    switch (number.kind) {
      case Number::Kind::Unsigned:
        return unsignedInteger(number.magnitude);
      case Number::Kind::Negative:
        return signedInteger(static_cast<std::int64_t>(~number.magnitude + 1));
      case Number::Kind::Real:
        return real(number.real);
      case Number::Kind::TooBig:
        break;
    }
    m_error = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
    return false;
  }
  // Not called while numbers come as text.
  bool Int(int) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint(unsigned) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }

  // Why the handler stopped the parser, or nullptr.
  const char* error() const { return m_error; }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (m_skipDepth > 0) return true;
    const std::string_view view(text, length);
    Level& top = m_stack.back();
    if (top.context == Context::CodeList) {
      CodeListRecord& list = *top.codeList;
      if (!list.firstNonString) list.codes.push_back(toValidUtf8(view));
      ++list.elementCount;
      return true;
    }
    return scalar(JsonType::String, [view](Scalar& s) { s.text = toValidUtf8(view); });
  }

  bool StartObject() { return startContainer(JsonType::Object); }
  bool StartArray() { return startContainer(JsonType::Array); }
  bool EndObject(rapidjson::SizeType) { return endContainer(); }
  bool EndArray(rapidjson::SizeType) { return endContainer(); }

  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (m_skipDepth > 0) return true;
    m_stack.back().key = memberOf(m_stack.back().context, std::string_view(text, length));
    return true;
  }

 private:
  enum class Context {
    Root,
    Top,
    Meta,
    FrameList,
    Frame,
    Pixels,
    Cels,
    LayerStack,
    LayerEntry,
    TagList,
    TagEntry,
    CodeList
  };
  enum class Member {
    None,
    Meta,
    Version,
    Name,
    Width,
    Height,
    Frames,
    Layers,
    Palette,
    RecentColors,
    FrameRate,
    CheckerColor1,
    CheckerColor2,
    Visible,
    Opacity,
    Pixels,
    Cels,
    LayerStack,
    Locked,
    Duration,
    Tags,
    From,
    To,
    Direction,
    Color
  };

  struct Level {
    Context context;
    Member key = Member::None;  // the member whose value comes next (object contexts)
    FrameListRecord* frameList = nullptr;
    CodeListRecord* codeList = nullptr;
    bool cel = false;  // a Pixels level that is one of a frame's cels
  };

  static Member memberOf(Context context, std::string_view key) {
    switch (context) {
      case Context::Top:
        if (key == "meta") return Member::Meta;
        if (key == "name") return Member::Name;
        if (key == "width") return Member::Width;
        if (key == "height") return Member::Height;
        if (key == "frames") return Member::Frames;
        if (key == "layers") return Member::Layers;
        if (key == "palette") return Member::Palette;
        if (key == "recentColors") return Member::RecentColors;
        if (key == "frameRate") return Member::FrameRate;
        if (key == "checkerColor1") return Member::CheckerColor1;
        if (key == "checkerColor2") return Member::CheckerColor2;
        if (key == "layerStack") return Member::LayerStack;
        if (key == "tags") return Member::Tags;
        return Member::None;
      case Context::Meta:
        return key == "version" ? Member::Version : Member::None;
      case Context::Frame:
        if (key == "name") return Member::Name;
        if (key == "visible") return Member::Visible;
        if (key == "opacity") return Member::Opacity;
        if (key == "pixels") return Member::Pixels;
        if (key == "cels") return Member::Cels;
        if (key == "duration") return Member::Duration;
        return Member::None;
      case Context::LayerEntry:
        if (key == "name") return Member::Name;
        if (key == "visible") return Member::Visible;
        if (key == "opacity") return Member::Opacity;
        if (key == "locked") return Member::Locked;
        return Member::None;
      case Context::TagEntry:
        if (key == "name") return Member::Name;
        if (key == "from") return Member::From;
        if (key == "to") return Member::To;
        if (key == "direction") return Member::Direction;
        if (key == "color") return Member::Color;
        return Member::None;
      default:
        return Member::None;
    }
  }

  FrameRecord& currentFrame() { return m_frame; }

  // The scalar slot the next value of the top object context goes to, or nullptr.
  Scalar* scalarSlot() {
    Level& top = m_stack.back();
    switch (top.context) {
      case Context::Top:
        switch (top.key) {
          case Member::Name:
            return &m_file.name;
          case Member::Width:
            return &m_file.width;
          case Member::Height:
            return &m_file.height;
          case Member::FrameRate:
            return &m_file.frameRate;
          case Member::CheckerColor1:
            return &m_file.checkerColor1;
          case Member::CheckerColor2:
            return &m_file.checkerColor2;
          default:
            return nullptr;
        }
      case Context::Meta:
        return top.key == Member::Version ? &m_file.version : nullptr;
      case Context::Frame:
        switch (top.key) {
          case Member::Name:
            return &currentFrame().name;
          case Member::Visible:
            return &currentFrame().visible;
          case Member::Opacity:
            return &currentFrame().opacity;
          case Member::Duration:
            return &currentFrame().duration;
          default:
            return nullptr;
        }
      case Context::LayerEntry: {
        LayerRecord& layer = m_file.layerStack.layers.back();
        switch (top.key) {
          case Member::Name:
            return &layer.name;
          case Member::Visible:
            return &layer.visible;
          case Member::Opacity:
            return &layer.opacity;
          case Member::Locked:
            return &layer.locked;
          default:
            return nullptr;
        }
      }
      case Context::TagEntry: {
        TagRecord& tag = m_file.tags.tags.back();
        switch (top.key) {
          case Member::Name:
            return &tag.name;
          case Member::From:
            return &tag.from;
          case Member::To:
            return &tag.to;
          case Member::Direction:
            return &tag.direction;
          case Member::Color:
            return &tag.color;
          default:
            return nullptr;
        }
      }
      default:
        return nullptr;
    }
  }

  template <typename Fill>
  bool scalar(JsonType type, Fill fill) {
    if (m_skipDepth > 0) return true;
    Level& top = m_stack.back();
    switch (top.context) {
      case Context::Root:
        m_file.rootType = type;
        return true;
      case Context::Pixels:
        addCell(0);  // strings, booleans and null count as empty cells
        scanPixels();
        return true;
      case Context::FrameList:
        nonObjectElement(*top.frameList);
        return true;
      case Context::Cels:
        nonArrayCel(type);
        return true;
      case Context::LayerStack:
        nonObjectLayer(type);
        return true;
      case Context::TagList:
        nonObjectTag(type);
        return true;
      case Context::CodeList:
        nonStringElement(*top.codeList, type);
        return true;
      default:
        break;
    }
    if (top.key == Member::Meta) {
      m_file.metaType = type;
      m_file.version = Scalar{};
    } else if (top.key == Member::Frames || top.key == Member::Layers) {
      (top.key == Member::Frames ? m_file.frames : m_file.layers).reset(type);
    } else if (top.key == Member::Palette || top.key == Member::RecentColors) {
      (top.key == Member::Palette ? m_file.palette : m_file.recentColors).reset(type);
    } else if (top.key == Member::Pixels) {
      currentFrame().pixelsType = type;
      currentFrame().pixels = {};
      currentFrame().stored = 0;
      currentFrame().pixelsBeyondLimit = 0;
      currentFrame().pixelsSetAside = false;
    } else if (top.key == Member::Cels) {
      resetCels(type);
    } else if (top.key == Member::LayerStack) {
      m_file.layerStack.reset(type);
    } else if (top.key == Member::Tags) {
      m_file.tags.reset(type);
    } else if (Scalar* slot = scalarSlot()) {
      *slot = Scalar{};
      slot->type = type;
      fill(*slot);
    }
    top.key = Member::None;
    return true;
  }

  bool signedInteger(std::int64_t value) {
    if (m_inPixels) {
      addCell(static_cast<std::uint32_t>(value));
      scanPixels();
      return true;
    }
    return scalar(JsonType::Integer, [value](Scalar& s) {
      s.negative = value < 0;
      s.magnitude =
          value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    });
  }

  bool real(double value) {
    if (m_inPixels) {
      addCell(cellFromReal(value));
      scanPixels();
      return true;
    }
    return scalar(JsonType::Real, [value](Scalar& s) { s.real = value; });
  }

  bool unsignedInteger(std::uint64_t value) {
    if (m_inPixels) {
      addCell(static_cast<std::uint32_t>(value));
      scanPixels();
      return true;
    }
    return scalar(JsonType::Integer, [value](Scalar& s) { s.magnitude = value; });
  }

  static void nonObjectElement(FrameListRecord& list) {
    if (list.keeping()) {
      list.failure = std::make_exception_ptr(ProjectLoadException(
          "Invalid frame data at index " + std::to_string(list.elementCount) + ".", "validation"));
    }
    ++list.elementCount;
  }

  // At the end of a frame object: keeps it as it will be loaded, or notes how it fails.
  void finishFrame(FrameListRecord& list) {
    const std::uint64_t index = list.elementCount - 1;
    const std::uint64_t count = m_frame.pixelCount();
    std::string cutCanvas;
    bool cut = false;
    if (m_frame.pixelsBeyondLimit > 0) {
      cut = true;
      if (expectedCells() > 0) cutCanvas = sizeText(m_file.width, m_file.height);
    }
    if (list.keptCells + m_frame.stored > kMaxDocumentCells) {
      // Kept without its cells: with as many as the first frame the document is too large,
      // with another count one of the two fails it.
      m_frame.pixels = {};
      m_frame.stored = 0;
      cut = true;
    }
    try {
      LayerData layer = layerFrom(m_frame, list.name, index);
      if (count == 0 || cut ||
          (!list.layers.empty() && count != list.layers.front().pixels().size())) {
        list.countFails = true;
      }
      if (cut) list.cut = CutFrame{count, std::move(cutCanvas)};
      list.keptCells += layer.pixels().size();
      list.layers.push_back(std::move(layer));
    } catch (const ProjectLoadException&) {
      list.failure = std::current_exception();
      list.failedForPixels = m_frame.pixelsType != JsonType::Array;
    } catch (const ProjectTypeError&) {
      list.failure = std::current_exception();
      list.failedForPixels = m_frame.pixelsType != JsonType::Array;
    }
  }

  static void nonStringElement(CodeListRecord& list, JsonType type) {
    if (!list.firstNonString) list.firstNonString = std::make_pair(list.elementCount, type);
    ++list.elementCount;
  }

  void skip() { m_skipDepth = 1; }

  void push(Level level) {
    m_stack.push_back(level);
    m_inPixels = level.context == Context::Pixels;
  }

  void addCell(std::uint32_t value) {
    FrameRecord& frame = m_frame;
    if (frame.stored < frame.pixelLimit) {
      if (frame.stored == frame.pixels.size()) growCells(frame.stored + 1);
      frame.pixels[frame.stored++] = value;
      if (frame.stored == m_makeAheadAt) makeNextCells();
    } else {
      ++frame.pixelsBeyondLimit;
    }
  }

  // Makes the frame's cells at least `count` long (up to its limit), doubling them so that the
  // values cost constant time each however many come. A frame's cells are a fresh block of
  // memory whose every page costs the system a fault at the first touch, which for a frame of
  // the largest canvas takes about as long as reading its text on several threads; so a large
  // frame takes the cells made for it on another thread while the frame before it was read.
  void growCells(std::size_t count) {
    FrameRecord& frame = m_frame;
    std::vector<std::uint32_t>& pixels = frame.pixels;
    std::size_t target =
        std::min(frame.pixelLimit, std::max({count, 2 * pixels.size(), std::size_t{64}}));
    // Past half the limit, the limit itself: one step short of it would cost another copy.
    if (target > frame.pixelLimit / 2) target = frame.pixelLimit;
    if (target <= pixels.size()) return;
    if (target >= kCellsMadeAhead && m_nextCells.valid() && m_nextCellCount == frame.pixelLimit) {
      std::vector<std::uint32_t> cells = m_nextCells.get();
      std::copy_n(pixels.data(), frame.stored, cells.data());
      pixels = std::move(cells);
      return;
    }
    // Within the room reserved at the array's start nothing is copied.
    pixels.resize(target);
  }

  // Once a frame of the canvas declared has shown itself large (half its values read, or the
  // first of them after a frame kept whole), the next frame's cells are made meanwhile, their
  // pages provided at once; what the file says costs no more memory than its text.
  void makeNextCells() {
    const std::size_t count = m_frame.pixelLimit;
    // Cells made for this frame and not yet taken serve it; the next makes its own.
    if (m_nextCells.valid() && m_nextCellCount == count) return;
    try {
      m_nextCells = std::async(std::launch::async, [count] {
        std::vector<std::uint32_t> cells;
        cells.reserve(count);
        providePages(cells.data(), count * sizeof(std::uint32_t));
        cells.resize(count);
        return cells;
      });
      m_nextCellCount = count;
    } catch (const std::system_error&) {
      // No thread to be had: the next frame makes its own.
    }
  }

  // Where addCell starts the next frame's cells (0: never) for a frame of list starting now.
  std::size_t makeAheadPoint(const FrameListRecord& list) const {
    const std::size_t count = m_frame.pixelLimit;
    // Only the canvas declared says that the next frame will be as large.
    if (count < kCellsMadeAhead || count != expectedCells()) return 0;
    const bool lastThatLoads = m_file.version.type == JsonType::Integer &&
                               m_file.version.magnitude >= 2 && !m_file.version.negative &&
                               list.elementCount >= kMaxFramesFromVersion2;
    if (lastThatLoads) return 0;
    // After a frame kept whole, the next is most likely whole too: its successor's cells are made
    // from its start, a whole frame's time ahead (the system may take long to provide them).
    if (!list.countFails && !list.layers.empty() && list.layers.back().pixels().size() == count)
      return kCellsMadeAhead;
    return count / 2;
  }

  // PixelTextScanner::Sink: the frame's cells.
  std::uint32_t* room(std::size_t& count) override {
    FrameRecord& frame = m_frame;
    const std::size_t wanted = std::min(count, frame.pixelLimit - frame.stored);
    if (frame.pixels.size() - frame.stored < wanted) growCells(frame.stored + wanted);
    count = frame.pixels.size() - frame.stored;
    return frame.pixels.data() + frame.stored;
  }
  void took(std::size_t kept, std::uint64_t counted) override {
    FrameRecord& frame = m_frame;
    const bool crosses = frame.stored < m_makeAheadAt && frame.stored + kept >= m_makeAheadAt;
    frame.stored += kept;
    frame.pixelsBeyondLimit += counted;
    if (crosses) makeNextCells();
  }

  // The most pixel values of a frame of list that can load: the cells of the canvas declared so
  // far, else as many as the first frame has, else the cells of the largest canvas.
  std::size_t pixelLimit(const FrameListRecord& list) const {
    if (const std::size_t cells = expectedCells()) return cells;
    return list.layers.empty() || list.celFrameAt(0) ? kMaxFrameCells
                                                     : list.layers.front().pixels().size();
  }

  // The same for a cel: the cells of the canvas declared so far, else as many as the first cel
  // array kept, else the cells of the largest canvas.
  std::size_t celPixelLimit(const FrameListRecord& list) const {
    if (const std::size_t cells = expectedCells()) return cells;
    if (list.firstCelCount && *list.firstCelCount <= kMaxFrameCells)
      return static_cast<std::size_t>(*list.firstCelCount);
    return kMaxFrameCells;
  }

  void resetCels(JsonType type) {
    FrameRecord& frame = currentFrame();
    frame.celsType = type;
    frame.cels.clear();
    frame.celPixels.clear();
  }

  // A cel that is not an array: null is an empty cel, anything else fails the checks.
  void nonArrayCel(JsonType type) {
    currentFrame().cels.push_back(CelRecord{type, 0, false, {}});
    currentFrame().celPixels.emplace_back(std::nullopt);
  }

  // A cel array begins: its values are read where a frame's pixels are, which are put aside.
  void startCel(const FrameListRecord& list) {
    FrameRecord& frame = currentFrame();
    if (!frame.pixelsSetAside) {
      frame.setAsidePixels = std::move(frame.pixels);
      frame.setAsideStored = frame.stored;
      frame.setAsideBeyondLimit = frame.pixelsBeyondLimit;
      frame.pixelsSetAside = true;
    }
    frame.pixels = {};
    frame.stored = 0;
    frame.pixelsBeyondLimit = 0;
    frame.pixelLimit = celPixelLimit(list);
    frame.pixels.reserve(expectedCells());
    // No frame's cells are made ahead from a cel's values.
    m_makeAheadAt = std::numeric_limits<std::size_t>::max();
    Level level{Context::Pixels, Member::None, m_stack.back().frameList};
    level.cel = true;
    push(level);
  }

  void finishCel() {
    FrameRecord& frame = currentFrame();
    CelRecord cel{JsonType::Array, frame.pixelCount(), frame.pixelsBeyondLimit > 0, {}};
    if (cel.cut && expectedCells() > 0) cel.canvas = sizeText(m_file.width, m_file.height);
    frame.cels.push_back(std::move(cel));
    frame.celPixels.emplace_back(std::move(frame.pixels));
    frame.pixels = {};
    frame.stored = 0;
    frame.pixelsBeyondLimit = 0;
  }

  // At the end of a frame object with "cels": keeps it with its cels as they will be loaded and
  // what either version's checks need, or notes how it fails.
  void finishCelFrame(FrameListRecord& list) {
    const std::uint64_t index = list.elementCount - 1;
    FrameRecord& frame = m_frame;
    try {
      expectElementType(frame.name, {JsonType::String, JsonType::Null}, list.name, index, "name",
                        "string or null");
      expectElementType(frame.visible, {JsonType::Boolean, JsonType::Null}, list.name, index,
                        "visible", "boolean or null");
      expectElementType(frame.opacity, {JsonType::Integer, JsonType::Real, JsonType::Null},
                        list.name, index, "opacity", "number or null");
    } catch (const ProjectTypeError&) {
      list.failure = std::current_exception();
      return;
    }
    CelFrame kept{frame.duration,   frame.celsType,     std::move(frame.cels),
                  frame.pixelsType, frame.pixelCount(), {}};
    if (frame.pixelsType == JsonType::Array) kept.pixels = std::move(frame.pixels);
    std::uint64_t cells = kept.pixels.size();
    for (const StoredCel& cel : frame.celPixels)
      cells += cel ? cel->size() : 0;
    if (list.keptCells + cells > kMaxDocumentCells * kMaxLayers) {
      // Kept without its cells: the document would be too large, or one of its cels fails.
      for (std::size_t i = 0; i < kept.cels.size(); ++i) {
        if (kept.cels[i].type == JsonType::Array) kept.cels[i].cut = true;
        frame.celPixels[i].reset();
      }
      kept.pixels = {};
      cells = 0;
    }
    for (const CelRecord& cel : kept.cels) {
      if (cel.type != JsonType::Array && cel.type != JsonType::Null) list.countFails = true;
      if (cel.type != JsonType::Array) continue;
      if (!list.firstCelCount) list.firstCelCount = cel.pixelCount;
      if (cel.cut || cel.pixelCount != *list.firstCelCount) list.countFails = true;
    }
    if (frame.celsType != JsonType::Array) list.countFails = true;
    list.keptCells += cells;
    list.layers.emplace_back(
        frame.name.type == JsonType::Null ? "Layer" : std::move(frame.name.text),
        frame.visible.type == JsonType::Null ? true : frame.visible.boolean,
        frame.opacity.type == JsonType::Null ? 1.0 : frame.opacity.asReal(),
        std::move(frame.celPixels), durationOf(frame.duration));
    list.celFrames.emplace_back(list.layers.size() - 1, std::move(kept));
  }

  // A frame's own duration when it is one a frame may have; the checks refuse any other.
  static std::optional<int> durationOf(const Scalar& duration) {
    if (duration.type != JsonType::Integer || duration.negative ||
        duration.magnitude < static_cast<std::uint64_t>(kMinDuration) ||
        duration.exceeds(kMaxDuration)) {
      return std::nullopt;
    }
    return static_cast<int>(duration.magnitude);
  }

  // An element of "tags" that is not an object, or one beyond the most a file may hold.
  void nonObjectTag(JsonType type) {
    TagListRecord& list = m_file.tags;
    if (list.tags.size() <= static_cast<std::size_t>(kMaxTags))
      list.tags.push_back(TagRecord{type, {}, {}, {}, {}, {}});
    ++list.elementCount;
  }

  // An element of "layerStack" that is not an object, or one beyond the most a stack may hold.
  void nonObjectLayer(JsonType type) {
    LayerStackRecord& stack = m_file.layerStack;
    if (stack.layers.size() <= static_cast<std::size_t>(kMaxLayers))
      stack.layers.push_back(LayerRecord{type, {}, {}, {}, {}});
    ++stack.elementCount;
  }

  // Cells a frame of the canvas declared so far holds, when that canvas is valid.
  std::size_t expectedCells() const {
    const Scalar& w = m_file.width;
    const Scalar& h = m_file.height;
    if (w.type != JsonType::Integer || h.type != JsonType::Integer) return 0;
    const int limit = Project::kMaxSize;
    if (!w.isPositive() || !h.isPositive() || w.exceeds(limit) || h.exceeds(limit)) return 0;
    return static_cast<std::size_t>(w.magnitude * h.magnitude);
  }

  // Containers open now, the one being started included.
  std::size_t nesting() const { return m_stack.size() + static_cast<std::size_t>(m_skipDepth); }

  bool startContainer(JsonType type) {
    // The parser's own stack grows with the nesting: a limit keeps it small.
    if (nesting() > kMaxNesting) {
      m_error = kTooDeep;
      return false;
    }
    if (m_skipDepth > 0) {
      ++m_skipDepth;
      return true;
    }
    Level& top = m_stack.back();
    const bool isObject = type == JsonType::Object;
    switch (top.context) {
      case Context::Root:
        m_file.rootType = type;
        if (isObject) {
          push({Context::Top});
        } else {
          skip();
        }
        return true;
      case Context::Pixels:
        addCell(0);
        skip();
        return true;
      case Context::FrameList: {
        FrameListRecord& list = *top.frameList;
        if (!isObject) {
          nonObjectElement(list);
          skip();
        } else if (list.keeping()) {
          ++list.elementCount;
          m_frame = FrameRecord{};
          push({Context::Frame, Member::None, &list});
        } else {
          ++list.elementCount;  // beyond the frame that fails: only counted
          skip();
        }
        return true;
      }
      case Context::Cels:
        if (isObject) {
          nonArrayCel(type);
          skip();
        } else {
          startCel(*top.frameList);
        }
        return true;
      case Context::LayerStack: {
        LayerStackRecord& stack = m_file.layerStack;
        if (isObject && stack.layers.size() <= static_cast<std::size_t>(kMaxLayers)) {
          ++stack.elementCount;
          stack.layers.push_back(LayerRecord{JsonType::Object, {}, {}, {}, {}});
          push({Context::LayerEntry});
        } else {
          nonObjectLayer(type);
          skip();
        }
        return true;
      }
      case Context::TagList: {
        TagListRecord& list = m_file.tags;
        if (isObject && list.tags.size() <= static_cast<std::size_t>(kMaxTags)) {
          ++list.elementCount;
          list.tags.push_back(TagRecord{JsonType::Object, {}, {}, {}, {}, {}});
          push({Context::TagEntry});
        } else {
          nonObjectTag(type);
          skip();
        }
        return true;
      }
      case Context::CodeList:
        nonStringElement(*top.codeList, type);
        skip();
        return true;
      default:
        break;
    }
    const Member key = top.key;
    top.key = Member::None;
    if (key == Member::Meta) {
      m_file.metaType = type;
      m_file.version = Scalar{};
      if (isObject) {
        push({Context::Meta});
      } else {
        skip();
      }
    } else if (key == Member::Frames || key == Member::Layers) {
      FrameListRecord& list = key == Member::Frames ? m_file.frames : m_file.layers;
      list.reset(type);
      if (isObject) {
        skip();
      } else {
        push({Context::FrameList, Member::None, &list});
      }
    } else if (key == Member::Palette || key == Member::RecentColors) {
      CodeListRecord& list = key == Member::Palette ? m_file.palette : m_file.recentColors;
      list.reset(type);
      if (isObject) {
        skip();
      } else {
        push({Context::CodeList, Member::None, nullptr, &list});
      }
    } else if (key == Member::Cels) {
      resetCels(type);
      if (isObject) {
        skip();
      } else {
        push({Context::Cels, Member::None, top.frameList});
      }
    } else if (key == Member::LayerStack) {
      m_file.layerStack.reset(type);
      if (isObject) {
        skip();
      } else {
        push({Context::LayerStack});
      }
    } else if (key == Member::Tags) {
      m_file.tags.reset(type);
      if (isObject) {
        skip();
      } else {
        push({Context::TagList});
      }
    } else if (key == Member::Pixels) {
      FrameRecord& frame = currentFrame();
      frame.pixelsType = type;
      frame.pixels = {};
      frame.stored = 0;
      frame.pixelsBeyondLimit = 0;
      frame.pixelsSetAside = false;
      if (isObject) {
        skip();
      } else {
        frame.pixelLimit = pixelLimit(*top.frameList);
        // Reserved only: its pages cost nothing until the values come.
        frame.pixels.reserve(expectedCells());
        m_makeAheadAt = makeAheadPoint(*top.frameList);
        push({Context::Pixels, Member::None, top.frameList});
      }
    } else {
      m_stack.back().key = key;
      if (Scalar* slot = scalarSlot()) {
        *slot = Scalar{};
        slot->type = type;
      }
      m_stack.back().key = Member::None;
      skip();
    }
    return true;
  }

  bool endContainer() {
    if (m_skipDepth > 0) {
      --m_skipDepth;
      return true;
    }
    const Level& top = m_stack.back();
    if (top.context == Context::Pixels) {
      std::vector<std::uint32_t>& pixels = m_frame.pixels;
      pixels.resize(m_frame.stored);
      if (pixels.capacity() - pixels.size() > pixels.size() / 16 + 64) pixels.shrink_to_fit();
      if (top.cel) finishCel();
    } else if (top.context == Context::Frame) {
      if (m_frame.pixelsSetAside) {
        m_frame.pixels = std::move(m_frame.setAsidePixels);
        m_frame.stored = m_frame.setAsideStored;
        m_frame.pixelsBeyondLimit = m_frame.setAsideBeyondLimit;
        m_frame.pixelsSetAside = false;
      }
      if (m_frame.celsType != JsonType::Null) {
        finishCelFrame(*top.frameList);
      } else {
        finishFrame(*top.frameList);
      }
    }
    m_stack.pop_back();
    m_inPixels = false;
    return true;
  }

  // Called right after a pixel value: reads the following ", <digits>" elements straight from
  // the stream's block and stops after the last complete one, where the parser expects "," or
  // "]" as it would have anyway. Anything else (a sign, a fraction, a block end) is left to it.
  void scanPixels() {
    const FrameRecord& frame = m_frame;
    // Before the canvas is declared the frame's length is not known, nor worth the scratch
    // memory of reading on several threads.
    const std::size_t expected =
        expectedCells() == 0 ? 0 : frame.pixelLimit - std::min(frame.stored, frame.pixelLimit);
    m_stream.advanceTo(m_scanner.scan(m_stream.current(), m_stream.end(), expected, *this));
  }

  ParsedFile& m_file;
  BlockStream& m_stream;
  std::vector<Level> m_stack;
  std::uint64_t m_skipDepth = 0;
  bool m_inPixels = false;  // inside a frame's "pixels" array
  FrameRecord m_frame;      // the frame object being read
  const char* m_error = nullptr;
  PixelTextScanner m_scanner;
  std::future<std::vector<std::uint32_t>> m_nextCells;  // made ahead for the next frame
  std::size_t m_nextCellCount = 0;
  std::size_t m_makeAheadAt = 0;  // values of the frame at which its successor's cells are made
};

std::vector<std::string> codesFrom(CodeListRecord& list, std::string_view name) {
  if (list.type != JsonType::Array && list.type != JsonType::Null) {
    throw ProjectTypeError(name, "array or null", jsonTypeName(list.type));
  }
  return std::move(list.codes);
}

// A layer's number as messages give it: the bottom layer is layer 1.
std::string layerNumber(std::size_t index) {
  return std::to_string(index + 1);
}

// The layer stack of a version 3 file, checked: present, an array of 1 to 16 objects, each
// member of its type and the opacity from 0 to 1.
std::vector<StoredLayer> layerStackFrom(LayerStackRecord& stack) {
  if (stack.type == JsonType::Null) refuse("Missing required field: layerStack.", "validation");
  if (stack.type != JsonType::Array) {
    refuse("Invalid layer stack. Expected an array, got " + std::string(jsonTypeName(stack.type)) +
               ".",
           "validation");
  }
  if (stack.elementCount == 0) {
    refuse("The layer stack is empty. At least one layer is required.", "validation");
  }
  if (stack.elementCount > static_cast<std::uint64_t>(kMaxLayers)) {
    refuse("Too many layers (" + std::to_string(stack.elementCount) + "). Maximum is " +
               std::to_string(kMaxLayers) + ".",
           "validation");
  }
  std::vector<StoredLayer> layers;
  layers.reserve(stack.layers.size());
  for (std::size_t i = 0; i < stack.layers.size(); ++i) {
    LayerRecord& layer = stack.layers[i];
    if (layer.type != JsonType::Object) {
      refuse("Invalid layer data at index " + std::to_string(i) + ".", "validation");
    }
    const auto expect = [i](const Scalar& value, std::initializer_list<JsonType> allowed,
                            std::string_view key, std::string_view expected) {
      if (hasType(value, allowed)) return;
      refuse("Invalid type for \"" + std::string(key) + "\" of layer " + layerNumber(i) +
                 ". Expected " + std::string(expected) + ", got " +
                 std::string(jsonTypeName(value.type)) + ".",
             "validation");
    };
    expect(layer.name, {JsonType::String, JsonType::Null}, "name", "string");
    expect(layer.visible, {JsonType::Boolean, JsonType::Null}, "visible", "boolean");
    expect(layer.opacity, {JsonType::Integer, JsonType::Real, JsonType::Null}, "opacity", "number");
    expect(layer.locked, {JsonType::Boolean, JsonType::Null}, "locked", "boolean");
    const double opacity = layer.opacity.type == JsonType::Null ? 1.0 : layer.opacity.asReal();
    if (!(opacity >= 0.0 && opacity <= 1.0)) {
      refuse("Invalid opacity for layer " + layerNumber(i) + ": " + layer.opacity.asText() +
                 ". Opacity must be from 0 to 1.",
             "validation");
    }
    layers.push_back(StoredLayer{
        layer.name.type == JsonType::Null ? "Layer " + layerNumber(i) : std::move(layer.name.text),
        layer.visible.type == JsonType::Null || layer.visible.boolean, opacity,
        layer.locked.type != JsonType::Null && layer.locked.boolean});
  }
  return layers;
}

// The checks of a version 3 file's kept frames, in order: each has "cels", an array of one
// element per layer, each an array of as many values as the canvas has cells, or null.
void checkCelFrames(const FrameListRecord& list, std::size_t layerCount, std::uint64_t cells,
                    const std::string& size) {
  for (std::size_t i = 0; i < list.layers.size(); ++i) {
    const std::string frame = std::to_string(i + 1);
    const CelFrame* celFrame = list.celFrameAt(i);
    if (!celFrame) refuse("Frame " + frame + " has no cel data.", "corrupt");
    if (celFrame->celsType != JsonType::Array) {
      refuse("Frame " + frame + " has invalid cel data. Expected an array, got " +
                 std::string(jsonTypeName(celFrame->celsType)) + ".",
             "corrupt");
    }
    if (celFrame->cels.size() != layerCount) {
      refuse("Frame " + frame + " has " + std::to_string(celFrame->cels.size()) +
                 " cels, expected " + std::to_string(layerCount) + ".",
             "corrupt");
    }
    for (std::size_t layer = 0; layer < celFrame->cels.size(); ++layer) {
      const CelRecord& cel = celFrame->cels[layer];
      const std::string where = "Layer " + layerNumber(layer) + " of frame " + frame;
      if (cel.type == JsonType::Null) continue;
      if (cel.type != JsonType::Array) {
        refuse(where + " is not an array of pixels or null.", "corrupt");
      }
      if (cel.pixelCount != cells) {
        refuse(where + " has " + std::to_string(cel.pixelCount) + " pixels, expected " +
                   std::to_string(cells) + ".",
               "corrupt");
      }
      // The values beyond the canvas declared before the cel were only counted.
      if (cel.cut) {
        refuse(where + " was read for a " + (cel.canvas.empty() ? size : cel.canvas) +
                   " canvas, but the file declares " + size + " after it. File may be corrupt.",
               "corrupt");
      }
    }
  }
  // A frame beyond the kept ones that fails whatever the canvas size is.
  if (list.failedForPixels) {
    refuse("Frame " + std::to_string(list.layers.size() + 1) + " has no cel data.", "corrupt");
  }
  if (list.failure) std::rethrow_exception(list.failure);
}

// The own durations of a version 3 file's frames: each absent, null or an integer from 1 to
// 65535 milliseconds.
void checkDurations(const FrameListRecord& list) {
  for (std::size_t i = 0; i < list.layers.size(); ++i) {
    const CelFrame* celFrame = list.celFrameAt(i);
    if (!celFrame) continue;
    const Scalar& duration = celFrame->duration;
    const std::string frame = std::to_string(i + 1);
    if (duration.type == JsonType::Null) continue;
    if (duration.type != JsonType::Integer) {
      refuse("Invalid type for \"duration\" of frame " + frame + ". Expected integer, got " +
                 std::string(jsonTypeName(duration.type)) + ".",
             "validation");
    }
    if (duration.negative || duration.magnitude < static_cast<std::uint64_t>(kMinDuration) ||
        duration.exceeds(kMaxDuration)) {
      refuse("Invalid duration for frame " + frame + ": " + duration.integerText() +
                 ". Duration must be from " + std::to_string(kMinDuration) + " to " +
                 std::to_string(kMaxDuration) + " milliseconds.",
             "validation");
    }
  }
}

// "#RRGGBB", digits of either case, as an opaque colour.
std::optional<std::uint32_t> tagColorOf(std::string_view text) {
  if (text.size() != 7 || text.front() != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return 0xFF000000u | rgb;
}

// The tags of a version 3 file, checked: absent, null or an array of at most 256 objects, each
// with a string name, a range of existing frames (0-based, from <= to), a known direction and a
// "#RRGGBB" colour.
std::vector<FrameTag> tagsFrom(TagListRecord& list, std::size_t frameCount) {
  if (list.type == JsonType::Null) return {};
  if (list.type != JsonType::Array) {
    refuse("Invalid tags. Expected an array, got " + std::string(jsonTypeName(list.type)) + ".",
           "validation");
  }
  if (list.elementCount > static_cast<std::uint64_t>(kMaxTags)) {
    refuse("Too many tags (" + std::to_string(list.elementCount) + "). Maximum is " +
               std::to_string(kMaxTags) + ".",
           "validation");
  }
  std::vector<FrameTag> tags;
  tags.reserve(list.tags.size());
  for (std::size_t i = 0; i < list.tags.size(); ++i) {
    TagRecord& tag = list.tags[i];
    if (tag.type != JsonType::Object) {
      refuse("Invalid tag data at index " + std::to_string(i) + ".", "validation");
    }
    const std::string number = std::to_string(i + 1);
    const auto expect = [&number](const Scalar& value, JsonType allowed, std::string_view key) {
      if (value.type == allowed) return;
      refuse("Invalid type for \"" + std::string(key) + "\" of tag " + number + ". Expected " +
                 std::string(jsonTypeName(allowed)) + ", got " +
                 std::string(jsonTypeName(value.type)) + ".",
             "validation");
    };
    expect(tag.name, JsonType::String, "name");
    expect(tag.from, JsonType::Integer, "from");
    expect(tag.to, JsonType::Integer, "to");
    expect(tag.direction, JsonType::String, "direction");
    expect(tag.color, JsonType::String, "color");
    const std::string which = "tag " + number + " (\"" + tag.name.text + "\")";
    const std::string range = tag.from.integerText() + " to " + tag.to.integerText();
    if (tag.from.negative || tag.to.negative) {
      refuse("Invalid range for " + which + ": from " + range + ". Frame indexes start at 0.",
             "validation");
    }
    if (tag.from.magnitude > tag.to.magnitude) {
      refuse("Invalid range for " + which + ": from " + range +
                 ". \"from\" must not be greater than \"to\".",
             "validation");
    }
    if (tag.to.magnitude >= frameCount) {
      refuse("Invalid range for " + which + ": from " + range + ". The last frame is " +
                 std::to_string(frameCount - 1) + ".",
             "validation");
    }
    const std::optional<TagDirection> direction = tagDirectionFromName(tag.direction.text);
    if (!direction) {
      refuse("Unknown direction for " + which + ": \"" + tag.direction.text +
                 "\". Expected forward, reverse or pingpong.",
             "validation");
    }
    const std::optional<std::uint32_t> color = tagColorOf(tag.color.text);
    if (!color) {
      refuse("Invalid color for " + which + ": \"" + tag.color.text + "\". Expected #RRGGBB.",
             "validation");
    }
    tags.push_back(FrameTag{std::move(tag.name.text), static_cast<int>(tag.from.magnitude),
                            static_cast<int>(tag.to.magnitude), *direction, *color});
  }
  return tags;
}

// A frame read for its cels, as a file before version 3 has it: its "pixels", checked as such.
LayerData pixelsOf(CelFrame& celFrame, LayerData layer, std::string_view listName,
                   std::size_t index) {
  if (celFrame.pixelsType == JsonType::Null) {
    refuse("Layer \"" + layer.name() + "\" has no pixel data.", "corrupt");
  }
  if (celFrame.pixelsType != JsonType::Array) {
    throw ProjectTypeError(member(listName, index, "pixels"), "array",
                           jsonTypeName(celFrame.pixelsType));
  }
  return LayerData(layer.name(), layer.visible(), layer.opacity(), std::move(celFrame.pixels));
}

Project projectFrom(ParsedFile& file) {
  if (file.rootType != JsonType::Object) {
    refuse("Invalid project file format. Expected a JSON object, got " +
               std::string(jsonTypeName(file.rootType)) + ".",
           "format");
  }
  if (file.metaType != JsonType::Object && file.metaType != JsonType::Null) {
    throw ProjectTypeError("meta", "object or null", jsonTypeName(file.metaType));
  }
  expectType(file.version, {JsonType::Integer, JsonType::Null}, "meta.version", "integer or null");
  const bool version2 = file.version.type == JsonType::Integer && !file.version.negative &&
                        file.version.magnitude >= 2;
  // Version 3 and above: a layer stack, and each frame's cells as one array per layer.
  const bool version3 = version2 && file.version.magnitude >= 3;

  const Scalar& width = file.width;
  const Scalar& height = file.height;
  if (width.type == JsonType::Null || height.type == JsonType::Null) {
    refuse("Missing required fields: width and height are required.", "validation");
  }
  const bool fromFrames = file.frames.type != JsonType::Null;
  FrameListRecord& list = fromFrames ? file.frames : file.layers;
  if (list.type == JsonType::Null) {
    refuse("Missing required field: frames (or layers for v1).", "validation");
  }
  expectType(file.name, {JsonType::String, JsonType::Null}, "name", "string or null");
  if (width.type != JsonType::Integer || height.type != JsonType::Integer) {
    refuse("Invalid width or height type. Expected integer, got " +
               std::string(jsonTypeName(width.type)) + " and " +
               std::string(jsonTypeName(height.type)) + ".",
           "validation");
  }
  const std::string size = sizeText(width, height);
  if (!width.isPositive() || !height.isPositive()) {
    refuse("Invalid canvas size: " + size + ". Width and height must be greater than 0.", "size");
  }
  const int limit = Project::kMaxSize;
  if (width.exceeds(limit) || height.exceeds(limit)) {
    refuse("Canvas too large: " + size + ". Maximum size is " + std::to_string(limit) +
               std::string(kTimes) + std::to_string(limit) + ".",
           "size");
  }
  if (list.type != JsonType::Array) {
    throw ProjectTypeError(list.name, "array", jsonTypeName(list.type));
  }
  if (list.elementCount == 0) {
    refuse("Project has no layers. At least one layer is required.", "validation");
  }
  if (version2 && list.elementCount > kMaxFramesFromVersion2) {
    refuse("Too many frames (" + std::to_string(list.elementCount) + "). Maximum is 40.",
           "validation");
  }
  const std::uint64_t cells = width.magnitude * height.magnitude;
  if (list.elementCount > kMaxDocumentCells / cells) {
    refuse("Too many frames (" + std::to_string(list.elementCount) + ") for a " + size +
               " canvas. Maximum is " + std::to_string(kMaxDocumentCells / cells) + ".",
           "validation");
  }
  std::vector<StoredLayer> layerStack;
  std::vector<FrameTag> tags;
  if (version3) {
    layerStack = layerStackFrom(file.layerStack);
    checkCelFrames(list, layerStack.size(), cells, size);
    checkDurations(list);
    tags = tagsFrom(file.tags, list.layers.size());
  }
  for (std::size_t i = 0; i < list.layers.size() && !version3; ++i) {
    LayerData& layer = list.layers[i];
    bool cut = list.cut && i + 1 == list.layers.size();
    std::uint64_t count = cut ? list.cut->pixelCount : layer.pixels().size();
    std::string cutCanvas = cut ? list.cut->canvas : size;
    if (CelFrame* celFrame = list.celFrameAt(i)) {
      // Read for its cels, but a file of this version keeps its cells under "pixels".
      layer = pixelsOf(*celFrame, std::move(layer), list.name, i);
      count = celFrame->pixelCount;
      cut = count != layer.pixels().size();
      cutCanvas = size;
    }
    if (count != cells) {
      refuse("Frame \"" + layer.name() + "\" pixels length (" + std::to_string(count) +
                 ") does not match canvas size (" + size + " = " + std::to_string(cells) +
                 "). File may be corrupt.",
             "corrupt");
    }
    // The values beyond the canvas declared before the frame were only counted.
    if (cut) {
      refuse("Frame \"" + layer.name() + "\" was read for a " + cutCanvas +
                 " canvas, but the file declares " + size + " after it. File may be corrupt.",
             "corrupt");
    }
  }
  // When a kept frame was sure to fail its count, the loop above has refused it.
  if (list.failure) std::rethrow_exception(list.failure);
  std::vector<std::string> palette = codesFrom(file.palette, "palette");
  std::vector<std::string> recentColors = codesFrom(file.recentColors, "recentColors");

  std::optional<int> frameRate;
  if (file.frameRate.type == JsonType::Integer) {
    frameRate = file.frameRate.clampedInt();
  } else if (file.frameRate.type == JsonType::Real) {
    const double rate = std::trunc(file.frameRate.real);
    frameRate = rate >= INT_MAX ? INT_MAX : rate <= INT_MIN ? INT_MIN : static_cast<int>(rate);
  }
  expectType(file.checkerColor1, {JsonType::String, JsonType::Null}, "checkerColor1",
             "string or null");
  expectType(file.checkerColor2, {JsonType::String, JsonType::Null}, "checkerColor2",
             "string or null");
  // Project holds colour codes as text, so a list element of another type is refused here,
  // after every other check, instead of when the codes are converted to colours.
  for (auto [list, name] :
       {std::pair{&file.recentColors, "recentColors"}, std::pair{&file.palette, "palette"}}) {
    if (list->firstNonString) {
      throw ProjectTypeError(member(name, list->firstNonString->first, ""), "string",
                             jsonTypeName(list->firstNonString->second));
    }
  }
  const auto code = [](Scalar& value) -> std::optional<std::string> {
    if (value.type == JsonType::Null) return std::nullopt;
    return std::move(value.text);
  };
  return Project(file.name.type == JsonType::Null ? Project::kUnnamed : std::move(file.name.text),
                 static_cast<int>(width.magnitude), static_cast<int>(height.magnitude),
                 std::move(list.layers), std::move(palette), std::move(recentColors), frameRate,
                 code(file.checkerColor1), code(file.checkerColor2), std::move(layerStack),
                 std::move(tags));
}

constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseNumbersAsStringsFlag;

constexpr std::size_t kBlockSize = 1 << 20;
// Larger sources are read in larger blocks: fewer rounds of the threads that read pixel text,
// each of which pays for bringing them to the block (on a busy machine some arrive late). A file
// of some tens of megabytes, whose blocks are read ahead anyway, reads fastest in blocks of 2 MiB;
// text in memory keeps blocks of 1 MiB, the most its read holds beside the text.
constexpr std::uint64_t kMediumFile = std::uint64_t{16} << 20;
constexpr std::size_t kMediumFileBlockSize = 2 << 20;
constexpr std::uint64_t kLargeSource = std::uint64_t{256} << 20;
constexpr std::size_t kLargeBlockSize = 4 << 20;
// Threads for the pixel text: one per this many bytes of the source, up to kMostThreads.
constexpr std::size_t kBytesPerThread = 4 << 20;
constexpr unsigned kMostThreads = 8;
// Threads that read a file's blocks: one per this many bytes of it, up to kMostReaders.
constexpr std::size_t kBytesPerReader = 64 << 20;
constexpr unsigned kMostReaders = 4;

// The split for a source of about `size` bytes (0 when not known), where `asked` leaves it open.
ProjectReadSplit splitFor(std::uint64_t size, const ProjectReadSplit& asked) {
  ProjectReadSplit split = asked;
  if (split.blockSize == 0) {
    split.blockSize =
        size == 0 ? kBlockSize
        : size >= kLargeSource
            ? kLargeBlockSize
            : static_cast<std::size_t>(std::clamp<std::uint64_t>(size, 4096, kBlockSize));
  }
  if (split.threads == 0) {
    const std::uint64_t units = size == 0 ? UINT64_MAX : size;
    split.threads =
        WorkerPool::threadsFor(static_cast<std::size_t>(std::min<std::uint64_t>(units, SIZE_MAX)),
                               kBytesPerThread, kMostThreads);
  }
  return split;
}

constexpr const char* kEmptyMessage = "File is empty. Please select a valid project file.";

// A project file's bytes on their way to the parser: a leading UTF-8 byte-order mark is taken
// off, and the bytes are watched until the first one that is not white space, so a blank file is
// told from a syntax error in the same way whether it comes from memory, a file or a pipe.
class ProjectInput {
 public:
  explicit ProjectInput(BlockStream::Source source) : m_source(std::move(source)) {}

  // BlockStream's source.
  std::size_t read(char* buffer, std::size_t capacity, bool& noBackslash) {
    std::size_t count = m_source(buffer, capacity, noBackslash);
    if (!m_started) {
      m_started = true;
      constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
      while (count > 0 && count < kByteOrderMark.size()) {
        bool moreWithout = false;
        const std::size_t more = m_source(buffer + count, capacity - count, moreWithout);
        noBackslash = noBackslash && moreWithout;
        if (more == 0) break;
        count += more;
      }
      if (std::string_view(buffer, count).starts_with(kByteOrderMark)) {
        count -= kByteOrderMark.size();
        std::memmove(buffer, buffer + kByteOrderMark.size(), count);
        if (count == 0) count = m_source(buffer, capacity, noBackslash);
      }
    }
    watch(std::string_view(buffer, count), count == 0);
    return count;
  }

  // Reads on until the end or the first character that is not white space; true when the whole
  // input (after the byte-order mark) is white space.
  bool isBlank() {
    char buffer[64 * 1024];
    bool noBackslash = false;
    while (m_blank && !m_ended)
      read(buffer, sizeof buffer, noBackslash);
    return m_blank;
  }

 private:
  void watch(std::string_view bytes, bool atEnd) {
    m_ended = atEnd;
    char32_t codePoint = 0;
    // A character split between two blocks is completed one byte at a time.
    while (m_blank && !m_pending.empty()) {
      const int length = decodeUtf8(m_pending, codePoint);
      if (length < 0) {
        if (bytes.empty()) {
          m_blank = !atEnd;
          return;
        }
        m_pending.push_back(bytes.front());
        bytes.remove_prefix(1);
      } else {
        m_blank = length > 0 && isUnicodeWhiteSpace(codePoint);
        m_pending.clear();
      }
    }
    while (m_blank && !bytes.empty()) {
      const int length = decodeUtf8(bytes, codePoint);
      if (length < 0) {
        m_pending.assign(bytes);
        return;
      }
      m_blank = length > 0 && isUnicodeWhiteSpace(codePoint);
      bytes.remove_prefix(static_cast<std::size_t>(length));
    }
  }

  BlockStream::Source m_source;
  bool m_started = false;
  bool m_ended = false;
  bool m_blank = true;
  std::string m_pending;  // the start of a character split between two blocks
};

// RapidJSON's allocator concept over operator new, so the parser's stack (which holds each open
// container and the string being read) is counted and limited as the rest of the program's memory
// is, and running out of memory throws instead of handing the parser a null stack.
class ParserAllocator {
 public:
  static constexpr bool kNeedFree = true;

  void* Malloc(std::size_t size) { return size == 0 ? nullptr : ::operator new(size); }
  void* Realloc(void* block, std::size_t size, std::size_t newSize) {
    if (newSize == 0) {
      Free(block);
      return nullptr;
    }
    void* const moved = ::operator new(newSize);
    if (block != nullptr) std::memcpy(moved, block, std::min(size, newSize));
    Free(block);
    return moved;
  }
  static void Free(void* block) { ::operator delete(block); }
};

// Parses the whole input; on a syntax error returns the parser's description.
// With readAhead the source is read on a thread of its own, a few blocks ahead of the parser.
std::optional<std::string> parse(ProjectInput& input, bool readAhead, const ProjectReadSplit& split,
                                 ParsedFile& file) {
  BlockStream stream(
      [&input](char* buffer, std::size_t capacity, bool& noBackslash) {
        return input.read(buffer, capacity, noBackslash);
      },
      split.blockSize, readAhead);
  ProjectHandler handler(file, stream, split);
  rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ParserAllocator> reader;
  const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, handler);
  if (!result) {
    return std::string(handler.error() ? handler.error()
                                       : rapidjson::GetParseError_En(result.Code()));
  }
  // The parser stops at a NUL byte as at the end, so whatever follows one is still to be refused.
  if (!stream.atEnd()) {
    return std::string(rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular));
  }
  return std::nullopt;
}

[[noreturn]] void refuseSyntax(const std::string& description) {
  refuse("Invalid JSON format: " + description, "format");
}

// Reads a project from source, which holds about sizeHint bytes (0: not known); checkRead
// throws when the source failed to read. A source that is read ahead must never wait long.
Project readProject(BlockStream::Source source, std::uint64_t sizeHint,
                    const std::function<void()>& checkRead, bool readAhead,
                    const ProjectReadSplit& split = {}) {
  ProjectInput input(std::move(source));
  ParsedFile file;
  const ProjectReadSplit chosen = splitFor(sizeHint, split);
  if (auto error = parse(input, readAhead, chosen, file)) {
    checkRead();
    // A blank file fails to parse; the emptiness check comes first, so it is asked here.
    const bool blank = input.isBlank();
    checkRead();
    if (blank) refuse(kEmptyMessage, "format");
    refuseSyntax(*error);
  }
  checkRead();
  return projectFrom(file);
}

}  // namespace

Project projectFromJson(std::string_view text) {
  return projectFromJson(text, ProjectReadSplit{});
}

Project projectFromJson(std::string_view text, const ProjectReadSplit& split) {
  std::size_t offset = 0;
  // The parser's search for escapes looks at these bytes.
  const auto source = [text, &offset](char* buffer, std::size_t capacity, bool&) {
    const std::size_t count = std::min(capacity, text.size() - offset);
    std::memcpy(buffer, text.data() + offset, count);
    offset += count;
    return count;
  };
  // Bytes in memory come as fast as they are copied: reading them ahead (unless asked) would
  // gain nothing and hold more blocks.
  return readProject(
      source, text.size(), [] {}, split.readAhead, split);
}

Project projectFromFile(const std::filesystem::path& path) {
  return projectFromFile(path, nullptr);
}

Project projectFromFile(const std::filesystem::path& path, const ReadProgress& progress,
                        const std::atomic<bool>* stop) {
  InputFile file(path, stop);
  const std::uint64_t size = file.size();
  // A large file's blocks are each read by a few threads at once.
  const unsigned readers =
      WorkerPool::threadsFor(static_cast<std::size_t>(std::min<std::uint64_t>(size, SIZE_MAX)),
                             kBytesPerReader, kMostReaders);
  const std::unique_ptr<WorkerPool> pool =
      readers > 1 ? std::make_unique<WorkerPool>(readers) : nullptr;
  std::uint64_t bytesRead = 0;
  const auto source = [&file, &pool, &progress, &bytesRead, size](
                          char* buffer, std::size_t capacity, bool& noBackslash) {
    std::size_t count = 0;
    if (pool) {
      // Each range is searched by the thread that read it, while it is in that thread's cache.
      std::atomic<bool> backslash{false};
      count = file.read(buffer, capacity, *pool, [&backslash](const char* bytes, std::size_t size) {
        if (std::memchr(bytes, '\\', size) != nullptr) backslash = true;
      });
      noBackslash = !backslash;
    } else {
      count = file.read(buffer, capacity);
    }
    bytesRead += count;
    if (progress) progress(bytesRead, size);
    return count;
  };
  // Only a regular file of more than one block is worth reading ahead; a pipe or a device (size
  // 0) may wait for its bytes, and a read that waits must be where a stop is looked for.
  ProjectReadSplit split;
  if (size >= kMediumFile && size < kLargeSource) split.blockSize = kMediumFileBlockSize;
  return readProject(
      source, size, [&file] { file.checkRead(); }, size > kBlockSize, split);
}

}  // namespace mosalint
