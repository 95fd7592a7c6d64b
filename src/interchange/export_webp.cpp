/*
 * Encodes a document's frames as a lossless animated WebP through libwebp's animation encoder. The
 * encoder keeps its data until the file is assembled, so prepare first weighs a memory estimate
 * against the export limit and, when refusing, suggests a scale that would fit. Then write
 * enlarges one frame at a time into a temporary picture, adds it with its start time, and hands
 * out the finished file in a single chunk. Library objects are held by owners that free them when
 * an error is thrown midway.
 */
#include "interchange/export_webp.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace mosalint {

namespace {

// Lossless effort, 0 (fastest) to 9 (smallest). Measured on 40 frames of 256 x 256 pixel art:
// levels 3 to 6 take 80 to 140 ms for files within 0.2 % of each other; 9 takes 44 s.
constexpr int kLosslessLevel = 5;

struct EncoderDeleter {
  void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

// The assembled bytes are allocated by libwebp and must go back through its own free function,
// which takes a non-const pointer.
struct AssembledDeleter {
  void operator()(const std::uint8_t* bytes) const { WebPFree(const_cast<std::uint8_t*>(bytes)); }
};

// Owns a picture's pixel memory for as long as one frame is handed to the encoder.
struct Picture {
  WebPPicture picture{};
  Picture() { WebPPictureInit(&picture); }
  ~Picture() { WebPPictureFree(&picture); }
  // A copy would share the pixel pointer and free it twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
};

[[noreturn]] void encoderFailure(const WebPAnimEncoder* encoder) {
  // The text belongs to the encoder, so it is copied into the exception before unwinding deletes
  // the encoder.
  const char* reason = WebPAnimEncoderGetError(const_cast<WebPAnimEncoder*>(encoder));
  throw std::runtime_error(std::string("WebP encoding failed: ") +
                           (reason && *reason ? reason : "unknown error"));
}

[[noreturn]] void outOfMemory() {
  throw std::runtime_error("WebP encoding failed: out of memory");
}

}  // namespace

// Only the first term grows with scale, by its square. For 10 frames of 100 x 50 cells at scale 2,
// a picture takes 200 * 100 * 4 = 80,000 bytes and the cells of all frames 200,000, counted twice.
std::int64_t WebpExport::memoryEstimate(const AnimationData& document, int scale) {
  const std::int64_t pictureBytes =
      std::int64_t{document.width()} * scale * document.height() * scale * 4;
  const std::int64_t cellBytes =
      std::int64_t{document.width()} * document.height() * 4 * document.frameCount();
  return kEncoderPictures * pictureBytes + 2 * cellBytes;
}

std::variant<WebpExport, QString> WebpExport::prepare(const AnimationData& document,
                                                      const AnimationExportOptions& options) {
  const int scale = options.scale;
  const std::int64_t width = std::int64_t{document.width()} * scale;
  const std::int64_t height = std::int64_t{document.height()} * scale;
  if (auto refusal = exportSizeRefusal(width, height)) return *refusal;
  if (width > kMaxWebpSide || height > kMaxWebpSide) {
    return QStringLiteral(
               "Output too large for WebP: %1\u00D7%2 pixels. A WebP picture has at most %3 "
               "pixels on a side.")
        .arg(width)
        .arg(height)
        .arg(kMaxWebpSide);
  }
  const std::int64_t needed = memoryEstimate(document, scale);
  if (needed > kMaxExportMemory) {
    // The estimate shrinks with the scale, so the first fit on the way down is the largest.
    // Reaching 0 means that even scale 1 is over the limit, and the advice is then GIF alone.
    int fitting = scale - 1;
    while (fitting >= 1 && memoryEstimate(document, fitting) > kMaxExportMemory)
      --fitting;
    const QString frames = document.frameCount() == 1
                               ? QStringLiteral("1 frame")
                               : QStringLiteral("%1 frames").arg(document.frameCount());
    const QString advice =
        fitting >= 1 ? QStringLiteral(
                           "Export at a scale of %1 or less, or as a GIF, which is written piece "
                           "by piece.")
                           .arg(fitting)
                     : QStringLiteral("Export it as a GIF, which is written piece by piece.");
    return QStringLiteral(
               "Too large for WebP: encoding %1 of %2\u00D7%3 pixels needs about %4 GB of memory, "
               "more than the %5 GB an export may use. %6")
        .arg(frames)
        .arg(width)
        .arg(height)
        .arg(QString::number(static_cast<double>(needed) / 1e9, 'f', 1),
             QString::number(kMaxExportMemory / 1'000'000'000), advice);
  }
  return WebpExport(document, options);
}

void WebpExport::write(const ChunkWriter& out) const {
  const AnimationData& document = *m_document;
  const int scale = m_options.scale;
  const int width = document.width() * scale;
  const int height = document.height() * scale;

  WebPAnimEncoderOptions encoderOptions;
  WebPConfig config;
  // These calls fill the whole structs, so the individual settings below have to come after them.
  if (!WebPAnimEncoderOptionsInit(&encoderOptions) || !WebPConfigInit(&config) ||
      !WebPConfigLosslessPreset(&config, kLosslessLevel)) {
    throw std::runtime_error(
        "WebP encoding failed: the encoder library does not match its headers");
  }
  encoderOptions.anim_params.loop_count = m_options.plays.value_or(0);  // 0 loops forever
  encoderOptions.anim_params.bgcolor = 0;                               // transparent
  // Keeps the encoder from choosing lossy compression for some frames.
  encoderOptions.allow_mixed = 0;
  config.exact = 1;  // transparent pixels stay (0, 0, 0, 0)
  config.thread_level = 1;

  const std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder(
      WebPAnimEncoderNew(width, height, &encoderOptions));
  if (!encoder) outOfMemory();

  int timestamp = 0;
  const int cellsWide = document.width();
  for (std::size_t index = 0; index < m_pictures.size(); ++index) {
    const std::shared_ptr<const PixelData>& frame = m_pictures[index];
    Picture picture;
    picture.picture.use_argb = 1;
    picture.picture.width = width;
    picture.picture.height = height;
    // The allocation reads use_argb, width and height, so they must be set first.
    if (!WebPPictureAlloc(&picture.picture)) outOfMemory();
    const std::uint32_t* cells = frame->pixels().data();
    for (int row = 0; row < document.height(); ++row, cells += cellsWide) {
      std::uint32_t* line = picture.picture.argb +
                            static_cast<std::size_t>(row) * scale * picture.picture.argb_stride;
      std::uint32_t* pixel = line;
      for (int x = 0; x < cellsWide; ++x)
        pixel = std::fill_n(pixel, scale, exportedColor(cells[x]));
      // The first line of each cell row is expanded cell by cell, then copied to the scale - 1
      // lines below it.
      for (int repeat = 1; repeat < scale; ++repeat) {
        std::copy_n(line, width,
                    line + static_cast<std::size_t>(repeat) * picture.picture.argb_stride);
      }
    }
    if (!WebPAnimEncoderAdd(encoder.get(), &picture.picture, timestamp, &config)) {
      encoderFailure(encoder.get());
    }
    // Each frame is added with its start time, and the next time stamp ends it: durations of 100,
    // 50 and 200 ms give starts 0, 100 and 150, and an end of 350.
    timestamp += document.frameDurationMs(static_cast<int>(index));
  }
  // The end time gives the last frame its duration.
  WebPData data;
  WebPDataInit(&data);
  // A null frame tells the encoder that no more follow, which must happen before assembling.
  if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr) ||
      !WebPAnimEncoderAssemble(encoder.get(), &data)) {
    encoderFailure(encoder.get());
  }
  // Takes ownership before out is called, so the bytes are freed even if out throws.
  const std::unique_ptr<const std::uint8_t, AssembledDeleter> file(data.bytes);
  out(std::string_view(reinterpret_cast<const char*>(data.bytes), data.size));
}

}  // namespace mosalint
