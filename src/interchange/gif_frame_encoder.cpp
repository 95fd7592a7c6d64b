#include "interchange/gif_frame_encoder.h"

#include <algorithm>
#include <array>

#include "interchange/gif_lzw.h"

namespace mosalint {

namespace {

// Marks a cell the frame keeps as the screen shows it, until the table's transparent index is
// known; colours take the indices below it.
constexpr std::uint8_t kKeep = 255;

// About as many codes as a dictionary holds before it is full.
constexpr std::uint64_t kDictionaryCodes = 4096;

int bitsFor(std::size_t entries) {
  int bits = 1;
  while ((std::size_t{1} << bits) < entries)
    ++bits;
  return bits;
}

// The rows of a frame's area: each cell's colour as shown, and whether the screen before the
// frame shows it already.
struct AreaCells {
  std::vector<std::uint32_t> shown;
  std::vector<std::uint8_t> kept;
};

// Scratch of fewestRuns, kept between the rows of a frame.
struct RunChoice {
  std::vector<int> keptCost;
  std::vector<int> writtenCost;
  std::vector<std::uint8_t> keptAfterWritten;
  std::vector<std::uint8_t> writtenAfterKept;
};

// Which cells of a row are written in their colour (1) and which are kept (0), for the fewest
// runs of one value in the row, since runs are what LZW compresses best: a changed cell is
// always written, a kept transparent cell always kept, and a kept coloured cell either way.
void fewestRuns(const std::uint32_t* shown, const std::uint8_t* kept, std::size_t count,
                RunChoice& choice, std::uint8_t* written) {
  constexpr int kNever = 1 << 28;
  choice.keptCost.resize(count);
  choice.writtenCost.resize(count);
  choice.keptAfterWritten.resize(count);
  choice.writtenAfterKept.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int keptBefore = i > 0 ? choice.keptCost[i - 1] : 0;
    const int writtenBefore = i > 0 ? choice.writtenCost[i - 1] : kNever;
    const int sameColor = i > 0 && shown[i] == shown[i - 1] ? 0 : 1;
    choice.keptAfterWritten[i] = writtenBefore + 1 < keptBefore;
    choice.keptCost[i] = kept[i] != 0 ? std::min(keptBefore, writtenBefore + 1) : kNever;
    choice.writtenAfterKept[i] = keptBefore + 1 < writtenBefore + sameColor;
    choice.writtenCost[i] =
        shown[i] != 0 ? std::min(writtenBefore + sameColor, keptBefore + 1) : kNever;
  }
  if (count == 0) return;
  bool writing = choice.writtenCost[count - 1] < choice.keptCost[count - 1];
  for (std::size_t i = count; i-- > 0;) {
    written[i] = writing ? 1 : 0;
    writing = writing ? choice.writtenAfterKept[i] == 0 : choice.keptAfterWritten[i] != 0;
  }
}

}  // namespace

int GifFrameEncoder::tableBits(std::size_t colors, bool transparency) {
  return bitsFor(std::max<std::size_t>(colors + (transparency ? 1 : 0), 2));
}

struct GifFrameEncoder::Choice {
  std::size_t candidate = 0;
  bool ownTable = false;
  GifLzw::WhenFull whenFull = GifLzw::WhenFull::Restart;
};

GifFrameEncoder::GifFrameEncoder(const GifFramePlan& plan, int scale,
                                 const std::vector<std::uint32_t>* globalColors, bool transparency)
    : m_plan(&plan),
      m_scale(scale),
      m_globalColors(globalColors),
      m_transparency(transparency) {
  if (globalColors != nullptr) {
    for (const std::uint32_t color : *globalColors)
      m_globalIndex.insert(color);
  }
}

std::vector<GifFrameEncoder::Candidate> GifFrameEncoder::candidates(std::size_t index) const {
  const GifFramePlan::Frame& frame = m_plan->frames()[index];
  const GifFramePlan::Area& area = frame.area;
  const auto width = static_cast<std::size_t>(area.width());
  const std::size_t cellCount = width * static_cast<std::size_t>(area.height());
  const std::uint32_t* cells = m_plan->cellsOf(frame.source);
  AreaCells areaCells{std::vector<std::uint32_t>(cellCount), std::vector<std::uint8_t>(cellCount)};
  std::vector<std::uint32_t> base(width);
  bool keepsColors = false;
  for (int y = area.top; y < area.bottom; ++y) {
    m_plan->shownBefore(index, y, area.left, area.right, base.data());
    const std::uint32_t* row =
        cells + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_plan->width());
    const std::size_t start = static_cast<std::size_t>(y - area.top) * width;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t shown =
          GifFramePlan::shownColor(row[static_cast<std::size_t>(area.left) + x]);
      areaCells.shown[start + x] = shown;
      areaCells.kept[start + x] = shown == base[x] ? 1 : 0;
      keepsColors = keepsColors || (shown == base[x] && shown != 0);
    }
  }

  // One way to write the area, from which cells are written in their colour.
  const auto candidateOf = [&](const std::vector<std::uint8_t>& written) {
    Candidate candidate;
    candidate.indices.resize(cellCount);
    // Pixel art comes in runs: a cell of the colour before it needs no look-up.
    std::uint32_t lastColor = 0;
    std::uint8_t lastIndex = kKeep;
    for (std::size_t i = 0; i < cellCount; ++i) {
      if (written[i] == 0) {
        candidate.indices[i] = kKeep;
        continue;
      }
      const std::uint32_t color = areaCells.shown[i];
      if (color != lastColor || lastIndex == kKeep) {
        lastColor = color;
        lastIndex = static_cast<std::uint8_t>(candidate.colors.insert(color));
      }
      candidate.indices[i] = lastIndex;
    }
    return candidate;
  };
  std::vector<std::uint8_t> written(cellCount);
  std::vector<Candidate> result;
  // Every cell kept: the cells that stay are transparent, or the frame has nothing to choose.
  for (std::size_t i = 0; i < cellCount; ++i)
    written[i] = areaCells.kept[i] == 0 ? 1 : 0;
  result.push_back(candidateOf(written));
  if (!keepsColors) return result;
  // Every coloured cell written, as the frame shows it.
  for (std::size_t i = 0; i < cellCount; ++i)
    written[i] = areaCells.shown[i] != 0 ? 1 : 0;
  result.push_back(candidateOf(written));
  RunChoice choice;
  for (std::size_t start = 0; start < cellCount; start += width) {
    fewestRuns(areaCells.shown.data() + start, areaCells.kept.data() + start, width, choice,
               written.data() + start);
  }
  result.push_back(candidateOf(written));
  return result;
}

