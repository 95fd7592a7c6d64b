#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/pixel_data.h"

namespace mosalint {

/// The frames a GIF of a document is made of, after the work it can leave out: consecutive
/// frames that look the same become one, shown for their delays together (while the sum fits the
/// file's 16 bits), and each frame covers
/// only the rectangle of cells that differ from what the screen shows before it (transparent,
/// before the first). A frame after which cells turn transparent is cleared (disposed of to
/// transparency) once it has been shown, and then covers those cells too, since a GIF frame can
/// only paint over the screen. The frames' pictures must outlive the plan and not change meanwhile.
class GifFramePlan {
 public:
  /// A rectangle of cells: columns left to right - 1, rows top to bottom - 1.
  struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    /// The smallest area holding this one and other.
    Area united(const Area& other) const;
  };

  struct Frame {
    int source = 0;        // the frame it shows
    int delay = 0;         // hundredths of a second
    Area area;             // the cells it covers, never empty
    bool cleared = false;  // its area is cleared to transparency after it has been shown
  };

  /// The longest delay a frame of the file holds, in hundredths of a second.
  static constexpr int kMaxDelay = 0xFFFF;

  /// The plan for frames (each one's picture, first frame first, all of one size), frame i shown
  /// for delays[i] hundredths of a second (one delay a picture).
  GifFramePlan(const std::vector<std::shared_ptr<const PixelData>>& pictures,
               const std::vector<int>& delays);

  const std::vector<Frame>& frames() const { return m_frames; }

  /// A cell as a GIF shows it: 0 for a cell of alpha 0, else its colour, opaque.
  static std::uint32_t shownColor(std::uint32_t cell) {
    return (cell >> 24) == 0 ? 0u : (cell | 0xFF000000u);
  }

  /// What the screen shows in row y, columns left to right - 1, just before frame index is
  /// drawn, as shownColor gives it: one value a cell into out.
  void shownBefore(std::size_t index, int y, int left, int right, std::uint32_t* out) const;

  /// The cells of a frame's picture, row by row, and the pictures' width.
  const std::uint32_t* cellsOf(int source) const;
  int width() const { return m_width; }

 private:
  const std::uint32_t* cellsOf(const Frame& frame) const { return cellsOf(frame.source); }

  const std::vector<std::shared_ptr<const PixelData>>* m_pictures;
  int m_width = 0;
  std::vector<Frame> m_frames;
};

}  // namespace mosalint
