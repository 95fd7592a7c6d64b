#pragma once

#include <optional>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"

namespace mosalint {

class FrameDurationDialog;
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

  /// The previous and the next frame, stopping at the first and the last.
  bool canSelectPreviousFrame() const;
  bool canSelectNextFrame() const;
  void selectPreviousFrame();
  void selectNextFrame();

 private:
  void apply(std::unique_ptr<Command> command);

  CommandContext& m_context;
};

}  // namespace mosalint
