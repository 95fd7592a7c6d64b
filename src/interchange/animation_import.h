#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <variant>

#include "core/image/resample.h"
#include "core/image/sheet_grid.h"
#include "core/model/animation_data.h"
#include "interchange/animation_decoder.h"

namespace mosalint {

/// Where an imported animation's frames come from: every frame of an animated picture, or the
/// cells of a sprite sheet (a still picture) cut by a grid.
struct AnimationSource {
  AnimationPicture animation;  // used when it is animated
  QImage sheet;                // otherwise the picture that grid cuts
  SheetGrid grid;

  static AnimationSource ofAnimation(AnimationPicture picture) {
    return {std::move(picture), {}, {}};
  }
  static AnimationSource ofSheet(QImage sheet, SheetGrid grid) {
    return {AnimationPicture(), std::move(sheet), grid};
  }
  bool isSheet() const { return !animation.isAnimated(); }
  int frameCount() const { return isSheet() ? grid.frameCount() : animation.frameCount; }
  /// The first frame's picture, which the size dialog shows.
  QImage firstFrame() const;
};

/// The source's frames, each resized onto width x height cells with filter as resizeAndExtract
/// does, as a new document of one layer at the default frame rate: "Frame 1", "Frame 2", ...,
/// each with its picture's delay as its own duration (a frame without one, and a sheet's cells,
/// follow the rate). progress, when given, goes up to 1 as the frames are done. The message
/// refusing it otherwise: more than 40 frames, or a frame that cannot be decoded.
std::variant<AnimationData, QString> importAnimation(const AnimationSource& source, int width,
                                                     int height, ResampleFilter filter,
                                                     std::atomic<double>* progress = nullptr);

}  // namespace mosalint
