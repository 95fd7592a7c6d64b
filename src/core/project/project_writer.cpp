#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/model/layer.h"
#include "core/project/color_code.h"
#include "core/project/json_text.h"
#include "core/project/project_io.h"
#include "core/util/worker_pool.h"

namespace mosalint {

namespace {

// Version 2 while the project needs nothing of version 3, so that older readers keep reading it.
constexpr int kFormatVersion = 2;
constexpr int kLayersFormatVersion = 3;
constexpr std::string_view kToolCreator = "Quillverd";

// Buffers the text and hands it to the sink in large pieces; the hot path (one pixel per line)
// writes straight into the buffer.
class JsonTextBuffer {
 public:
  explicit JsonTextBuffer(const ChunkWriter& sink) : m_sink(sink) {}

  void append(std::string_view text) {
    while (!text.empty()) {
      if (m_used == m_buffer.size()) flush();
      const std::size_t count = std::min(text.size(), m_buffer.size() - m_used);
      std::memcpy(m_buffer.data() + m_used, text.data(), count);
      m_used += count;
      text.remove_prefix(count);
    }
  }

  void newline(int depth) {
    reserve(1 + kMaxIndent);
    m_buffer[m_used++] = '\n';
    indent(depth);
  }

  void integer(std::int64_t value) {
    reserve(24);
    m_used = static_cast<std::size_t>(
        std::to_chars(m_buffer.data() + m_used, m_buffer.data() + m_buffer.size(), value).ptr -
        m_buffer.data());
  }

  void string(std::string_view text) {
    m_scratch.clear();
    appendJsonString(m_scratch, text);
    append(m_scratch);
  }

  void key(int depth, std::string_view name) {
    newline(depth);
    string(name);
    append(": ");
  }

  // One pixel value per line at the given depth, "," after all but the last.
  void pixelLines(const std::vector<std::uint32_t>& pixels, int depth) {
    const std::size_t width = static_cast<std::size_t>(depth) * 2;
    if (pixels.size() >= 2 * kValuesPerPiece) {
      pixelLinesInPieces(pixels, width);
      return;
    }
    // Lines a buffer's worth at a time.
    const std::size_t perBuffer = m_buffer.size() / lineBytes(width);
    for (std::size_t first = 0; first < pixels.size(); first += perBuffer) {
      const std::size_t count = std::min(perBuffer, pixels.size() - first);
      reserve(count * lineBytes(width));
      char* const out = m_buffer.data() + m_used;
      m_used +=
          static_cast<std::size_t>(formatLines(pixels.data(), first, count, width, out) - out);
    }
  }

  // count lines of "0", as pixelLines writes them.
  void zeroLines(std::size_t count, int depth) {
    const std::size_t width = static_cast<std::size_t>(depth) * 2;
    for (std::size_t i = 0; i < count; ++i) {
      reserve(3 + width);
      char* out = m_buffer.data() + m_used;
      if (i > 0) *out++ = ',';
      *out++ = '\n';
      std::memset(out, ' ', width);
      out += width;
      *out++ = '0';
      m_used = static_cast<std::size_t>(out - m_buffer.data());
    }
  }

  void flush() {
    if (m_used == 0) return;
    m_sink(std::string_view(m_buffer.data(), m_used));
    m_used = 0;
  }

 private:
  static constexpr int kMaxIndent = 16;
  // Long pixel arrays are written in pieces of this many values, on a few threads.
  static constexpr std::size_t kValuesPerPiece = 16 * 1024;
  static constexpr unsigned kMostThreads = 8;

  // The most bytes a pixel line takes: a comma, a newline, the indent and ten digits.
  static constexpr std::size_t lineBytes(std::size_t width) { return 2 + width + 10; }

  // Writes the lines of values[first, first + count) of an array at out; returns their end.
  static char* formatLines(const std::uint32_t* values, std::size_t first, std::size_t count,
                           std::size_t width, char* out) {
    char indent[2 + 2 * kMaxIndent + 2];
    indent[0] = ',';
    indent[1] = '\n';
    std::memset(indent + 2, ' ', width);
    for (std::size_t i = first; i < first + count; ++i) {
      // The first line of the array has no comma before it.
      const std::size_t skip = i == 0 ? 1 : 0;
      std::memcpy(out, indent + skip, 2 + width - skip);
      out += 2 + width - skip;
      out = std::to_chars(out, out + 10, values[i]).ptr;
    }
    return out;
  }

  // Gives text to the sink in pieces no larger than the buffer, as everything else is given.
  void handOn(std::string_view text) {
    while (!text.empty()) {
      const std::size_t count = std::min(text.size(), m_buffer.size());
      m_sink(text.substr(0, count));
      text.remove_prefix(count);
    }
  }

