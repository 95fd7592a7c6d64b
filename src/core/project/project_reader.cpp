// Reads a project file in one streaming pass: RapidJSON's SAX reader (iterative, so nesting
// depth costs heap, never stack; validating UTF-8) feeds a handler that keeps only the members
// the format knows, each frame's pixels packed straight into 32-bit cells. The checks then run
// on that compact form in their fixed order.

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/project/json_text.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "core/project/project_type_error.h"

namespace mosalint {

namespace {

constexpr int kMaxFramesFromVersion2 = 40;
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

struct FrameRecord {
  Scalar name;
  Scalar visible;
  Scalar opacity;
  JsonType pixelsType = JsonType::Null;
  std::vector<std::uint32_t> pixels;
};

struct FrameListRecord {
  JsonType type = JsonType::Null;
  std::uint64_t elementCount = 0;
  // Frames are kept for the object elements before the first element that is not an object;
  // nothing after that one can be reached by the checks.
  std::vector<FrameRecord> frames;
  std::optional<std::uint64_t> firstNonObject;

  void reset(JsonType newType) {
    type = newType;
    elementCount = 0;
    frames.clear();
    frames.shrink_to_fit();
    firstNonObject.reset();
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
  FrameListRecord frames;
  FrameListRecord layers;
  CodeListRecord palette;
  CodeListRecord recentColors;
};

// Low 32 bits of a number truncated toward zero.
std::uint32_t cellFromReal(double value) {
  constexpr double kTwo32 = 4294967296.0;
  double low = std::fmod(std::trunc(value), kTwo32);
  if (low < 0) low += kTwo32;
  return static_cast<std::uint32_t>(low);
}

bool isJsonSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Bytes a block may be read past its NUL, for whole-word reads.
constexpr std::size_t kBlockPadding = 8;

// Skips white space, eight blanks of indentation at a time where it can.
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

// RapidJSON input stream over blocks of a source (a file or a text in memory), each block
// followed by a NUL. Unlike RapidJSON's own streams it lets the handler see the block, so runs
// of plain pixel values can be read in a tight loop.
class BlockStream {
 public:
  using Ch = char;
  // Fills the buffer with up to capacity bytes; returns how many, 0 at the end.
  using Source = std::function<std::size_t(char* buffer, std::size_t capacity)>;

  BlockStream(Source source, std::size_t blockSize)
      : m_source(std::move(source)), m_buffer(blockSize + 1 + kBlockPadding) {
    m_current = m_end = m_buffer.data();
    refill();
  }

  Ch Peek() const { return *m_current; }
  Ch Take() {
    const Ch c = *m_current;
    if (m_current != m_end && ++m_current == m_end) refill();
    return c;
  }
  std::size_t Tell() const {
    return m_consumed + static_cast<std::size_t>(m_current - m_buffer.data());
  }
  // Needed only by in-situ parsing, which is not used.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

  const char* current() const { return m_current; }
  // Moves on to a position within the current block.
  void advanceTo(const char* position) {
    m_current = position;
    if (m_current == m_end) refill();
  }

 private:
  void refill() {
    m_consumed += static_cast<std::size_t>(m_end - m_buffer.data());
    const std::size_t count = m_source(m_buffer.data(), m_buffer.size() - 1 - kBlockPadding);
    m_buffer[count] = '\0';
    m_current = m_buffer.data();
    m_end = m_buffer.data() + count;
  }

  Source m_source;
  std::vector<char> m_buffer;
  const char* m_current;
  const char* m_end;
  std::size_t m_consumed = 0;
};

class ProjectHandler {
 public:
  ProjectHandler(ParsedFile& file, BlockStream& stream) : m_file(file), m_stream(stream) {
    m_stack.push_back({Context::Root});
  }

  bool Null() {
    return scalar(JsonType::Null, [](Scalar&) {});
  }
  bool Bool(bool value) {
    return scalar(JsonType::Boolean, [value](Scalar& s) { s.boolean = value; });
  }
  bool Int(int value) { return signedInteger(value); }
  bool Int64(std::int64_t value) { return signedInteger(value); }
  bool Uint(unsigned value) {
    if (m_pixels && m_skipDepth == 0) {
      m_pixels->push_back(value);
      scanPixels();
      return true;
    }
    return unsignedInteger(value);
  }
  bool Uint64(std::uint64_t value) { return unsignedInteger(value); }
  bool Double(double value) {
    if (m_pixels && m_skipDepth == 0) {
      m_pixels->push_back(cellFromReal(value));
      scanPixels();
      return true;
    }
    return scalar(JsonType::Real, [value](Scalar& s) { s.real = value; });
  }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return true; }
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
  enum class Context { Root, Top, Meta, FrameList, Frame, Pixels, CodeList };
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
    Pixels
  };

