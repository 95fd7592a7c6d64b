#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mosalint {

/// The order playback goes through a tag's frames.
enum class TagDirection { Forward, Reverse, PingPong };

/// A named range of frames, both ends included (0-based, from <= to), with the colour its band is
/// drawn in (opaque ARGB) and the direction it plays in.
struct FrameTag {
  std::string name;
  int from = 0;
  int to = 0;
  TagDirection direction = TagDirection::Forward;
  std::uint32_t color = 0xFF000000u;

  bool covers(int frameIndex) const { return from <= frameIndex && frameIndex <= to; }
  friend bool operator==(const FrameTag&, const FrameTag&) = default;
};

/// The frames one play of the tag shows, in order: from to `to` forward, from `to` back to from
/// in reverse, and ping-pong forward and then back without showing either end twice (frames 2 to
/// 4 as 2, 3, 4, 3), so that playing the list again and again plays the tag.
std::vector<int> playedFrames(const FrameTag& tag);

/// "forward", "reverse" or "pingpong", as project files store the direction.
std::string_view tagDirectionName(TagDirection direction);
/// The direction a stored name gives; nothing for any other text.
std::optional<TagDirection> tagDirectionFromName(std::string_view name);

}  // namespace mosalint
