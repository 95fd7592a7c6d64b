#pragma once

#include <QString>
#include <cstdint>
#include <string_view>
#include <variant>

#include "core/model/animation_data.h"
#include "interchange/animation_export.h"

struct WebPData;

namespace mosalint {

/// The bytes of an encoded WebP file.
class WebpBytes {
 public:
  explicit WebpBytes(WebPData data);
  ~WebpBytes();
  WebpBytes(WebpBytes&& other) noexcept;
  WebpBytes& operator=(WebpBytes&&) = delete;
  WebpBytes(const WebpBytes&) = delete;
  WebpBytes& operator=(const WebpBytes&) = delete;

  std::string_view bytes() const { return {reinterpret_cast<const char*>(m_data), m_size}; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
};

/// Largest side of a WebP picture.
inline constexpr int kMaxWebpSide = 16383;

/// The document as a lossless animated WebP with full alpha: every frame at the playback
/// interval (the rate clamped to 1..30), cells of alpha 0 as (0, 0, 0, 0), looping forever unless
/// options.plays says otherwise. Consecutive frames that are alike are kept as one frame shown
/// for their time together. Or the message refusing it (too large) or saying why the encoder
/// failed.
std::variant<WebpBytes, QString> exportToAnimatedWebp(const AnimationData& document,
                                                      const AnimationExportOptions& options);

}  // namespace mosalint
