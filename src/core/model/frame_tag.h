#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

/// "forward", "reverse" or "pingpong", as project files store the direction.
std::string_view tagDirectionName(TagDirection direction);
/// The direction a stored name gives; nothing for any other text.
std::optional<TagDirection> tagDirectionFromName(std::string_view name);

}  // namespace mosalint
