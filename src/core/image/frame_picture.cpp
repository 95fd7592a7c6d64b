#include "core/image/frame_picture.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace mosalint {
namespace {

// Cells composited at a time: the four float accumulators stay in the first-level cache.
constexpr int kSpan = 256;
// Below this many cells a thread costs more than it saves.
constexpr std::int64_t kCellsPerThread = 256 * 1024;
// The composite is bound by arithmetic, not memory: it gains from up to 8 threads (measured:
// 40 frames of 8 layers of 2048 x 2048 pre-render in half the time of 4).
constexpr unsigned kMostThreads = 8;

// Lays count cells of src, alpha scaled by scale (opacity / 255), over the premultiplied
// accumulators. Written as one loop of plain arithmetic, which compilers vectorise.
void layOver(const std::uint32_t* __restrict src, float scale, int count, float* __restrict a,
             float* __restrict r, float* __restrict g, float* __restrict b) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t cell = src[i];
    const float alpha = static_cast<float>(cell >> 24) * scale;
    const float keep = 1.0f - alpha;
    a[i] = a[i] * keep + alpha;
    r[i] = r[i] * keep + static_cast<float>((cell >> 16) & 0xFFu) * alpha;
    g[i] = g[i] * keep + static_cast<float>((cell >> 8) & 0xFFu) * alpha;
    b[i] = b[i] * keep + static_cast<float>(cell & 0xFFu) * alpha;
  }
}

// Straight ARGB cells from the premultiplied accumulators, rounded halves up. Conversions go
// through signed integers (every value is 0..255), which vectorise where unsigned ones do not.
void finish(const float* __restrict a, const float* __restrict r, const float* __restrict g,
            const float* __restrict b, int count, std::uint32_t* __restrict out) {
  for (int i = 0; i < count; ++i) {
    const float alpha = a[i] * 255.0f + 0.5f;
    const float inverse = 1.0f / std::max(a[i], 1.0e-12f);
    const auto channel = [inverse](float value) {
      return static_cast<std::int32_t>(std::min(value * inverse + 0.5f, 255.0f));
    };
    const std::int32_t shown = static_cast<std::int32_t>(std::min(alpha, 255.0f));
    const auto cell =
        static_cast<std::uint32_t>(shown) << 24 |
        static_cast<std::uint32_t>(channel(r[i]) << 16 | channel(g[i]) << 8 | channel(b[i]));
    out[i] = shown < 1 ? 0u : cell;
  }
}

// The whole rule for one row of a picture: layers with at least two entries or an opacity below
// one.
void compositeRun(const std::uint32_t* const* rows, const double* opacities, int layerCount,
                  int count, std::uint32_t* out) {
  alignas(64) float a[kSpan];
  alignas(64) float r[kSpan];
  alignas(64) float g[kSpan];
  alignas(64) float b[kSpan];
  for (int start = 0; start < count; start += kSpan) {
    const int span = std::min(kSpan, count - start);
    std::fill_n(a, span, 0.0f);
    std::fill_n(r, span, 0.0f);
    std::fill_n(g, span, 0.0f);
    std::fill_n(b, span, 0.0f);
    for (int layer = 0; layer < layerCount; ++layer) {
      const float scale = static_cast<float>(opacities[layer]) / 255.0f;
      if (scale <= 0.0f) continue;
      layOver(rows[layer] + start, scale, span, a, r, g, b);
    }
    finish(a, r, g, b, span, out + start);
  }
}

// Renders rows first..last - 1 of area.
void renderRows(const FramePicture& picture, const CellArea& area, int first, int last,
                std::uint32_t* out, std::ptrdiff_t stride) {
  const int count = area.right - area.left;
  const std::size_t layerCount = picture.layers.size();
  std::vector<const std::uint32_t*> rows(layerCount);
  std::vector<double> opacities(layerCount);
  for (std::size_t i = 0; i < layerCount; ++i)
    opacities[i] = picture.layers[i].opacity;
  for (int row = first; row < last; ++row) {
    std::uint32_t* target = out + static_cast<std::ptrdiff_t>(row - area.top) * stride;
    if (layerCount == 0) {
      std::fill_n(target, count, 0u);
      continue;
    }
    const std::ptrdiff_t offset =
        static_cast<std::ptrdiff_t>(row) * picture.width + static_cast<std::ptrdiff_t>(area.left);
    for (std::size_t i = 0; i < layerCount; ++i)
      rows[i] = picture.layers[i].cel->pixels().data() + offset;
    if (picture.isPlain()) {
      std::memcpy(target, rows[0], static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    } else {
      compositeRun(rows.data(), opacities.data(), static_cast<int>(layerCount), count, target);
    }
  }
}

}  // namespace

