#include "interchange/gif_frame_plan.h"

#include <algorithm>
#include <cstring>

namespace mosalint {

namespace {

// The columns of one row that an area takes in: none until include is called.
struct RowSpan {
  int left;
  int right = 0;

  explicit RowSpan(int width) : left(width) {}
  void include(int x) {
    left = std::min(left, x);
    right = std::max(right, x + 1);
  }
};

void includeRow(GifFramePlan::Area& area, const RowSpan& span, int y) {
  if (span.right <= span.left) return;
  const GifFramePlan::Area row{span.left, y, span.right, y + 1};
  area = area.empty() ? row : area.united(row);
}

bool looksTheSame(const std::uint32_t* first, const std::uint32_t* second, std::size_t count) {
  if (std::memcmp(first, second, count * sizeof(std::uint32_t)) == 0) return true;
  for (std::size_t i = 0; i < count; ++i) {
    if (GifFramePlan::shownColor(first[i]) != GifFramePlan::shownColor(second[i])) return false;
  }
  return true;
}

}  // namespace

GifFramePlan::Area GifFramePlan::Area::united(const Area& other) const {
  if (other.empty()) return *this;
  if (empty()) return other;
  return Area{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
              std::max(bottom, other.bottom)};
}

GifFramePlan::GifFramePlan(const std::vector<std::shared_ptr<const PixelData>>& pictures,
                           const std::vector<int>& delays)
    : m_pictures(&pictures), m_width(pictures.empty() ? 0 : pictures.front()->width()) {
  const int width = m_width;
  const int height = pictures.empty() ? 0 : pictures.front()->height();
  const std::size_t cellCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (int index = 0; index < static_cast<int>(pictures.size()); ++index) {
    const std::uint32_t* cells = cellsOf(index);
    const int delay = delays.at(static_cast<std::size_t>(index));
    if (!m_frames.empty() && m_frames.back().delay + delay <= kMaxDelay &&
        looksTheSame(cellsOf(m_frames.back()), cells, cellCount)) {
      m_frames.back().delay += delay;
    } else {
      m_frames.push_back(Frame{index, delay, {}, false});
    }
  }

  // A frame's area depends on how the frame before it was disposed of, so they are planned in
  // order; each pass compares the frame with the screen before it and with the frame after it.
  const std::size_t count = m_frames.size();
  std::vector<std::uint32_t> base(static_cast<std::size_t>(width));
  for (std::size_t index = 0; index < count; ++index) {
    const std::uint32_t* now = cellsOf(m_frames[index]);
    const std::uint32_t* next = index + 1 < count ? cellsOf(m_frames[index + 1]) : nullptr;
    Area changed;
    Area cleared;
    for (int y = 0; y < height; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      shownBefore(index, y, 0, width, base.data());
      RowSpan changedSpan(width);
      RowSpan clearedSpan(width);
      for (int x = 0; x < width; ++x) {
        const std::uint32_t shown = shownColor(now[row + x]);
        if (shown != base[static_cast<std::size_t>(x)]) changedSpan.include(x);
        if (next != nullptr && shown != 0 && shownColor(next[row + x]) == 0) clearedSpan.include(x);
      }
      includeRow(changed, changedSpan, y);
      includeRow(cleared, clearedSpan, y);
    }
    Frame& frame = m_frames[index];
    frame.cleared = !cleared.empty();
    // The screen starts transparent, so the first frame too covers only what it shows.
    frame.area = changed.united(cleared);
    // Nothing to draw (an empty first frame, or a clearing that showed the frame already): one
    // cell left as it is.
    if (frame.area.empty()) frame.area = Area{0, 0, 1, 1};
  }
}

void GifFramePlan::shownBefore(std::size_t index, int y, int left, int right,
                               std::uint32_t* out) const {
  if (index == 0) {
    std::fill(out, out + (right - left), 0u);
    return;
  }
  const Frame& before = m_frames[index - 1];
  const std::uint32_t* cells =
      cellsOf(before) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
  const Area& wiped = before.area;
  const bool inWiped = before.cleared && y >= wiped.top && y < wiped.bottom;
  for (int x = left; x < right; ++x, ++out)
    *out = inWiped && x >= wiped.left && x < wiped.right ? 0u : shownColor(cells[x]);
}

const std::uint32_t* GifFramePlan::cellsOf(int source) const {
  return (*m_pictures)[static_cast<std::size_t>(source)]->pixels().data();
}

}  // namespace mosalint
