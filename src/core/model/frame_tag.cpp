#include "core/model/frame_tag.h"

namespace mosalint {

std::vector<int> playedFrames(const FrameTag& tag) {
  std::vector<int> frames;
  if (tag.direction == TagDirection::Reverse) {
    for (int frame = tag.to; frame >= tag.from; --frame)
      frames.push_back(frame);
    return frames;
  }
  for (int frame = tag.from; frame <= tag.to; ++frame)
    frames.push_back(frame);
  if (tag.direction == TagDirection::PingPong) {
    for (int frame = tag.to - 1; frame > tag.from; --frame)
      frames.push_back(frame);
  }
  return frames;
}

std::string_view tagDirectionName(TagDirection direction) {
  switch (direction) {
    case TagDirection::Reverse:
      return "reverse";
    case TagDirection::PingPong:
      return "pingpong";
    case TagDirection::Forward:
      break;
  }
  return "forward";
}

std::optional<TagDirection> tagDirectionFromName(std::string_view name) {
  for (const TagDirection direction :
       {TagDirection::Forward, TagDirection::Reverse, TagDirection::PingPong}) {
    if (tagDirectionName(direction) == name) return direction;
  }
  return std::nullopt;
}

}  // namespace mosalint
