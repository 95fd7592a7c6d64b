#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/editor/command.h"

namespace mosalint {

/// Gives frames, named by identity, one duration of their own (1 to 65535 ms), or none so that
/// they follow the frame rate again: one entry of the undo history for all of them, which marks
/// the work unsaved. Refused when no frame changes, or for a duration out of range.
class SetFrameDurations final : public CommandOfKind<Document::Part::Frames, true, true> {
 public:
  SetFrameDurations(std::vector<FrameKey> frames, std::optional<int> durationMs)
      : m_frames(std::move(frames)), m_durationMs(durationMs) {}

  bool apply(Document& document) override;
  /// Puts back the durations the frames had; false when none of them is left.
  bool undo(Document& document) override;
  bool redo(Document& document) override;
  std::optional<FrameKey> frame() const override;

 private:
  // Gives each changed frame that is left the duration durationOf gives for what it had before;
  // false when none is left.
  bool put(Document& document,
           const std::function<std::optional<int>(const std::optional<int>& before)>& durationOf);

  std::vector<FrameKey> m_frames;
  std::optional<int> m_durationMs;
  // What each frame that changed had before.
  std::vector<std::pair<FrameKey, std::optional<int>>> m_before;
};

}  // namespace mosalint