  // A long array's lines: pieces formatted on a few threads and handed to the sink in order.
  // Two sets of piece buffers take turns, so that while the other threads format one round's
  // pieces, the caller hands the last round's to the sink.
  void pixelLinesInPieces(const std::vector<std::uint32_t>& pixels, std::size_t width) {
    flush();
    const std::size_t count = pixels.size();
    if (!m_pool) {
      m_pool = std::make_unique<WorkerPool>(
          WorkerPool::threadsFor(count, kValuesPerPiece, kMostThreads));
    }
    const std::size_t pieces = (count + kValuesPerPiece - 1) / kValuesPerPiece;
    const std::size_t perRound = std::size_t{m_pool->size()} * 2;
    m_pieces.resize(2 * perRound);
    std::size_t roundStart = 0;
    std::vector<char>* previous = nullptr;
    std::size_t previousCount = 0;
    for (std::size_t round = 0; roundStart < pieces || previousCount > 0; ++round) {
      const std::size_t roundCount = std::min(perRound, pieces - roundStart);
      std::vector<char>* const current = m_pieces.data() + (round % 2) * perRound;
      m_pool->runParts(
          roundCount,
          [&](std::size_t i) {
            const std::size_t first = (roundStart + i) * kValuesPerPiece;
            const std::size_t length = std::min(kValuesPerPiece, count - first);
            std::vector<char>& text = current[i];
            text.resize(length * lineBytes(width));
            text.resize(static_cast<std::size_t>(
                formatLines(pixels.data(), first, length, width, text.data()) - text.data()));
          },
          [&] {
            for (std::size_t i = 0; i < previousCount; ++i)
              handOn(std::string_view(previous[i].data(), previous[i].size()));
          });
      previous = current;
      previousCount = roundCount;
      roundStart += roundCount;
    }
  }

  void reserve(std::size_t count) {
    if (m_buffer.size() - m_used < count) flush();
  }

  void indent(int depth) {
    const std::size_t width = static_cast<std::size_t>(depth) * 2;
    std::memset(m_buffer.data() + m_used, ' ', width);
    m_used += width;
  }

  const ChunkWriter& m_sink;
  std::array<char, 64 * 1024> m_buffer{};
  std::size_t m_used = 0;
  std::string m_scratch;
  std::unique_ptr<WorkerPool> m_pool;       // made for the first long pixel array
  std::vector<std::vector<char>> m_pieces;  // the text of a long array's pieces
};

void writeStringArray(JsonTextBuffer& out, const std::vector<std::string>& values, int depth) {
  if (values.empty()) {
    out.append("[]");
    return;
  }
  out.append("[");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.append(",");
    out.newline(depth + 1);
    out.string(values[i]);
  }
  out.newline(depth);
  out.append("]");
}

// A cell array at depth: its values one per line; an empty cel of a version 2 file is as many
// zeros as the canvas has cells.
void writeCells(JsonTextBuffer& out, const std::vector<std::uint32_t>& cells, std::size_t zeros,
                int depth) {
  if (cells.empty() && zeros == 0) {
    out.append("[]");
    return;
  }
  out.append("[");
  if (cells.empty()) {
    out.zeroLines(zeros, depth + 1);
  } else {
    out.pixelLines(cells, depth + 1);
  }
  out.newline(depth);
  out.append("]");
}

// A real as the layout writes it; a non-finite value has no JSON form, and null reads back as
// the default 1.0.
std::string realText(double value) {
  return std::isfinite(value) ? formatReal(value) : "null";
}

// A frame: version 2 writes its first cel as "pixels", version 3 every cel under "cels" (null
// for an empty one).
void writeLayer(JsonTextBuffer& out, const LayerData& layer, std::size_t cellCount, bool withCels,
                int depth) {
  out.append("{");
  out.key(depth + 1, "name");
  out.string(layer.name());
  out.append(",");
  out.key(depth + 1, "visible");
  out.append(layer.visible() ? "true" : "false");
  out.append(",");
  out.key(depth + 1, "opacity");
  out.append(realText(layer.opacity()));
  out.append(",");
  if (withCels && layer.durationMs()) {
    out.key(depth + 1, "duration");
    out.integer(*layer.durationMs());
    out.append(",");
  }
  if (!withCels) {
    out.key(depth + 1, "pixels");
    const bool empty = layer.cels().empty() || !layer.cels().front();
    writeCells(out, layer.pixels(), empty ? cellCount : 0, depth + 1);
  } else {
    out.key(depth + 1, "cels");
    if (layer.cels().empty()) {
      out.append("[]");
    } else {
      out.append("[");
      for (std::size_t i = 0; i < layer.cels().size(); ++i) {
        if (i > 0) out.append(",");
        out.newline(depth + 2);
        const StoredCel& cel = layer.cels()[i];
        if (cel) {
          writeCells(out, *cel, 0, depth + 2);
        } else {
          out.append("null");
        }
      }
      out.newline(depth + 1);
      out.append("]");
    }
  }
  out.newline(depth);
  out.append("}");
}

// A top-level list of objects, one per item; members writes an item's members, each through
// member (which puts the comma before all but the first).
template <typename Item, typename Members>
void writeObjectList(JsonTextBuffer& out, const std::vector<Item>& items, Members members) {
  out.append("[");
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.append(",");
    out.newline(2);
    out.append("{");
    members(items[i]);
    out.newline(2);
    out.append("}");
  }
  out.newline(1);
  out.append("]");
}

