/*
 * Steps playback round a tag and converts directions to and from their stored names. The step
 * functions keep no state: the caller passes back the frame and the way of the previous step.
 * playedFrames() runs on the same steps, so its list matches playback.
 */
#include "core/model/frame_tag.h"

namespace mosalint {

std::vector<int> playedFrames(const FrameTag& tag) {
  // One round of playback's steps: until the first frame comes round again.
  const TagStep first = firstTagStep(tag);
  std::vector<int> frames = {first.frame};
  // Ends when the first frame returns: ping-pong over 2..4 collects 2, 3, 4, 3 and stops at 2. A
  // tag of one frame stops at once.
  for (TagStep step = nextTagStep(tag, first.frame, first.backwards); step.frame != first.frame;
       step = nextTagStep(tag, step.frame, step.backwards)) {
    frames.push_back(step.frame);
  }
  return frames;
}

TagStep firstTagStep(const FrameTag& tag) {
  return TagStep{tag.direction == TagDirection::Reverse ? tag.to : tag.from, false};
}

TagStep nextTagStep(const FrameTag& tag, int frameIndex, bool backwards) {
  if (!tag.covers(frameIndex)) return firstTagStep(tag);
  switch (tag.direction) {
    case TagDirection::Reverse:
      return TagStep{frameIndex == tag.from ? tag.to : frameIndex - 1, false};
    case TagDirection::PingPong:
      // With one frame, the turn below would step to from - 1, outside the tag.
      if (tag.from == tag.to) return TagStep{tag.from, false};
      // At an end the way turns; the end frame is shown once.
      if (backwards && frameIndex == tag.from) backwards = false;
      if (!backwards && frameIndex == tag.to) backwards = true;
      return TagStep{backwards ? frameIndex - 1 : frameIndex + 1, backwards};
    case TagDirection::Forward:
      break;
  }
  return TagStep{frameIndex == tag.to ? tag.from : frameIndex + 1, false};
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
  // Comparing with tagDirectionName() keeps both conversions in agreement; the match is exact,
  // including case.
  for (const TagDirection direction :
       {TagDirection::Forward, TagDirection::Reverse, TagDirection::PingPong}) {
    if (tagDirectionName(direction) == name) return direction;
  }
  return std::nullopt;
}

}  // namespace mosalint