void compositeRow(const std::uint32_t* const* rows, const double* opacities, int layerCount,
                  int count, std::uint32_t* out) {
  if (layerCount == 1 && opacities[0] >= 1.0) {
    std::memcpy(out, rows[0], static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    return;
  }
  compositeRun(rows, opacities, layerCount, count, out);
}

FramePicture FramePicture::of(const AnimationData& animation, int frameIndex) {
  FramePicture picture{animation.width(), animation.height(), {}};
  const AnimationFrame& frame = animation.frame(frameIndex);
  for (int i = 0; i < animation.layerCount(); ++i) {
    const Layer& layer = animation.layer(i);
    std::shared_ptr<const PixelData> cel = frame.sharedCel(i);
    if (layer.visible() && cel)
      picture.layers.push_back(PictureLayer{std::move(cel), layer.opacity()});
  }
  return picture;
}

FramePicture FramePicture::ofCel(std::shared_ptr<const PixelData> cel, int width, int height) {
  FramePicture picture{width, height, {}};
  if (cel) picture.layers.push_back(PictureLayer{std::move(cel), 1.0});
  return picture;
}

std::uint32_t FramePicture::cellAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= width || row >= height) return 0;
  std::uint32_t cell = 0;
  render(CellArea{col, row, col + 1, row + 1}, &cell, 1);
  return cell;
}

void FramePicture::render(CellArea area, std::uint32_t* out, std::ptrdiff_t stride) const {
  area.left = std::max(area.left, 0);
  area.top = std::max(area.top, 0);
  area.right = std::min(area.right, width);
  area.bottom = std::min(area.bottom, height);
  if (area.empty()) return;
  const std::int64_t work = static_cast<std::int64_t>(area.right - area.left) *
                            (area.bottom - area.top) * static_cast<std::int64_t>(layers.size());
  // The system is asked for its cores only for an area worth threads: the question reads a file
  // (a row or a cell at a time would read it for every one).
  if (work < 2 * kCellsPerThread) {
    renderRows(*this, area, area.top, area.bottom, out, stride);
    return;
  }
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const auto parts = static_cast<unsigned>(std::min<std::int64_t>(
      {work / kCellsPerThread, hardware, kMostThreads, area.bottom - area.top}));
  if (parts < 2) {
    renderRows(*this, area, area.top, area.bottom, out, stride);
    return;
  }
  const int rows = area.bottom - area.top;
  const auto firstRow = [&](unsigned part) {
    return area.top + static_cast<int>(static_cast<std::int64_t>(rows) * part / parts);
  };
  std::vector<std::thread> helpers;
  helpers.reserve(parts - 1);
  unsigned started = 1;
  try {
    for (; started < parts; ++started) {
      helpers.emplace_back(
          [this, &area, out, stride, first = firstRow(started), last = firstRow(started + 1)] {
            renderRows(*this, area, first, last, out, stride);
          });
    }
  } catch (...) {
    // No thread to be had: the rest is done here.
  }
  renderRows(*this, area, area.top, firstRow(1), out, stride);
  renderRows(*this, area, firstRow(started), area.bottom, out, stride);
  for (std::thread& helper : helpers)
    helper.join();
}

std::shared_ptr<const PixelData> FramePicture::toGrid() const {
  if (isPlain()) return layers.front().cel;
  auto grid = std::make_shared<PixelData>(width, height);
  if (!layers.empty()) {
    render(grid->wholeGrid(), grid->pixels().data(), width);
  }
  return grid;
}

std::vector<std::shared_ptr<const PixelData>> framePictures(const AnimationData& animation) {
  std::vector<std::shared_ptr<const PixelData>> pictures;
  pictures.reserve(animation.frames().size());
  for (int i = 0; i < animation.frameCount(); ++i)
    pictures.push_back(FramePicture::of(animation, i).toGrid());
  return pictures;
}

}  // namespace mosalint