// The key of an object member of writeObjectList, after a comma unless it is the first.
void member(JsonTextBuffer& out, std::string_view name, bool first = false) {
  if (!first) out.append(",");
  out.key(3, name);
}

void writeLayerStack(JsonTextBuffer& out, const std::vector<StoredLayer>& layers) {
  writeObjectList(out, layers, [&out](const StoredLayer& layer) {
    member(out, "name", true);
    out.string(layer.name);
    member(out, "visible");
    out.append(layer.visible ? "true" : "false");
    member(out, "opacity");
    out.append(realText(layer.opacity));
    member(out, "locked");
    out.append(layer.locked ? "true" : "false");
  });
}

void writeTags(JsonTextBuffer& out, const std::vector<FrameTag>& tags) {
  writeObjectList(out, tags, [&out](const FrameTag& tag) {
    member(out, "name", true);
    out.string(tag.name);
    member(out, "from");
    out.integer(tag.from);
    member(out, "to");
    out.integer(tag.to);
    member(out, "direction");
    out.string(tagDirectionName(tag.direction));
    member(out, "color");
    // "#RRGGBB": a tag's colour is opaque.
    out.string(colorToDisplayCode(0xFF000000u | tag.color));
  });
}

std::size_t estimatedSize(const Project& project) {
  std::size_t cells = 0;
  for (const LayerData& layer : project.frames()) {
    for (const StoredCel& cel : layer.cels())
      cells += cel ? cel->size() : 0;
  }
  return 1024 + cells * 20 + (project.palette().size() + project.recentColors().size()) * 20;
}

}  // namespace

void writeProjectJson(const Project& project, const ChunkWriter& sink) {
  const bool withLayers = project.needsVersion3();
  const std::size_t cellCount =
      static_cast<std::size_t>(std::max(project.width(), 0)) * std::max(project.height(), 0);
  JsonTextBuffer out(sink);
  out.append("{");
  out.key(1, "meta");
  out.append("{");
  out.key(2, "version");
  out.integer(withLayers ? kLayersFormatVersion : kFormatVersion);
  out.append(",");
  out.key(2, "toolCreator");
  out.string(kToolCreator);
  out.newline(1);
  out.append("},");
  out.key(1, "name");
  out.string(project.name());
  out.append(",");
  out.key(1, "width");
  out.integer(project.width());
  out.append(",");
  out.key(1, "height");
  out.integer(project.height());
  out.append(",");
  out.key(1, "frames");
  if (project.frames().empty()) {
    out.append("[]");
  } else {
    out.append("[");
    for (std::size_t i = 0; i < project.frames().size(); ++i) {
      if (i > 0) out.append(",");
      out.newline(2);
      writeLayer(out, project.frames()[i], cellCount, withLayers, 2);
    }
    out.newline(1);
    out.append("]");
  }
  if (withLayers) {
    out.append(",");
    out.key(1, "layerStack");
    // A project read from an older file has no stack of its own: its one plain layer.
    const std::vector<StoredLayer> plain = {StoredLayer{Layer::kFirstName}};
    writeLayerStack(out, project.layerStack().empty() ? plain : project.layerStack());
  }
  if (withLayers && !project.tags().empty()) {
    out.append(",");
    out.key(1, "tags");
    writeTags(out, project.tags());
  }
  out.append(",");
  out.key(1, "palette");
  writeStringArray(out, project.palette(), 1);
  out.append(",");
  out.key(1, "recentColors");
  writeStringArray(out, project.recentColors(), 1);
  if (project.frameRate()) {
    out.append(",");
    out.key(1, "frameRate");
    out.integer(*project.frameRate());
  }
  if (project.checkerColor1()) {
    out.append(",");
    out.key(1, "checkerColor1");
    out.string(*project.checkerColor1());
  }
  if (project.checkerColor2()) {
    out.append(",");
    out.key(1, "checkerColor2");
    out.string(*project.checkerColor2());
  }
  out.newline(0);
  out.append("}");
  out.flush();
}

std::string projectToJson(const Project& project) {
  std::string text;
  text.reserve(estimatedSize(project));
  writeProjectJson(project, [&text](std::string_view chunk) { text.append(chunk); });
  return text;
}

std::vector<std::uint8_t> projectToBytes(const Project& project) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(estimatedSize(project));
  writeProjectJson(project, [&bytes](std::string_view chunk) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(chunk.data());
    bytes.insert(bytes.end(), begin, begin + chunk.size());
  });
  return bytes;
}

}  // namespace mosalint