  struct Level {
    Context context;
    Member key = Member::None;  // the member whose value comes next (object contexts)
    FrameListRecord* frameList = nullptr;
    CodeListRecord* codeList = nullptr;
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
        return Member::None;
      case Context::Meta:
        return key == "version" ? Member::Version : Member::None;
      case Context::Frame:
        if (key == "name") return Member::Name;
        if (key == "visible") return Member::Visible;
        if (key == "opacity") return Member::Opacity;
        if (key == "pixels") return Member::Pixels;
        return Member::None;
      default:
        return Member::None;
    }
  }

  FrameRecord& currentFrame() { return m_stack.back().frameList->frames.back(); }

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
          default:
            return nullptr;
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
        m_pixels->push_back(0);  // strings, booleans and null count as empty cells
        scanPixels();
        return true;
      case Context::FrameList:
        nonObjectElement(*top.frameList);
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
    } else if (Scalar* slot = scalarSlot()) {
      *slot = Scalar{};
      slot->type = type;
      fill(*slot);
    }
    top.key = Member::None;
    return true;
  }

  bool signedInteger(std::int64_t value) {
    if (m_pixels && m_skipDepth == 0) {
      m_pixels->push_back(static_cast<std::uint32_t>(value));
      scanPixels();
      return true;
    }
    return scalar(JsonType::Integer, [value](Scalar& s) {
      s.negative = value < 0;
      s.magnitude =
          value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    });
  }

  bool unsignedInteger(std::uint64_t value) {
    if (m_pixels && m_skipDepth == 0) {
      m_pixels->push_back(static_cast<std::uint32_t>(value));
      scanPixels();
      return true;
    }
    return scalar(JsonType::Integer, [value](Scalar& s) { s.magnitude = value; });
  }

  static void nonObjectElement(FrameListRecord& list) {
    if (!list.firstNonObject) list.firstNonObject = list.elementCount;
    ++list.elementCount;
  }

  static void nonStringElement(CodeListRecord& list, JsonType type) {
    if (!list.firstNonString) list.firstNonString = std::make_pair(list.elementCount, type);
    ++list.elementCount;
  }

  void skip() { m_skipDepth = 1; }

  void push(Level level) {
    m_stack.push_back(level);
    m_pixels = level.context == Context::Pixels ? &currentFramePixels() : nullptr;
  }

  std::vector<std::uint32_t>& currentFramePixels() {
    return m_stack[m_stack.size() - 2].frameList->frames.back().pixels;
  }

  // Cells a frame of the canvas declared so far holds, when that canvas is valid.
  std::size_t expectedCells() const {
    const Scalar& w = m_file.width;
    const Scalar& h = m_file.height;
    if (w.type != JsonType::Integer || h.type != JsonType::Integer) return 0;
    if (!w.isPositive() || !h.isPositive() || w.exceeds(2048) || h.exceeds(2048)) return 0;
    return static_cast<std::size_t>(w.magnitude * h.magnitude);
  }

  bool startContainer(JsonType type) {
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
        m_pixels->push_back(0);
        skip();
        return true;
      case Context::FrameList: {
        FrameListRecord& list = *top.frameList;
        if (isObject && !list.firstNonObject) {
          ++list.elementCount;
          list.frames.emplace_back();
          push({Context::Frame, Member::None, &list});
        } else {
          if (!isObject) nonObjectElement(list);
          if (isObject) ++list.elementCount;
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
    } else if (key == Member::Pixels) {
      FrameRecord& frame = currentFrame();
      frame.pixelsType = type;
      frame.pixels = {};
      if (isObject) {
        skip();
      } else {
        frame.pixels.reserve(expectedCells());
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
    if (m_stack.back().context == Context::Pixels) {
      std::vector<std::uint32_t>& pixels = *m_pixels;
      if (pixels.capacity() - pixels.size() > pixels.size() / 16 + 64) pixels.shrink_to_fit();
    }
    m_stack.pop_back();
    m_pixels = nullptr;
    return true;
  }

  // Called right after a pixel value: reads the following ", <digits>" elements straight from
  // the stream's block and stops after the last complete one, where the parser expects "," or
  // "]" as it would have anyway. Anything else (a sign, a fraction, a block end) is left to it.
  void scanPixels() {
    // The block ends in a NUL, which stops every loop below without a bounds check.
    const char* position = m_stream.current();
    const char* resume = position;
    std::vector<std::uint32_t>& pixels = *m_pixels;
    for (;;) {
      position = skipJsonSpace(position);
      if (*position != ',') break;
      position = skipJsonSpace(position + 1);
      if (!isDigit(*position)) break;
      const char* const digits = position;
      std::uint64_t value = static_cast<std::uint64_t>(*position++ - '0');
      // At most 19 digits, which cannot overflow; a leading zero must stand alone.
      if (value != 0) {
        while (isDigit(*position) && position - digits < 19) {
          value = value * 10 + static_cast<std::uint64_t>(*position++ - '0');
        }
      }
      const char next = *position;
      if (next == '\0' || isDigit(next) || next == '.' || next == 'e' || next == 'E') break;
      pixels.push_back(static_cast<std::uint32_t>(value));
      resume = position;
    }
    m_stream.advanceTo(resume);
  }

  ParsedFile& m_file;
  BlockStream& m_stream;
  std::vector<Level> m_stack;
  std::uint64_t m_skipDepth = 0;
  std::vector<std::uint32_t>* m_pixels = nullptr;  // set while inside a frame's "pixels" array
};

[[noreturn]] void refuse(std::string message, const char* kind) {
  throw ProjectLoadException(std::move(message), kind);
}

std::string member(std::string_view list, std::uint64_t index, std::string_view key) {
  std::string text(list);
  text.append("[").append(std::to_string(index)).append("]");
  if (!key.empty()) text.append(".").append(key);
  return text;
}

void expectType(const Scalar& value, std::initializer_list<JsonType> allowed, std::string_view name,
                std::string_view expected) {
  for (JsonType type : allowed) {
    if (value.type == type) return;
  }
  throw ProjectTypeError(name, expected, jsonTypeName(value.type));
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
  expectType(frame.name, {JsonType::String, JsonType::Null}, member(listName, index, "name"),
             "string or null");
  expectType(frame.visible, {JsonType::Boolean, JsonType::Null}, member(listName, index, "visible"),
             "boolean or null");
  expectType(frame.opacity, {JsonType::Integer, JsonType::Real, JsonType::Null},
             member(listName, index, "opacity"), "number or null");
  return LayerData(frame.name.type == JsonType::Null ? "Layer" : std::move(frame.name.text),
                   frame.visible.type == JsonType::Null ? true : frame.visible.boolean,
                   frame.opacity.type == JsonType::Null ? 1.0 : frame.opacity.asReal(),
                   std::move(frame.pixels));
}

std::vector<std::string> codesFrom(CodeListRecord& list, std::string_view name) {
  if (list.type != JsonType::Array && list.type != JsonType::Null) {
    throw ProjectTypeError(name, "array or null", jsonTypeName(list.type));
  }
  return std::move(list.codes);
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

  const Scalar& width = file.width;
  const Scalar& height = file.height;
  if (width.type == JsonType::Null || height.type == JsonType::Null) {
    refuse("Missing required fields: width and height are required.", "validation");
  }
  const bool fromFrames = file.frames.type != JsonType::Null;
  FrameListRecord& list = fromFrames ? file.frames : file.layers;
  const std::string_view listName = fromFrames ? "frames" : "layers";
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
  const std::string sizeText = width.integerText() + std::string(kTimes) + height.integerText();
  if (!width.isPositive() || !height.isPositive()) {
    refuse("Invalid canvas size: " + sizeText + ". Width and height must be greater than 0.",
           "size");
  }
  const int limit = Project::kMaxSize;
  if (width.exceeds(limit) || height.exceeds(limit)) {
    refuse("Canvas too large: " + sizeText + ". Maximum size is " + std::to_string(limit) +
               std::string(kTimes) + std::to_string(limit) + ".",
           "size");
  }
  if (list.type != JsonType::Array) {
    throw ProjectTypeError(listName, "array", jsonTypeName(list.type));
  }
  if (list.elementCount == 0) {
    refuse("Project has no layers. At least one layer is required.", "validation");
  }
  if (version2 && list.elementCount > kMaxFramesFromVersion2) {
    refuse("Too many frames (" + std::to_string(list.elementCount) + "). Maximum is 40.",
           "validation");
  }
  const std::uint64_t cells = width.magnitude * height.magnitude;
  std::vector<LayerData> layers;
  layers.reserve(list.frames.size());
  for (std::uint64_t i = 0; i < list.elementCount; ++i) {
    if (list.firstNonObject && *list.firstNonObject == i) {
      refuse("Invalid frame data at index " + std::to_string(i) + ".", "validation");
    }
    LayerData layer = layerFrom(list.frames[static_cast<std::size_t>(i)], listName, i);
    if (layer.pixels().size() != cells) {
      refuse("Frame \"" + layer.name() + "\" pixels length (" +
                 std::to_string(layer.pixels().size()) + ") does not match canvas size (" +
                 sizeText + " = " + std::to_string(cells) + "). File may be corrupt.",
             "corrupt");
    }
    layers.push_back(std::move(layer));
  }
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
                 std::move(layers), std::move(palette), std::move(recentColors), frameRate,
                 code(file.checkerColor1), code(file.checkerColor2));
}

constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseFullPrecisionFlag;

constexpr std::size_t kBlockSize = 1 << 20;

// Parses the source's `size` bytes; on a syntax error returns the parser's description.
std::optional<std::string> parse(BlockStream::Source source, std::uint64_t size, ParsedFile& file) {
  BlockStream stream(std::move(source), kBlockSize);
  ProjectHandler handler(file, stream);
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, handler);
  if (!result) return std::string(rapidjson::GetParseError_En(result.Code()));
  // The parser stops at a NUL byte, so whatever follows one is still to be refused.
  if (stream.Tell() < size) {
    return std::string(rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular));
  }
  return std::nullopt;
}

