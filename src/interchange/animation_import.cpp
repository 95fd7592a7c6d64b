/*
 * Builds a one-layer document from an animated picture's frames or a sprite sheet's cells. Both
 * routes resize each picture and pass it to one lambda, which names, times and stores the frame or
 * remembers the first failure. The frame count is checked before any of that work starts.
 */
#include "interchange/animation_import.h"

#include <optional>
#include <string>
#include <vector>

#include "core/model/pixel_data.h"
#include "interchange/resize_and_extract.h"

namespace mosalint {
namespace {

QRect cellRect(const SheetGrid& grid, int index) {
  return QRect(grid.cellLeft(index), grid.cellTop(index), grid.cellWidth, grid.cellHeight);
}

}  // namespace

QImage AnimationSource::firstFrame() const {
  return isSheet() ? sheet.copy(cellRect(grid, 0)) : animation.firstFrame;
}

std::variant<AnimationData, QString> importAnimation(const AnimationSource& source, int width,
                                                     int height, ResampleFilter filter,
                                                     std::atomic<double>* progress) {
  const int expected = source.frameCount();
  if (const auto refusal = frameCountRefusal(expected, AnimationData::kMaxFrames)) {
    return QString::fromStdString(*refusal);
  }
  std::vector<AnimationFrame> frames;
  std::optional<QString> failure;
  const auto add = [&](std::optional<std::vector<std::uint32_t>> cells,
                       std::optional<int> durationMs) {
    // The decoder cannot be told to stop through its callback, so frames that arrive after a
    // failure are dropped here and the first message stands.
    if (failure) return;
    if (!cells) {
      // The frame at hand is not stored yet: with 4 frames in the list, the message names frame 5.
      failure = QStringLiteral("Frame %1 could not be resized.").arg(frames.size() + 1);
      return;
    }
    AnimationFrame frame(AnimationData::kFrameNamePrefix + std::to_string(frames.size() + 1),
                         PixelData(width, height, std::move(*cells)));
    frame.setDurationMs(durationMs);
    frames.push_back(std::move(frame));
    // With 8 frames expected, storing the second gives 0.25. The division is reached only when a
    // frame was added.
    if (progress) progress->store(static_cast<double>(frames.size()) / expected);
  };
  if (source.isSheet()) {
    // Converted once, so that each cell is read in place.
    const QImage sheet = straightArgb(source.sheet);
    for (int index = 0; index < expected; ++index)
      add(resizeAndExtract(sheet, cellRect(source.grid, index), width, height, filter),
          std::nullopt);
  } else {
    const std::optional<QString> unread =
        decodeAnimationFrames(source.animation, [&](const QImage& frame, std::optional<int> ms) {
          add(resizeAndExtract(frame, width, height, filter), ms);
        });
    // A decoding failure wins over a resizing one: if frame 3 could not be resized and frame 5
    // could not be decoded, the message names frame 5.
    if (unread) return *unread;
  }
  if (failure) return *failure;
  if (frames.empty()) return QStringLiteral("The picture has no frames.");
  return AnimationData(width, height, AnimationData::kDefaultFrameRate, std::move(frames));
}

}  // namespace mosalint