EncodedGifFrame GifFrameEncoder::encode(std::size_t index) const {
  const GifFramePlan::Area& area = m_plan->frames()[index].area;
  std::vector<Candidate> ways = candidates(index);
  const int globalBits = m_globalColors ? tableBits(m_globalColors->size(), m_transparency) : 0;
  const auto ownBits = [&](const Candidate& way) {
    return tableBits(way.colors.colors().size(), m_transparency);
  };

  // The indices of a way as a table has them, the transparent index after the colours, and the
  // code size they need: LZW codes need only cover the indices used.
  struct Indices {
    std::vector<std::uint8_t> values;
    int codeSize = 2;
  };
  const auto tableIndices = [&](const Candidate& way, bool ownTable) {
    const std::vector<std::uint32_t>& colors = way.colors.colors();
    std::array<std::uint8_t, 256> inTable{};
    for (std::size_t i = 0; i < colors.size(); ++i)
      inTable[i] = ownTable ? static_cast<std::uint8_t>(i) : m_globalIndex.find(colors[i]);
    inTable[kKeep] = static_cast<std::uint8_t>(ownTable ? colors.size() : m_globalColors->size());
    Indices indices;
    indices.values.resize(way.indices.size());
    std::uint8_t largest = 0;
    for (std::size_t i = 0; i < indices.values.size(); ++i) {
      indices.values[i] = inTable[way.indices[i]];
      largest = std::max(largest, indices.values[i]);
    }
    indices.codeSize = std::max(2, bitsFor(std::size_t{largest} + 1));
    return indices;
  };

  std::vector<Choice> choices;
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const bool ownSmaller = !m_globalColors || ownBits(ways[i]) < globalBits;
    for (const bool ownTable : {false, true}) {
      if (ownTable ? !ownSmaller : !m_globalColors) continue;
      choices.push_back(Choice{i, ownTable, GifLzw::WhenFull::Restart});
    }
  }
  // Below one dictionary's worth of pixels the dictionary never fills.
  const bool fills =
      std::uint64_t(area.width()) * std::uint64_t(area.height()) * m_scale * m_scale >=
      kDictionaryCodes;
  Choice best = choices.front();
  std::string bestCodes;
  std::size_t bestSize = 0;
  const auto tryChoice = [&](const Choice& choice) {
    const Candidate& way = ways[choice.candidate];
    const Indices indices = tableIndices(way, choice.ownTable);
    std::string codes = GifLzw::compress(indices.values.data(), area.width(), area.height(), 1,
                                         indices.codeSize, choice.whenFull);
    // A table of the frame's own is paid for in the file too.
    const std::size_t size = codes.size() + (choice.ownTable ? std::size_t{3} << ownBits(way) : 0);
    if (bestCodes.empty() || size < bestSize) {
      best = choice;
      bestSize = size;
      bestCodes = std::move(codes);
    }
  };
  if (choices.size() > 1 || fills) {
    for (const Choice& choice : choices)
      tryChoice(choice);
    // Whether a full dictionary is kept matters less than how the cells are written, so it is
    // tried only for the best way.
    if (fills) tryChoice(Choice{best.candidate, best.ownTable, GifLzw::WhenFull::Keep});
  }
  const Candidate& way = ways[best.candidate];
  const Indices indices = tableIndices(way, best.ownTable);
  if (bestCodes.empty() || m_scale > 1) {
    bestCodes = GifLzw::compress(indices.values.data(), area.width(), area.height(), m_scale,
                                 indices.codeSize, best.whenFull);
  }
  EncodedGifFrame frame;
  frame.codes = std::move(bestCodes);
  frame.codeSize = indices.codeSize;
  frame.ownTable = best.ownTable;
  if (best.ownTable) {
    frame.colors = way.colors.colors();
    frame.tableBits = ownBits(way);
  }
  frame.transparentIndex =
      static_cast<int>(best.ownTable ? way.colors.colors().size() : m_globalColors->size());
  return frame;
}

}  // namespace mosalint
