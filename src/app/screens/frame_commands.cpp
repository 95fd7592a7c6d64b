/*
 * Turns frame and tag actions into commands on the document and refuses tag and duration edits
 * while playback is active. A tag edit copies the whole tag list, changes the copy and hands it to
 * ChangeTags through apply, which rebuilds the screen when the document reports a change. Edits
 * that need a dialog take two steps: the method opens it, and the completion later applies the
 * answer. The far end of a selected range is the one piece of state held here; its near end is the
 * document's current frame.
 */
#include "app/screens/frame_commands.h"

#include "app/dialogs/frame_duration_dialog.h"
#include "app/dialogs/rename_layer_dialog.h"
#include "app/dialogs/tag_properties_dialog.h"
#include "core/editor/change_tags.h"
#include "core/editor/frame_commands.h"
#include "core/editor/set_frame_durations.h"
#include "core/editor/setting_commands.h"

namespace mosalint {

FrameCommands::FrameCommands(CommandContext& context) : m_context(context) {}

void FrameCommands::addTo(CommandRegistry& registry) {
  // The handlers capture this, so the registry must not run them once this group has gone.
  registry.add(
      CommandId::SelectPreviousFrame, [this] { selectPreviousFrame(); },
      [this] { return canSelectPreviousFrame(); });
  registry.add(
      CommandId::SelectNextFrame, [this] { selectNextFrame(); },
      [this] { return canSelectNextFrame(); });
  registry.add(
      CommandId::SetFrameDuration, [this] { editFrameDuration(); },
      [this] { return canSetFrameDuration(); });
  registry.add(
      CommandId::NewTag, [this] { newTag(); }, [this] { return canChangeTags(); });
  registry.add(
      CommandId::RenameTag, [this] { renameTag(); }, [this] { return canChangeCurrentTag(); });
  registry.add(
      CommandId::DeleteTag, [this] { deleteTag(); }, [this] { return canChangeCurrentTag(); });
  registry.add(
      CommandId::TagProperties, [this] { editTagProperties(); },
      [this] { return canChangeCurrentTag(); });
}

void FrameCommands::selectFrameRange(int index) {
  const DocumentState& document = m_context.state.document();
  if (index < 0 || index >= document.animation().frameCount() || !canChangeTags()) return;
  // Choosing the current frame itself stores no end, which is how a range is dropped again.
  m_rangeEnd = index == document.frameIndex() ? std::nullopt : std::optional<int>(index);
  m_context.rebuild();
}

int FrameCommands::rangeEnd() const {
  // Frames may have gone since the range was chosen.
  const int count = m_context.state.document().animation().frameCount();
  // An end past the last frame is hidden, not cleared: an end of 7 with 5 frames left reads as -1,
  // but counts again if undo brings the frames back.
  return m_rangeEnd && *m_rangeEnd < count ? *m_rangeEnd : -1;
}

bool FrameCommands::canChangeTags() const {
  return !m_context.state.playback().isActive();
}

int FrameCommands::currentTag() const {
  const DocumentState& document = m_context.state.document();
  return document.animation().tagAt(document.frameIndex());
}

bool FrameCommands::canChangeCurrentTag() const {
  return canChangeTags() && currentTag() >= 0;
}

void FrameCommands::newTag() {
  if (!canChangeTags()) return;
  const DocumentState& document = m_context.state.document();
  const int current = document.frameIndex();
  // Without a range the tag covers just the current frame. A range may also run backwards, hence
  // the min and max below: current frame 5 with end 2 gives a tag from 2 to 5.
  const int end = rangeEnd() < 0 ? current : rangeEnd();
  std::vector<FrameTag> tags = document.animation().tags();
  const std::size_t count = tags.size();
  // Number and colour come from how many tags exist now: with 3 tags the new one is "Tag 4" and
  // takes colour 3 modulo the table's size, so colours repeat once the table is used up.
  tags.push_back(FrameTag{"Tag " + std::to_string(count + 1), std::min(current, end),
                          std::max(current, end), TagDirection::Forward,
                          kTagColors[count % kTagColors.size()]});
  // Must come before apply, whose rebuild reads rangeEnd() and would otherwise still show the old
  // range.
  m_rangeEnd.reset();
  apply(std::make_unique<ChangeTags>(std::move(tags)));
}

RenameLayerDialog* FrameCommands::renameTag() {
  const int index = currentTag();
  if (index < 0 || !canChangeTags()) return nullptr;
  const std::vector<FrameTag>& tags = m_context.state.document().animation().tags();
  const QString name = QString::fromStdString(tags[static_cast<std::size_t>(index)].name);
  // The completion never runs once the owner (the screen, which holds this group) has gone.
  return showRenameLayerDialog(
      m_context.theme, m_context.owner, name,
      [this, index](std::optional<QString> typed) {
        // Copied when the answer comes, not when the dialog opens, so tag changes made in between
        // are kept. No answer, or an index past the end of the list, changes nothing.
        std::vector<FrameTag> renamed = m_context.state.document().animation().tags();
        if (!typed || index >= static_cast<int>(renamed.size())) return;
        renamed[static_cast<std::size_t>(index)].name = typed->toStdString();
        apply(std::make_unique<ChangeTags>(std::move(renamed)));
      },
      QStringLiteral("Rename Tag"));
}

void FrameCommands::deleteTag() {
  const int index = currentTag();
  if (index < 0 || !canChangeTags()) return;
  std::vector<FrameTag> tags = m_context.state.document().animation().tags();
  tags.erase(tags.begin() + index);
  apply(std::make_unique<ChangeTags>(std::move(tags)));
}

TagPropertiesDialog* FrameCommands::editTagProperties() {
  const int index = currentTag();
  if (index < 0 || !canChangeTags()) return nullptr;
  const FrameTag& tag =
      m_context.state.document().animation().tags()[static_cast<std::size_t>(index)];
  // The completion never runs once the owner (the screen, which holds this group) has gone.
  return showTagPropertiesDialog(
      m_context.theme, m_context.owner, tag, [this, index](std::optional<FrameTag> chosen) {
        std::vector<FrameTag> tags = m_context.state.document().animation().tags();
        if (!chosen || index >= static_cast<int>(tags.size())) return;
        FrameTag& changed = tags[static_cast<std::size_t>(index)];
        // Copied field by field so that the tag keeps the frames it covers in the document now,
        // whatever range the dialog's copy holds.
        changed.name = chosen->name;
        changed.direction = chosen->direction;
        changed.color = chosen->color;
        apply(std::make_unique<ChangeTags>(std::move(tags)));
      });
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
  // Tested again because this runs from the dialog's completion, and playback may have begun since
  // the dialog opened.
  if (!canSetFrameDuration()) return;
  const DocumentState& document = m_context.state.document();
  const AnimationData& animation = document.animation();
  // Frames are named by id rather than position. All of them go into a single command, so one undo
  // restores every duration.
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
  // A command that returns false from apply causes no rebuild.
  if (m_context.state.document().apply(std::move(command))) m_context.rebuild();
}

void FrameCommands::onFrameSelected(int index) {
  const bool hadRange = m_rangeEnd.has_value();
  m_rangeEnd.reset();
  // selectFrame stands first so that it runs in either case; hadRange then forces a rebuild when
  // the frame stays the same but a range has just ended.
  if (m_context.state.document().selectFrame(index) || hadRange) m_context.rebuild();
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
  // With 5 frames, index 3 still has a next frame and index 4 has none.
  return document.frameIndex() < document.animation().frameCount() - 1;
}

void FrameCommands::selectPreviousFrame() {
  // Goes through onFrameSelected, so stepping to another frame also ends a selected range.
  onFrameSelected(m_context.state.document().frameIndex() - 1);
}

void FrameCommands::selectNextFrame() {
  onFrameSelected(m_context.state.document().frameIndex() + 1);
}

}  // namespace mosalint
