#include "core/image/resample.h"

#include <algorithm>
#include <cmath>

namespace mosalint {

namespace {

// Floor of numerator / denominator for a positive denominator.
std::int64_t floorDiv(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  if ((numerator % denominator) != 0 && numerator < 0) --quotient;
  return quotient;
}

// Source index floor((i + 0.5) * source / target), exact in integers.
std::vector<int> nearestIndices(int target, int source) {
  std::vector<int> indices(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    const std::int64_t index = floorDiv((2 * static_cast<std::int64_t>(i) + 1) * source,
                                        2 * static_cast<std::int64_t>(target));
    indices[static_cast<std::size_t>(i)] =
        static_cast<int>(std::clamp<std::int64_t>(index, 0, source - 1));
  }
  return indices;
}

struct LinearTap {
  int first;   // clamped floor(s)
  int second;  // clamped floor(s) + 1
  float fraction;
};

// s = (i + 0.5) * source / target - 0.5, split into floor and fraction exactly.
std::vector<LinearTap> linearTaps(int target, int source) {
  std::vector<LinearTap> taps(static_cast<std::size_t>(target));
  const std::int64_t denominator = 2 * static_cast<std::int64_t>(target);
  for (int i = 0; i < target; ++i) {
    const std::int64_t numerator = (2 * static_cast<std::int64_t>(i) + 1) * source - target;
    const std::int64_t base = floorDiv(numerator, denominator);
    const double fraction =
        static_cast<double>(numerator - base * denominator) / static_cast<double>(denominator);
    const auto clampIndex = [source](std::int64_t index) {
      return static_cast<int>(std::clamp<std::int64_t>(index, 0, source - 1));
    };
    taps[static_cast<std::size_t>(i)] = {clampIndex(base), clampIndex(base + 1),
                                         static_cast<float>(fraction)};
  }
  return taps;
}

std::uint32_t blend(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                    float fs, float ft) {
  const float weights[4] = {(1 - fs) * (1 - ft), fs * (1 - ft), (1 - fs) * ft, fs * ft};
  const std::uint32_t samples[4] = {p00, p10, p01, p11};
  float alpha = 0, red = 0, green = 0, blue = 0;
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t p = samples[k];
    const float a = weights[k] * static_cast<float>(p >> 24);
    alpha += a;
    red += a * static_cast<float>((p >> 16) & 0xFF);
    green += a * static_cast<float>((p >> 8) & 0xFF);
    blue += a * static_cast<float>(p & 0xFF);
  }
  const auto outAlpha = static_cast<std::uint32_t>(std::lround(alpha));
  if (outAlpha == 0) return 0;
  // Back from premultiplied to straight colour; the alpha weighting cancels for uniform areas.
  const auto channel = [alpha](float value) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(value / alpha), 0L, 255L));
  };
  return (std::min(outAlpha, 255u) << 24) | (channel(red) << 16) | (channel(green) << 8) |
         channel(blue);
}

}  // namespace

std::vector<std::uint32_t> resampleArgb(const ArgbImageView& source, int width, int height,
                                        ResampleFilter filter) {
  if (source.pixels == nullptr || source.width <= 0 || source.height <= 0 || width <= 0 ||
      height <= 0) {
    return {};
  }
  std::vector<std::uint32_t> cells(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
  std::uint32_t* out = cells.data();
  const auto row = [&source](int y) { return source.pixels + source.stride * y; };
  if (filter == ResampleFilter::Nearest) {
    const std::vector<int> columns = nearestIndices(width, source.width);
    const std::vector<int> rows = nearestIndices(height, source.height);
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* line = row(rows[static_cast<std::size_t>(y)]);
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = line[columns[static_cast<std::size_t>(x)]];
        // Colour bits under alpha 0 are invisible, yet a cell holding them is not empty.
        *out++ = (pixel >> 24) == 0 ? 0u : pixel;
      }
    }
    return cells;
  }
  const std::vector<LinearTap> columns = linearTaps(width, source.width);
  const std::vector<LinearTap> rows = linearTaps(height, source.height);
  for (int y = 0; y < height; ++y) {
    const LinearTap& ty = rows[static_cast<std::size_t>(y)];
    const std::uint32_t* top = row(ty.first);
    const std::uint32_t* bottom = row(ty.second);
    for (int x = 0; x < width; ++x) {
      const LinearTap& tx = columns[static_cast<std::size_t>(x)];
      *out++ = blend(top[tx.first], top[tx.second], bottom[tx.first], bottom[tx.second],
                     tx.fraction, ty.fraction);
    }
  }
  return cells;
}

}  // namespace mosalint
