/*
 * Swaps the animation's whole tag list and keeps the old and the new one with the ids of the
 * frames at each tag's ends, which undo and redo turn back into indexes.
 */
#include "core/editor/change_tags.h"

namespace mosalint {

bool ChangeTags::apply(Document& document) {
  AnimationData& animation = document.mutableAnimation();
  if (animation.tags() == m_tags) return false;
  const std::vector<FrameTag> before = animation.tags();
  if (!animation.setTags(m_tags)) return false;
  // Runs after setTags has accepted the list, so the new tags' ends are known to be frames of the
  // animation when keep reads their ids.
  m_before = keep(animation, before);
  m_after = keep(animation, m_tags);
  return true;
}

std::vector<ChangeTags::KeptTag> ChangeTags::keep(const AnimationData& animation,
                                                  const std::vector<FrameTag>& tags) {
  std::vector<KeptTag> kept;
  kept.reserve(tags.size());
  for (const FrameTag& tag : tags)
    kept.push_back(KeptTag{tag, animation.frame(tag.from).id(), animation.frame(tag.to).id()});
  return kept;
}

bool ChangeTags::put(Document& document, const std::vector<KeptTag>& kept) {
  AnimationData& animation = document.mutableAnimation();
  std::vector<FrameTag> tags;
  tags.reserve(kept.size());
  for (const KeptTag& entry : kept) {
    FrameTag tag = entry.tag;
    tag.from = animation.indexOfFrame(entry.from);
    tag.to = animation.indexOfFrame(entry.to);
    // One missing end frame refuses the whole list before setTags runs, leaving the tags as they
    // were.
    if (tag.from < 0 || tag.to < 0) return false;
    tags.push_back(std::move(tag));
  }
  return animation.setTags(std::move(tags));
}

}  // namespace mosalint