[[noreturn]] void refuseSyntax(const std::string& description) {
  refuse("Invalid JSON format: " + description, "format");
}

constexpr const char* kEmptyMessage = "File is empty. Please select a valid project file.";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The path as UTF-8 text for messages.
std::string pathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

FileHandle openForReading(const std::filesystem::path& path) {
#ifdef _WIN32
  FileHandle file(_wfopen(path.c_str(), L"rb"));
#else
  FileHandle file(std::fopen(path.c_str(), "rb"));
#endif
  if (!file) {
    throw std::runtime_error("Cannot open \"" + pathText(path) + "\": " + std::strerror(errno));
  }
  return file;
}

// True when the whole file is white space; reads only as far as the first other character.
bool fileIsBlank(std::FILE* file) {
  std::rewind(file);
  std::string pending;
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, file);
    pending.append(buffer, count);
    std::string_view text(pending);
    while (!text.empty()) {
      char32_t codePoint = 0;
      const int length = decodeUtf8(text, codePoint);
      if (length < 0 && count > 0) break;  // sequence continues in the next block
      if (length <= 0 || !isUnicodeWhiteSpace(codePoint)) return false;
      text.remove_prefix(static_cast<std::size_t>(length));
    }
    pending.assign(text);
    if (count == 0) return pending.empty();
  }
}

}  // namespace

