#pragma once

#include <QImage>
#include <QRgb>
#include <memory>
#include <vector>

#include "core/image/frame_picture.h"

namespace mosalint {

/// A neighbouring frame's picture under its tint, drawn at the scale it is shown at when that is
/// first asked for: one premultiplied pixel per step x step cells, the top-left cell of each
/// block, so a view zoomed out tints a fraction of the cells. The images of the last two steps
/// asked for are kept.
class TintedNeighbour {
 public:
  static constexpr std::size_t kKeptSteps = 2;

  /// memory: images to draw into where one has the size a step needs and no one else holds it
  /// (no fresh pages to fault in). renders, if given, counts every image drawn.
  TintedNeighbour(FramePicture picture, QRgb tint, std::vector<QImage> memory = {},
                  std::shared_ptr<int> renders = nullptr);

  const FramePicture& picture() const { return m_picture; }
  QRgb tint() const { return m_tint; }
  /// The tinted picture at one pixel per step x step cells (step below 1 is 1).
  QImage at(int step) const;
  /// Gives up every image it holds, to be drawn into for another neighbour.
  std::vector<QImage> takeMemory();

  /// The picture tinted at one pixel per step x step cells, the top-left one of each block;
  /// drawn into memory when that is an image of the size and format no one else holds.
  static QImage render(const FramePicture& picture, QRgb tint, int step = 1,
                       QImage memory = QImage());

 private:
  struct Drawn {
    int step;
    QImage image;
  };

  FramePicture m_picture;
  QRgb m_tint;
  // The last step asked for last.
  mutable std::vector<Drawn> m_drawn;
  mutable std::vector<QImage> m_memory;
  std::shared_ptr<int> m_renders;
};

}  // namespace mosalint
