#include "core/model/frame_tag.h"

namespace mosalint {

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
