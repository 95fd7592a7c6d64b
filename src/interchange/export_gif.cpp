#include "interchange/export_gif.h"

#include "core/image/frame_picture.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

namespace mosalint {

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;
constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

// Up to 255 colours with their indices, in order of first appearance: an open-addressed table
// small enough to stay in the first cache level while every cell of a frame is looked up.
class ColorIndex {
 public:
  ColorIndex() { m_keys.fill(kEmpty); }

  // The colour's index, added when new; -1 when it is new and the table is full.
  int insert(std::uint32_t rgb) {
    std::size_t slot = slotOf(rgb);
    while (m_keys[slot] != kEmpty) {
      if (m_keys[slot] == rgb) return m_indices[slot];
      slot = (slot + 1) % kSlots;
    }
    if (m_colors.size() >= GifExport::kMaxColors) return -1;
    m_keys[slot] = rgb;
    m_indices[slot] = static_cast<std::uint8_t>(m_colors.size());
    m_colors.push_back(rgb);
    return m_indices[slot];
  }

  // The index of a colour that was inserted.
  std::uint8_t find(std::uint32_t rgb) const {
    std::size_t slot = slotOf(rgb);
    while (m_keys[slot] != rgb)
      slot = (slot + 1) % kSlots;
    return m_indices[slot];
  }

  const std::vector<std::uint32_t>& colors() const { return m_colors; }

 private:
  static constexpr std::size_t kSlots = 1024;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no 0xRRGGBB value has a top byte

  static std::size_t slotOf(std::uint32_t rgb) { return (rgb * 2654435761u) >> 22; }

  std::array<std::uint32_t, kSlots> m_keys;
  std::array<std::uint8_t, kSlots> m_indices{};
  std::vector<std::uint32_t> m_colors;
};

std::size_t countColors(const std::vector<std::uint32_t>& cells) {
  std::unordered_set<std::uint32_t> colors;
  for (const std::uint32_t cell : cells) {
    if ((cell & kAlphaMask) != 0) colors.insert(cell & kRgbMask);
  }
  return colors.size();
}

// Gathers giflib's many small writes into pieces of about 64 KiB for out, and keeps what out
// threw so that it can be rethrown once giflib has returned.
struct GifSink {
  const ChunkWriter* out;
  std::string buffer;
  std::exception_ptr error;

  static int write(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* sink = static_cast<GifSink*>(gif->UserData);
    if (sink->error) return 0;
    try {
      sink->buffer.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
      if (sink->buffer.size() >= (std::size_t{1} << 16)) sink->flush();
      return length;
    } catch (...) {
      sink->error = std::current_exception();
      return 0;
    }
  }

  void flush() {
    (*out)(buffer);
    buffer.clear();
  }
};

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

}  // namespace

std::variant<GifExport, QString> GifExport::prepare(const AnimationData& document,
                                                    const AnimationExportOptions& options) {
  const std::int64_t width = std::int64_t{document.width()} * options.scale;
  const std::int64_t height = std::int64_t{document.height()} * options.scale;
  if (auto refusal = exportSizeRefusal(width, height)) return *refusal;

  std::vector<std::shared_ptr<const PixelData>> pictures = framePictures(document);
  std::vector<Palette> palettes;
  ColorIndex everyColor;
  bool global = true;
  bool anyTransparent = false;
  for (int index = 0; index < document.frameCount(); ++index) {
    const std::vector<std::uint32_t>& cells = pictures[static_cast<std::size_t>(index)]->pixels();
    ColorIndex colors;
    Palette palette;
    std::uint32_t previous = kAlphaMask;  // no colour: an opaque cell's key has no alpha
    for (const std::uint32_t cell : cells) {
      if ((cell & kAlphaMask) == 0) {
        palette.transparent = true;
        continue;
      }
      const std::uint32_t rgb = cell & kRgbMask;
      if (rgb == previous) continue;
      previous = rgb;
      if (colors.insert(rgb) < 0) {
        // One pass, so that a name holding "%3" is not filled in itself.
        return QStringLiteral(
                   "Too many colors for GIF: frame %1 \"%2\" has %3 colors; a GIF frame holds at "
                   "most %4.")
            .arg(QString::number(index + 1), QString::fromStdString(document.frame(index).name()),
                 QString::number(countColors(cells)), QString::number(kMaxColors));
      }
    }
    palette.colors = colors.colors();
    for (const std::uint32_t rgb : palette.colors) {
      if (global && everyColor.insert(rgb) < 0) global = false;
    }
    anyTransparent = anyTransparent || palette.transparent;
    palettes.push_back(std::move(palette));
  }
  if (global) palettes = {Palette{everyColor.colors(), anyTransparent}};
  return GifExport(document, std::move(pictures), options, global, std::move(palettes));
}

GifExport::GifExport(const AnimationData& document,
                     std::vector<std::shared_ptr<const PixelData>> pictures,
                     const AnimationExportOptions& options,
                     bool global, std::vector<Palette> palettes)
    : m_document(&document),
      m_pictures(std::move(pictures)),
      m_options(options),
      m_global(global),
      m_palettes(std::move(palettes)) {}

int GifExport::delayHundredths(int intervalMs) {
  return std::max(2, (intervalMs + 5) / 10);
}

