#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace mosalint {

/// A picture file read for import as frames: its bytes, how many frames it has (1 for a still
/// picture, which is cut as a sprite sheet) and its first frame; or why it cannot be imported.
struct AnimationPicture {
  std::shared_ptr<const QByteArray> bytes;
  QImage firstFrame;  // null on failure
  int frameCount = 0;
  QString error;  // the refusal, else empty

  bool ok() const { return !firstFrame.isNull(); }
  bool isAnimated() const { return frameCount > 1; }
};

/// The bytes of a picture, checked as decodePicture checks them, and for an animated GIF or WebP
/// its frame count: more than AnimationData::kMaxFrames frames is refused ("Too many frames
/// (57). Maximum is 40.") before any pixel memory is taken when the format tells the count, else
/// when the frame after the last one allowed is decoded. Only the first frame is decoded to keep.
AnimationPicture readAnimationPicture(QByteArray bytes);

/// As readAnimationPicture, reading the file at path (readPictureFile).
AnimationPicture readAnimationPictureFile(const QString& path,
                                          const std::atomic<bool>* stop = nullptr);

/// One decoded frame: the picture as it shows at that point of the animation (the decoder lays
/// each frame over what the earlier ones left) and how long it is shown, in milliseconds, when
/// the file says so (nothing for a delay of 0; at most AnimationData::kMaxFrameDurationMs).
using TakeFrame = std::function<void(const QImage& frame, std::optional<int> durationMs)>;

/// Decodes picture's frames in turn, handing each to take as soon as it is decoded, so that one
/// frame at a time is held. Nothing when every frame was decoded, else the failure: a frame that
/// cannot be decoded, or more frames than kMaxFrames.
std::optional<QString> decodeAnimationFrames(const AnimationPicture& picture,
                                             const TakeFrame& take);

}  // namespace mosalint
