#pragma once

#include <QImage>
#include <QString>
#include <QTimer>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"
#include "core/image/frame_picture.h"

namespace mosalint {

/// Playback of the frames: the play and pause requests, the pre-render of every frame into an
/// image before playback starts (one frame per turn of the event loop, so the window shows the
/// progress in between), and the stop that releases the images. The frame timer that steps
/// through the frames belongs to the frame strip.
class PlaybackCommands {
 public:
  explicit PlaybackCommands(CommandContext& context);

  void addTo(CommandRegistry& registry);

  /// What the play/pause button asks for: start, or stop.
  void onPlaybackToggle(bool start);
  /// The play/pause button's action from the keyboard: pause while playing or pre-rendering,
  /// play with more than one frame, otherwise nothing (the button is disabled then).
  bool canTogglePlayback() const;
  void togglePlayback();
  /// "Loop Tag": on, playback started on a frame inside a tag plays only that tag's frames in
  /// its direction; off, every frame. Switched during playback, it takes effect at once: on, for
  /// the tag of the frame shown.
  void toggleLoopTag();
  /// Playback stops, a running pre-render ends at its next check, and the images are released;
  /// the frame shown stays the current frame.
  void stopPlayback();

  /// One pixel per cell with the colour the picture shows there (every visible layer); cells no
  /// layer covers stay fully transparent. Throws std::runtime_error when there is no memory for
  /// the image.
  static QImage renderFrameToImage(const FramePicture& picture);
  /// "Preparing frames... " and the progress in whole percent.
  static QString preRenderText(double progress);

  /// The timer that runs the next pre-render step; tests end it through its own event.
  QTimer& preRenderTimer() { return m_preRenderStep; }

 private:
  void startPlaybackPreCache();
  void preRenderNextFrame();
  /// The tag Loop Tag plays from the current frame: none while it is off or outside every tag.
  std::optional<FrameTag> tagToLoop() const;

  CommandContext& m_context;
  // The pre-render's frame count (taken at its start) and the next frame it draws.
  int m_preRenderCount = 0;
  int m_preRenderNext = 0;
  // A zero-interval timer fires after the posted repaints, so each step follows a drawn frame.
  QTimer m_preRenderStep;
};

}  // namespace mosalint