namespace {

ColorMap makeColorMap(const std::vector<std::uint32_t>& colors, bool transparent) {
  const std::size_t used = colors.size() + (transparent ? 1 : 0);
  int size = 2;  // GIF tables hold a power of two entries; the rest stay black
  while (static_cast<std::size_t>(size) < used)
    size *= 2;
  std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < colors.size(); ++i) {
    entries[i] =
        GifColorType{static_cast<GifByteType>(colors[i] >> 16),
                     static_cast<GifByteType>(colors[i] >> 8), static_cast<GifByteType>(colors[i])};
  }
  ColorMap map(GifMakeMapObject(size, entries.data()));
  if (!map) throw std::bad_alloc();
  return map;
}

// Runs the steps of an encoding and turns giflib's failures into exceptions, rethrowing what
// the sink caught first.
class GifEncoder {
 public:
  explicit GifEncoder(GifSink& sink) : m_sink(sink) {
    int error = 0;
    m_gif = EGifOpen(&sink, &GifSink::write, &error);
    if (m_gif == nullptr) fail(error);
  }
  ~GifEncoder() {
    if (m_gif != nullptr) {
      int ignored = 0;
      EGifCloseFile(m_gif, &ignored);
    }
  }
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  GifFileType* get() const { return m_gif; }

  void check(int status) {
    if (status == GIF_ERROR) fail(m_gif->Error);
  }

  void close() {
    int error = 0;
    GifFileType* gif = std::exchange(m_gif, nullptr);
    if (EGifCloseFile(gif, &error) == GIF_ERROR) fail(error);
  }

 private:
  [[noreturn]] void fail(int error) {
    if (m_sink.error) std::rethrow_exception(m_sink.error);
    throw std::runtime_error(std::string("GIF encoding failed: ") + GifErrorString(error));
  }

  GifSink& m_sink;
  GifFileType* m_gif = nullptr;
};

}  // namespace

void GifExport::write(const ChunkWriter& out) const {
  const AnimationData& document = *m_document;
  const int scale = m_options.scale;
  const int cellsWide = document.width();
  const int width = cellsWide * scale;
  const int height = document.height() * scale;
  const int delay = delayHundredths(AnimationData::frameIntervalMs(document.frameRate()));

  GifSink sink{&out, {}, {}};
  GifEncoder encoder(sink);
  GifFileType* gif = encoder.get();
  EGifSetGifVersion(gif, true);
  {
    const Palette& first = m_palettes.front();
    const ColorMap global = m_global ? makeColorMap(first.colors, first.transparent) : nullptr;
    const int background =
        m_global && first.transparent ? static_cast<int>(first.colors.size()) : 0;
    encoder.check(EGifPutScreenDesc(gif, width, height, 8, background, global.get()));
  }
  // The application extension browsers read the loop count from; without it a GIF plays once.
  if (m_options.plays != 1) {
    const int loops = m_options.plays ? *m_options.plays - 1 : 0;  // 0 loops forever
    const GifByteType count[3] = {1, static_cast<GifByteType>(loops & 0xFF),
                                  static_cast<GifByteType>(loops >> 8)};
    encoder.check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    encoder.check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"));
    encoder.check(EGifPutExtensionBlock(gif, 3, count));
    encoder.check(EGifPutExtensionTrailer(gif));
  }

  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int index = 0; index < document.frameCount(); ++index) {
    const Palette& palette = m_global ? m_palettes.front() : m_palettes[index];
    ColorIndex colors;
    for (const std::uint32_t rgb : palette.colors)
      colors.insert(rgb);
    const auto transparentIndex = static_cast<GifPixelType>(palette.colors.size());

    // Each frame covers the whole picture and is cleared after it is shown, so the cells it
    // leaves transparent never show the frame before through them.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = palette.transparent ? transparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t extensionSize = EGifGCBToExtension(&control, extension);
    encoder.check(
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionSize), extension));
    const ColorMap local = m_global ? nullptr : makeColorMap(palette.colors, palette.transparent);
    encoder.check(EGifPutImageDesc(gif, 0, 0, width, height, false, local.get()));

    const std::uint32_t* cells = m_pictures[static_cast<std::size_t>(index)]->pixels().data();
    for (int row = 0; row < document.height(); ++row, cells += cellsWide) {
      std::uint32_t previous = kAlphaMask;
      GifPixelType previousIndex = 0;
      GifPixelType* pixel = line.data();
      for (int x = 0; x < cellsWide; ++x) {
        const std::uint32_t cell = cells[x];
        GifPixelType value = transparentIndex;
        if ((cell & kAlphaMask) != 0) {
          const std::uint32_t rgb = cell & kRgbMask;
          if (rgb != previous) {
            previous = rgb;
            previousIndex = colors.find(rgb);
          }
          value = previousIndex;
        }
        pixel = std::fill_n(pixel, scale, value);
      }
      // giflib masks the line in place; the indices already fit, so it can be written again.
      for (int repeat = 0; repeat < scale; ++repeat)
        encoder.check(EGifPutLine(gif, line.data(), width));
    }
  }
  encoder.close();
  sink.flush();
}

}  // namespace mosalint
