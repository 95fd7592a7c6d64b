#include "app/screens/frame_commands.h"

#include "app/dialogs/frame_duration_dialog.h"
#include "core/editor/frame_commands.h"
#include "core/editor/set_frame_durations.h"
#include "core/editor/setting_commands.h"

namespace mosalint {

FrameCommands::FrameCommands(CommandContext& context) : m_context(context) {}

void FrameCommands::addTo(CommandRegistry& registry) {
  registry.add(
      CommandId::SelectPreviousFrame, [this] { selectPreviousFrame(); },
      [this] { return canSelectPreviousFrame(); });
  registry.add(
      CommandId::SelectNextFrame, [this] { selectNextFrame(); },
      [this] { return canSelectNextFrame(); });
  registry.add(
      CommandId::SetFrameDuration, [this] { editFrameDuration(); },
      [this] { return canSetFrameDuration(); });
}

bool FrameCommands::canSetFrameDuration() const {
  return !m_context.state.playback().isActive();
}

FrameDurationDialog* FrameCommands::editFrameDuration() {
  if (!canSetFrameDuration()) return nullptr;
  const DocumentState& document = m_context.state.document();
  const std::optional<int> durationMs =
      document.animation().frame(document.frameIndex()).durationMs();
  // The completion never runs once the owner (the screen, which holds this group) has gone.
  return showFrameDurationDialog(m_context.theme, m_context.owner, durationMs,
                                 [this](std::optional<FrameDurationChoice> choice) {
                                   if (choice) setFrameDuration(*choice);
                                 });
}

void FrameCommands::setFrameDuration(const FrameDurationChoice& choice) {
  if (!canSetFrameDuration()) return;
  const DocumentState& document = m_context.state.document();
  const AnimationData& animation = document.animation();
  std::vector<FrameKey> frames;
  if (choice.allFrames) {
    for (const AnimationFrame& frame : animation.frames())
      frames.push_back(frame.id());
  } else {
    frames.push_back(animation.frame(document.frameIndex()).id());
  }
  apply(std::make_unique<SetFrameDurations>(std::move(frames), choice.durationMs));
}

void FrameCommands::apply(std::unique_ptr<Command> command) {
  if (m_context.state.document().apply(std::move(command))) m_context.rebuild();
}

void FrameCommands::onFrameSelected(int index) {
  if (m_context.state.document().selectFrame(index)) m_context.rebuild();
}

void FrameCommands::addFrame() {
  apply(std::make_unique<AddFrame>());
}

void FrameCommands::duplicateFrame(int index) {
  apply(std::make_unique<DuplicateFrame>(index));
}

void FrameCommands::deleteFrame(int index) {
  apply(std::make_unique<DeleteFrame>(index));
}

void FrameCommands::setFrameRate(int frameRate) {
  apply(std::make_unique<SetFrameRate>(frameRate));
}

bool FrameCommands::canSelectPreviousFrame() const {
  return m_context.state.document().frameIndex() > 0;
}

bool FrameCommands::canSelectNextFrame() const {
  const DocumentState& document = m_context.state.document();
  return document.frameIndex() < document.animation().frameCount() - 1;
}

void FrameCommands::selectPreviousFrame() {
  onFrameSelected(m_context.state.document().frameIndex() - 1);
}

void FrameCommands::selectNextFrame() {
  onFrameSelected(m_context.state.document().frameIndex() + 1);
}

}  // namespace mosalint
