#include "interchange/export_webp.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace mosalint {

namespace {

// Lossless effort, 0 (fastest) to 9 (smallest). Measured on 40 frames of 256 x 256 pixel art:
// levels 3 to 6 take 80 to 140 ms for files within 0.2 % of each other; 9 takes 44 s.
constexpr int kLosslessLevel = 5;

struct EncoderDeleter {
  void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

// Owns a picture's pixel memory for as long as one frame is handed to the encoder.
struct Picture {
  WebPPicture picture{};
  Picture() { WebPPictureInit(&picture); }
  ~Picture() { WebPPictureFree(&picture); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
};

QString encoderFailure(const WebPAnimEncoder* encoder) {
  const char* reason = WebPAnimEncoderGetError(const_cast<WebPAnimEncoder*>(encoder));
  return QStringLiteral("WebP encoding failed: %1")
      .arg(reason && *reason ? QString::fromUtf8(reason) : QStringLiteral("unknown error"));
}

}  // namespace

WebpBytes::WebpBytes(WebPData data) : m_data(data.bytes), m_size(data.size) {}

WebpBytes::~WebpBytes() {
  WebPFree(const_cast<std::uint8_t*>(m_data));
}

WebpBytes::WebpBytes(WebpBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

std::variant<WebpBytes, QString> exportToAnimatedWebp(const AnimationData& document,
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

  WebPAnimEncoderOptions encoderOptions;
  WebPConfig config;
  if (!WebPAnimEncoderOptionsInit(&encoderOptions) || !WebPConfigInit(&config) ||
      !WebPConfigLosslessPreset(&config, kLosslessLevel)) {
    return QStringLiteral("WebP encoding failed: the encoder library does not match its headers");
  }
  encoderOptions.anim_params.loop_count = options.plays.value_or(0);  // 0 loops forever
  encoderOptions.anim_params.bgcolor = 0;                             // transparent
  encoderOptions.allow_mixed = 0;
  config.exact = 1;  // transparent pixels stay (0, 0, 0, 0)
  config.thread_level = 1;

  const std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder(
      WebPAnimEncoderNew(static_cast<int>(width), static_cast<int>(height), &encoderOptions));
  if (!encoder) return QStringLiteral("WebP encoding failed: out of memory");

  const int interval = AnimationData::frameIntervalMs(document.frameRate());
  int timestamp = 0;
  const int cellsWide = document.width();
  for (const AnimationFrame& frame : document.frames()) {
    Picture picture;
    picture.picture.use_argb = 1;
    picture.picture.width = static_cast<int>(width);
    picture.picture.height = static_cast<int>(height);
    if (!WebPPictureAlloc(&picture.picture)) {
      return QStringLiteral("WebP encoding failed: out of memory");
    }
    const std::uint32_t* cells = frame.pixelData().pixels().data();
    for (int row = 0; row < document.height(); ++row, cells += cellsWide) {
      std::uint32_t* line = picture.picture.argb +
                            static_cast<std::size_t>(row) * scale * picture.picture.argb_stride;
      std::uint32_t* pixel = line;
      for (int x = 0; x < cellsWide; ++x)
        pixel = std::fill_n(pixel, scale, exportedColor(cells[x]));
      for (int repeat = 1; repeat < scale; ++repeat) {
        std::copy_n(line, width,
                    line + static_cast<std::size_t>(repeat) * picture.picture.argb_stride);
      }
    }
    if (!WebPAnimEncoderAdd(encoder.get(), &picture.picture, timestamp, &config)) {
      return encoderFailure(encoder.get());
    }
    timestamp += interval;
  }
  // The end time gives the last frame its duration.
  WebPData data;
  WebPDataInit(&data);
  if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr) ||
      !WebPAnimEncoderAssemble(encoder.get(), &data)) {
    return encoderFailure(encoder.get());
  }
  return WebpBytes(data);
}

}  // namespace mosalint
