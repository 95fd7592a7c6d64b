#pragma once

#include <array>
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
/// The colours new tags take in turn, and those a tag's colour is chosen from.
inline constexpr std::array<std::uint32_t, 6> kTagColors = {0xFFE53935u, 0xFF1E88E5u, 0xFF43A047u,
                                                            0xFFFB8C00u, 0xFF8E24AAu, 0xFF00ACC1u};

/// A step of playback round a tag: the frame shown next, and for ping-pong whether it is on its
/// way back (towards from).
struct TagStep {
  int frame = 0;
  bool backwards = false;
  friend bool operator==(const TagStep&, const TagStep&) = default;
};

/// Where playback round tag starts: its first frame, its last one when it plays in reverse.
TagStep firstTagStep(const FrameTag& tag);
/// The step after the one shown (frameIndex, on its way back or not): forward goes up and wraps
/// to from, reverse goes down and wraps to to, ping-pong turns at either end without showing an
/// end twice. From a frame outside the tag playback starts it again.
TagStep nextTagStep(const FrameTag& tag, int frameIndex, bool backwards);

/// "forward", "reverse" or "pingpong", as project files store the direction.
std::string_view tagDirectionName(TagDirection direction);
/// The direction a stored name gives; nothing for any other text.
std::optional<TagDirection> tagDirectionFromName(std::string_view name);

}  // namespace mosalint
