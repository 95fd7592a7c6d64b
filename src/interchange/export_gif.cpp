#include "interchange/export_gif.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "core/image/frame_picture.h"
#include "core/util/ordered_work.h"
#include "interchange/color_index.h"
#include "interchange/gif_block_writer.h"
#include "interchange/gif_frame_encoder.h"
#include "interchange/gif_frame_plan.h"

namespace mosalint {

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;
constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

std::size_t countColors(const std::vector<std::uint32_t>& cells) {
  std::unordered_set<std::uint32_t> colors;
  for (const std::uint32_t cell : cells) {
    if ((cell & kAlphaMask) != 0) colors.insert(cell & kRgbMask);
  }
  return colors.size();
}

}  // namespace

std::variant<GifExport, QString> GifExport::prepare(const AnimationData& document,
                                                    const AnimationExportOptions& options) {
  const std::int64_t width = std::int64_t{document.width()} * options.scale;
  const std::int64_t height = std::int64_t{document.height()} * options.scale;
  if (auto refusal = exportSizeRefusal(width, height)) return *refusal;

  std::vector<std::shared_ptr<const PixelData>> pictures = framePictures(document);
  ColorIndex everyColor(kMaxColors);
  bool global = true;
  for (int index = 0; index < document.frameCount(); ++index) {
    const std::vector<std::uint32_t>& cells = pictures[static_cast<std::size_t>(index)]->pixels();
    ColorIndex colors(kMaxColors);
    std::uint32_t previous = 0;  // transparent cells are no colour
    for (const std::uint32_t cell : cells) {
      const std::uint32_t shown = GifFramePlan::shownColor(cell);
      if (shown == 0 || shown == previous) continue;
      previous = shown;
      if (colors.insert(shown) < 0) {
        // One pass, so that a name holding "%3" is not filled in itself.
        return QStringLiteral(
                   "Too many colors for GIF: frame %1 \"%2\" has %3 colors; a GIF frame holds at "
                   "most %4.")
            .arg(QString::number(index + 1), QString::fromStdString(document.frame(index).name()),
                 QString::number(countColors(cells)), QString::number(kMaxColors));
      }
    }
    for (const std::uint32_t color : colors.colors()) {
      if (global && everyColor.insert(color) < 0) global = false;
    }
  }
  std::optional<std::vector<std::uint32_t>> globalColors;
  if (global) globalColors = everyColor.colors();
  return GifExport(document, std::move(pictures), options, std::move(globalColors));
}

GifExport::GifExport(const AnimationData& document,
                     std::vector<std::shared_ptr<const PixelData>> pictures,
                     const AnimationExportOptions& options,
                     std::optional<std::vector<std::uint32_t>> globalColors)
    : m_document(&document),
      m_pictures(std::move(pictures)),
      m_options(options),
      m_globalColors(std::move(globalColors)) {}

int GifExport::delayHundredths(int durationMs) {
  return std::max(2, (durationMs + 5) / 10);
}

bool GifExport::roundsDurations(const AnimationData& document) {
  for (int index = 0; index < document.frameCount(); ++index) {
    const int durationMs = document.frameDurationMs(index);
    if (delayHundredths(durationMs) * 10 != durationMs) return true;
  }
  return false;
}

namespace {

constexpr int kMaxThreads = 8;
// Frames in flight hold their ways of writing and their compressed data, some 10 bytes a pixel:
// about this many pixels of frames at most.
constexpr std::uint64_t kAheadPixels = std::uint64_t{1} << 25;

}  // namespace

void GifExport::write(const ChunkWriter& out) const {
  const AnimationData& document = *m_document;
  const int scale = m_options.scale;
  const int width = document.width() * scale;
  const int height = document.height() * scale;
  std::vector<int> delays;
  delays.reserve(m_pictures.size());
  for (int index = 0; index < static_cast<int>(m_pictures.size()); ++index)
    delays.push_back(delayHundredths(document.frameDurationMs(index)));
  const std::vector<std::uint32_t>& first = m_pictures.front()->pixels();
  const bool firstHasEmptyCells = std::any_of(first.begin(), first.end(), [](std::uint32_t cell) {
    return GifFramePlan::shownColor(cell) == 0;
  });
  const GifFramePlan plan(m_pictures, delays);
  // Later frames keep cells with the transparent index, and decoders set up their screen for
  // transparency only when the first frame has the index.
  const bool transparency = plan.frames().size() > 1 || firstHasEmptyCells;
  const std::vector<std::uint32_t>* globalColors = m_globalColors ? &*m_globalColors : nullptr;
  const GifFrameEncoder encoder(plan, scale, globalColors, transparency);

  GifBlockWriter file(out);
  {
    const int tableBits =
        globalColors ? GifFrameEncoder::tableBits(globalColors->size(), transparency) : 0;
    // The background is what a frame is cleared to: the transparent index.
    const int background =
        globalColors != nullptr && transparency ? static_cast<int>(globalColors->size()) : 0;
    file.screen(width, height, globalColors, tableBits, background);
  }
  // The application extension browsers read the loop count from; without it a GIF plays once.
  if (m_options.plays != 1) file.loops(m_options.plays ? *m_options.plays - 1 : 0);

  const auto writeFrame = [&](std::size_t index, const EncodedGifFrame& encoded) {
    const GifFramePlan::Frame& frame = plan.frames()[index];
    GifBlockWriter::Frame shown;
    shown.left = frame.area.left * scale;
    shown.top = frame.area.top * scale;
    shown.width = frame.area.width() * scale;
    shown.height = frame.area.height() * scale;
    shown.delay = frame.delay;
    shown.cleared = frame.cleared;
    shown.transparentIndex = transparency ? encoded.transparentIndex : -1;
    if (encoded.ownTable) {
      shown.colors = &encoded.colors;
      shown.tableBits = encoded.tableBits;
    }
    file.frame(shown, encoded.codeSize, encoded.codes);
  };

  // Frames are compressed ahead on worker threads, as many as the threads and the memory allow,
  // and written in order.
  const std::uint64_t framePixels = std::uint64_t(width) * std::uint64_t(height);
  const auto ahead = static_cast<std::size_t>(
      std::clamp<std::uint64_t>(kAheadPixels / std::max<std::uint64_t>(framePixels, 1), 1,
                                std::uint64_t(workerThreads(kMaxThreads)) * 2));
  produceAheadInOrder(
      plan.frames().size(), ahead, [&encoder](std::size_t index) { return encoder.encode(index); },
      writeFrame);
  file.finish();
}

}  // namespace mosalint
