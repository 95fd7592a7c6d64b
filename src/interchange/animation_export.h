#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/model/animation_data.h"

namespace mosalint {

/// What every export of the whole animation shares: enlargement and, for animated formats, how
/// often the animation plays.
struct AnimationExportOptions {
  static constexpr int kMaxScale = 64;
  static constexpr int kMaxPlays = 65535;

  /// Each cell becomes scale x scale pixels of its colour, 1 to kMaxScale.
  int scale = 1;
  /// How many times the animation plays in all, 1 to kMaxPlays; nothing repeats it forever.
  std::optional<int> plays;
};

/// The document's frames that one play of tag shows, in the order it shows them (playedFrames),
/// as a document of their own for an export: each frame with its name, duration and cels (shared,
/// not copied), the layers and frame rate as they are, and one tag of the same name covering all
/// its frames, forward, since they already stand in playing order. The tag must be within the
/// document's frames.
AnimationData tagExcerpt(const AnimationData& document, const FrameTag& tag);

/// Largest side and area of an exported picture, checked before any pixel memory is taken.
inline constexpr std::int64_t kMaxExportSide = 16384;
inline constexpr std::int64_t kMaxExportPixels = 256'000'000;

/// Most memory an export may take beyond the document, estimated before any pixel memory is
/// taken: an export that would need more is refused. The GIF and sprite-sheet exports are written
/// piece by piece, and a PNG is one frame, so they stay far below it at any size they accept.
inline constexpr std::int64_t kMaxExportMemory = 2'000'000'000;

/// Nothing when a width x height picture may be exported, else the message that refuses it.
std::optional<QString> exportSizeRefusal(std::int64_t width, std::int64_t height);

/// A cell as an exported pixel: straight ARGB, and every cell of alpha 0 fully transparent.
constexpr std::uint32_t exportedColor(std::uint32_t cell) {
  return (cell >> 24) == 0 ? 0u : cell;
}

}  // namespace mosalint
