#pragma once

#include <optional>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"

namespace mosalint {

class FrameDurationDialog;
class RenameLayerDialog;
class TagPropertiesDialog;
struct FrameDurationChoice;

/// Commands on the document's frames: which one is edited, changes to the frame list (each shows
/// the frame its command names), and the playback rate.
class FrameCommands {
 public:
  explicit FrameCommands(CommandContext& context);

  void addTo(CommandRegistry& registry);

  /// Makes a frame current; an index that names no frame changes nothing.
  void onFrameSelected(int index);

  /// Appends a blank frame and selects it; nothing at 40 frames.
  void addFrame();
  /// Inserts a copy after the frame and selects the copy; nothing at 40 frames.
  void duplicateFrame(int index);
  /// Removes the frame (asked and confirmed before) and selects the frame now at its place, or
  /// the new last one; nothing for the only frame.
  void deleteFrame(int index);
  /// The playback rate; a setting of playback, so the document is not marked unsaved.
  void setFrameRate(int frameRate);
  /// Opens "Frame Duration" for the current frame; what it answers sets the current frame's or
  /// every frame's duration as one history entry. Nothing during playback.
  FrameDurationDialog* editFrameDuration();
  void setFrameDuration(const FrameDurationChoice& choice);
  bool canSetFrameDuration() const;

  /// Selects the frames from the current one to index (a Shift+click on its tile), which "New
  /// Tag" covers; selecting one frame ends the range.
  void selectFrameRange(int index);
  /// The other end of the selected range, or -1 for none.
  int rangeEnd() const;
  /// A tag "Tag <n>" over the selected range (or the current frame), as one history entry.
  void newTag();
  /// The tag shown on the current frame (the last one covering it), or -1.
  int currentTag() const;
  RenameLayerDialog* renameTag();
  void deleteTag();
  /// "Tag Properties" of the current frame's tag: its name, direction and colour, changed as one
  /// history entry.
  TagPropertiesDialog* editTagProperties();
  /// Tags change while nothing plays; rename and delete need a tag on the current frame.
  bool canChangeTags() const;
  bool canChangeCurrentTag() const;

  /// The previous and the next frame, stopping at the first and the last.
  bool canSelectPreviousFrame() const;
  bool canSelectNextFrame() const;
  void selectPreviousFrame();
  void selectNextFrame();

 private:
  void apply(std::unique_ptr<Command> command);

  CommandContext& m_context;
  std::optional<int> m_rangeEnd;
};

}  // namespace mosalint