Project projectFromJson(std::string_view text) {
  if (isBlankUtf8(text)) refuse(kEmptyMessage, "format");
  ParsedFile file;
  std::size_t offset = 0;
  const auto source = [text, &offset](char* buffer, std::size_t capacity) {
    const std::size_t count = std::min(capacity, text.size() - offset);
    std::memcpy(buffer, text.data() + offset, count);
    offset += count;
    return count;
  };
  if (auto error = parse(source, text.size(), file)) refuseSyntax(*error);
  return projectFrom(file);
}

Project projectFromFile(const std::filesystem::path& path) {
  return projectFromFile(path, nullptr);
}

Project projectFromFile(const std::filesystem::path& path, const ReadProgress& progress) {
  FileHandle handle = openForReading(path);
  std::error_code sizeError;
  const std::uint64_t size = std::filesystem::file_size(path, sizeError);
  ParsedFile file;
  std::FILE* stream = handle.get();
  std::uint64_t bytesRead = 0;
  const std::uint64_t knownSize = sizeError ? 0 : size;
  const auto source = [stream, &progress, &bytesRead, knownSize](char* buffer,
                                                                 std::size_t capacity) {
    const std::size_t count = std::fread(buffer, 1, capacity, stream);
    bytesRead += count;
    if (progress) progress(bytesRead, knownSize);
    return count;
  };
  if (auto error = parse(source, sizeError ? 0 : size, file)) {
    if (std::ferror(stream)) {
      throw std::runtime_error("Cannot read \"" + pathText(path) + "\": " + std::strerror(errno));
    }
    // Blank files fail to parse; the emptiness check comes first, so it is asked here.
    if (fileIsBlank(stream)) refuse(kEmptyMessage, "format");
    refuseSyntax(*error);
  }
  if (std::ferror(stream)) {
    throw std::runtime_error("Cannot read \"" + pathText(path) + "\": " + std::strerror(errno));
  }
  return projectFrom(file);
}

}  // namespace mosalint
