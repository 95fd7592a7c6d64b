#pragma once

#include <string>
#include <vector>

#include "core/model/animation_frame.h"

namespace mosalint {

/// The document: a canvas size, a frame rate and an ordered, never empty list of frames whose
/// grids all have the canvas size.
class AnimationData {
 public:
  static constexpr int kMaxFrames = 40;
  static constexpr int kDefaultFrameRate = 8;
  static constexpr const char* kFrameNamePrefix = "Frame ";
  static constexpr const char* kCopySuffix = " (copy)";
  static constexpr const char* kFirstFrameName = "Frame 1";
  /// The frame rates playback uses; a stored rate outside them is clamped when played.
  static constexpr int kMinPlaybackRate = 1;
  static constexpr int kMaxPlaybackRate = 30;

  /// How long playback shows each frame: 1000 / the rate clamped to 1..30, in whole
  /// milliseconds.
  static int frameIntervalMs(int frameRate);

  /// A document with the given frames; one blank "Frame 1" is added when frames is empty.
  AnimationData(int width, int height, int frameRate, std::vector<AnimationFrame> frames);

  /// One blank frame "Frame 1", frame rate 8.
  static AnimationData empty(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }
  int frameRate() const { return m_frameRate; }
  void setFrameRate(int frameRate) { m_frameRate = frameRate; }

  int frameCount() const { return static_cast<int>(m_frames.size()); }
  const std::vector<AnimationFrame>& frames() const { return m_frames; }
  AnimationFrame& frame(int index) { return m_frames.at(static_cast<std::size_t>(index)); }
  const AnimationFrame& frame(int index) const {
    return m_frames.at(static_cast<std::size_t>(index));
  }

  /// Index of the frame whose grid has this id, or -1.
  int indexOfGrid(std::uint64_t gridId) const;

  /// Appends "Frame <n+1>"; false (and no change) at 40 frames.
  bool addFrame();
  /// False (and no change) for the last frame or an index out of range.
  bool removeFrame(int index);
  /// Inserts a copy named "<name> (copy)" after index; false at 40 frames or out of range.
  bool duplicateFrame(int index);

 private:
  int m_width;
  int m_height;
  int m_frameRate;
  std::vector<AnimationFrame> m_frames;
};

}  // namespace mosalint
