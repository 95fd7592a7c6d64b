#pragma once

#include <vector>

#include "core/editor/command.h"

namespace mosalint {

/// Replaces the document's tags (a new one, a rename, a removal): one entry of the undo history
/// that marks the work unsaved. The history keeps each tag's ends by frame identity, so undo and
/// redo put the tags where their frames are then; an entry whose frames are gone is dropped.
/// Refused when the tags would not change or one is not within the frames.
class ChangeTags final : public CommandOfKind<Document::Part::Frames, true, true> {
 public:
  explicit ChangeTags(std::vector<FrameTag> tags) : m_tags(std::move(tags)) {}

  bool apply(Document& document) override;
  bool undo(Document& document) override { return put(document, m_before); }
  bool redo(Document& document) override { return put(document, m_after); }

 private:
  // A tag with the identities of the frames at its ends.
  struct KeptTag {
    FrameTag tag;
    FrameKey from;
    FrameKey to;
  };
  static std::vector<KeptTag> keep(const AnimationData& animation,
                                   const std::vector<FrameTag>& tags);
  static bool put(Document& document, const std::vector<KeptTag>& tags);

  std::vector<FrameTag> m_tags;
  std::vector<KeptTag> m_before;
  std::vector<KeptTag> m_after;
};

}  // namespace mosalint
