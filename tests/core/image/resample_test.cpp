#include "core/image/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace mosalint {
namespace {

// The linear filter worked out the slow way, in exact integers: the sample point of each axis
// as a whole part and a fraction with denominator 2 * target, the four weights' products over
// (2 * width) * (2 * height), and every channel rounded to the nearest with halves up.
std::vector<std::uint32_t> exactLinear(const ArgbImageView& source, int width, int height) {
  struct Tap {
    int first;
    int second;
    std::int64_t weight;  // of second
  };
  const auto tap = [](int i, int target, int size) {
    const std::int64_t numerator = (2 * std::int64_t{i} + 1) * size - target;
    const std::int64_t denominator = 2 * std::int64_t{target};
    std::int64_t base = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0) --base;
    return Tap{static_cast<int>(std::clamp<std::int64_t>(base, 0, size - 1)),
               static_cast<int>(std::clamp<std::int64_t>(base + 1, 0, size - 1)),
               numerator - base * denominator};
  };
  const std::int64_t columnTotal = 2 * std::int64_t{width};
  const std::int64_t rowTotal = 2 * std::int64_t{height};
  const std::int64_t cellTotal = columnTotal * rowTotal;
  std::vector<std::uint32_t> cells;
  for (int y = 0; y < height; ++y) {
    const Tap ty = tap(y, height, source.height);
    for (int x = 0; x < width; ++x) {
      const Tap tx = tap(x, width, source.width);
      const std::int64_t weights[4] = {
          (columnTotal - tx.weight) * (rowTotal - ty.weight), tx.weight * (rowTotal - ty.weight),
          (columnTotal - tx.weight) * ty.weight, tx.weight * ty.weight};
      const std::uint32_t pixels[4] = {source.pixels[ty.first * source.stride + tx.first],
                                       source.pixels[ty.first * source.stride + tx.second],
                                       source.pixels[ty.second * source.stride + tx.first],
                                       source.pixels[ty.second * source.stride + tx.second]};
      std::int64_t alphaSum = 0;
      std::int64_t colourSums[3] = {0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const std::int64_t weighted = weights[k] * (pixels[k] >> 24);
        alphaSum += weighted;
        for (int c = 0; c < 3; ++c)
          colourSums[c] += weighted * ((pixels[k] >> (16 - 8 * c)) & 0xFF);
      }
      const std::int64_t alpha = (2 * alphaSum + cellTotal) / (2 * cellTotal);
      std::uint32_t cell = 0;
      if (alpha > 0) {
        cell = static_cast<std::uint32_t>(alpha) << 24;
        for (int c = 0; c < 3; ++c) {
          cell |= static_cast<std::uint32_t>((2 * colourSums[c] + alphaSum) / (2 * alphaSum))
                  << (16 - 8 * c);
        }
      }
      cells.push_back(cell);
    }
  }
  return cells;
}

enum class Alpha { Opaque, SomeClear, Any };

std::vector<std::uint32_t> randomPixels(std::mt19937& random, std::size_t count, Alpha alpha) {
  std::vector<std::uint32_t> pixels(count);
  for (std::uint32_t& pixel : pixels) {
    pixel = static_cast<std::uint32_t>(random());
    if (alpha == Alpha::Opaque) pixel |= 0xFF000000u;
    if (alpha == Alpha::SomeClear && random() % 2 == 0) pixel &= 0x00FFFFFFu;
  }
  return pixels;
}

// Small pictures of every kind, enlarged and reduced along either axis: opaque ones, ones with
// fully transparent pixels among opaque ones, and any alpha at all. Rounding the float blend of
// old missed the exact result in about one cell of 500 here.
TEST(ResampleLinear, GivesTheExactlyRoundedBlend) {
  std::mt19937 random(1);
  for (int round = 0; round < 300; ++round) {
    const int sourceWidth = 1 + static_cast<int>(random() % 40);
    const int sourceHeight = 1 + static_cast<int>(random() % 40);
    const int width = 1 + static_cast<int>(random() % 50);
    const int height = 1 + static_cast<int>(random() % 50);
    const auto alpha = static_cast<Alpha>(round % 3);
    const std::vector<std::uint32_t> pixels =
        randomPixels(random, static_cast<std::size_t>(sourceWidth) * sourceHeight, alpha);
    const ArgbImageView view{pixels.data(), sourceWidth, sourceHeight, sourceWidth};
    ASSERT_EQ(resampleArgb(view, width, height, ResampleFilter::Linear),
              exactLinear(view, width, height))
        << sourceWidth << "x" << sourceHeight << " to " << width << "x" << height << ", alpha "
        << static_cast<int>(alpha);
  }
}

// A target large enough to be made on several threads, from a source with a row stride wider
// than its rows and with transparent rows among opaque ones: every band and its edges.
TEST(ResampleLinear, LargeTargetsMatchTheExactBlendInEveryBand) {
  std::mt19937 random(2);
  const int sourceWidth = 301;
  const int sourceHeight = 203;
  const int stride = 320;
  std::vector<std::uint32_t> pixels =
      randomPixels(random, static_cast<std::size_t>(stride) * sourceHeight, Alpha::Opaque);
  for (int y = 0; y < sourceHeight; y += 7) {
    for (int x = 0; x < sourceWidth; ++x)
      pixels[static_cast<std::size_t>(y) * stride + x] &= 0x7FFFFFFFu;
  }
  const ArgbImageView view{pixels.data(), sourceWidth, sourceHeight, stride};
  for (const auto& [width, height] : {std::pair{1103, 997}, std::pair{150, 2048}}) {
    EXPECT_EQ(resampleArgb(view, width, height, ResampleFilter::Linear),
              exactLinear(view, width, height))
        << width << "x" << height;
  }
}

}  // namespace
}  // namespace mosalint
