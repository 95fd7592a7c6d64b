/*
 * Draws a tinted, optionally reduced copy of a frame picture and keeps the last few results by
 * step. at looks in the kept images first, and on a miss retires the oldest, picks a spare image
 * of the right size and hands it to render, which fills it in bands of rows. Image memory thus
 * circulates between m_drawn, m_memory and, through takeMemory, another object. at changes these
 * lists although it is const, so two threads must not call it on one object at once.
 */
#include "app/views/tinted_neighbour.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "app/views/onion_skin.h"
#include "app/views/row_bands.h"

namespace mosalint {

TintedNeighbour::TintedNeighbour(FramePicture picture, QRgb tint, std::vector<QImage> memory,
                                 std::shared_ptr<int> renders)
    : m_picture(std::move(picture)),
      m_tint(tint),
      m_memory(std::move(memory)),
      m_renders(std::move(renders)) {}

QImage TintedNeighbour::at(int step) const {
  step = std::max(step, 1);
  const auto drawn =
      std::find_if(m_drawn.begin(), m_drawn.end(), [&](const Drawn& d) { return d.step == step; });
  if (drawn != m_drawn.end()) {
    // Asked for last now: kept the longest.
    std::rotate(drawn, std::next(drawn), m_drawn.end());
    return m_drawn.back().image;
  }
  // The oldest image is retired before the search below, so its memory can serve this very call if
  // the sizes agree.
  if (m_drawn.size() >= kKeptSteps) {
    m_memory.push_back(std::move(m_drawn.front().image));
    m_drawn.erase(m_drawn.begin());
  }
  // Rounded up so that a partial last block still gets a pixel: 100 cells at step 3 make 34
  // pixels, the last showing cell 99. render computes the same size and refuses memory that
  // differs.
  const QSize size((m_picture.width + step - 1) / step, (m_picture.height + step - 1) / step);
  QImage memory;
  const auto fits = std::find_if(m_memory.begin(), m_memory.end(), [&](const QImage& image) {
    return image.size() == size && image.isDetached();
  });
  if (fits != m_memory.end()) {
    // Moved, not copied: a second holder would make isDetached false in render, which would then
    // allocate a new image.
    memory = std::move(*fits);
    m_memory.erase(fits);
  }
  m_drawn.push_back(Drawn{step, render(m_picture, m_tint, step, std::move(memory))});
  if (m_renders) ++*m_renders;
  return m_drawn.back().image;
}

std::vector<QImage> TintedNeighbour::takeMemory() {
  // The object stays usable afterwards; the next call of at draws again.
  std::vector<QImage> memory = std::exchange(m_memory, {});
  for (Drawn& drawn : m_drawn)
    memory.push_back(std::move(drawn.image));
  m_drawn.clear();
  return memory;
}

QImage TintedNeighbour::render(const FramePicture& picture, QRgb tint, int step, QImage memory) {
  step = std::max(step, 1);
  const QSize size((picture.width + step - 1) / step, (picture.height + step - 1) / step);
  QImage image = std::move(memory);
  if (image.size() != size || image.format() != QImage::Format_ARGB32_Premultiplied ||
      !image.isDetached())
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  // Null here means an empty picture or a failed allocation; there are no pixels to write.
  if (image.isNull()) return image;
  // The picture is drawn straight into the image (Format_ARGB32's byte order is an ARGB value's)
  // and tinted where it lies, band by band while its rows are still in the cache; zoomed out,
  // each row of cells a pixel shows is drawn on its own and every step-th cell of it kept.
  auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
  // Counted in 32-bit pixels, not bytes. The bits() call above is made once, before the bands
  // start, so any detaching is over before threads write.
  const std::ptrdiff_t stride = image.bytesPerLine() / 4;
  const int width = size.width();
  // Bands cover separate rows, so their writes need no lock, but picture.render and
  // OnionSkin::tinted may run on several threads at once.
  forEachRowBand(width, size.height(), [&](int firstRow, int endRow) {
    std::vector<std::uint32_t> cells;
    if (step == 1) {
      picture.render(CellArea{0, firstRow, picture.width, endRow}, pixels + firstRow * stride,
                     stride);
    } else {
      cells.resize(static_cast<std::size_t>(picture.width));
    }
    for (int row = firstRow; row < endRow; ++row) {
      std::uint32_t* line = pixels + row * stride;
      if (step == 1) {
        for (int col = 0; col < width; ++col)
          line[col] = OnionSkin::tinted(line[col], tint);
        continue;
      }
      // Stays inside the picture: a height of 10 at step 4 gives rows 0 to 2, which read cell rows
      // 0, 4 and 8.
      const int cellRow = row * step;
      picture.render(CellArea{0, cellRow, picture.width, cellRow + 1}, cells.data(), picture.width);
      for (int col = 0; col < width; ++col)
        line[col] = OnionSkin::tinted(cells[static_cast<std::size_t>(col) * step], tint);
    }
  });
  return image;
}

}  // namespace mosalint
