#include "core/image/resample.h"

#include <algorithm>
#include <utility>

#include "core/util/worker_pool.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define MOSALINT_RESAMPLE_SSE2
#endif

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
  int weight;  // of second, out of 2 * target: the fraction of s exactly; first has the rest
};

// s = (i + 0.5) * source / target - 0.5 = ((2i + 1) * source - target) / (2 * target), split
// into floor and fraction exactly.
std::vector<LinearTap> linearTaps(int target, int source) {
  std::vector<LinearTap> taps(static_cast<std::size_t>(target));
  const std::int64_t denominator = 2 * static_cast<std::int64_t>(target);
  for (int i = 0; i < target; ++i) {
    const std::int64_t numerator = (2 * static_cast<std::int64_t>(i) + 1) * source - target;
    const std::int64_t base = floorDiv(numerator, denominator);
    const auto clampIndex = [source](std::int64_t index) {
      return static_cast<int>(std::clamp<std::int64_t>(index, 0, source - 1));
    };
    taps[static_cast<std::size_t>(i)] = {clampIndex(base), clampIndex(base + 1),
                                         static_cast<int>(numerator - base * denominator)};
  }
  return taps;
}

// The linear filter in exact integers. With the column weights out of 2 * width and the row
// weights out of 2 * height, a cell's premultiplied sums are whole numbers below 2^40, held
// exactly by a double; the rounding to the nearest (halves up) of alpha and of each colour
// (premultiplied sum over alpha sum) is then exact too, with one division per colour.
//
// A source row is first blended along x for every target column, then two such rows along y.
// A row of opaque pixels keeps its plain colour sums (premultiplying by 255 changes nothing
// once divided out again), so a cell between two of them needs no division by its alpha.
class LinearResampler {
 public:
  LinearResampler(const ArgbImageView& source, int width, int height)
      : m_source(source),
        m_width(width),
        m_columns(linearTaps(width, source.width)),
        m_rows(linearTaps(height, source.height)),
        m_columnTotal(2 * width),
        m_rowTotal(2 * height),
        m_cellTotal(static_cast<double>(m_columnTotal) * m_rowTotal) {
#ifdef MOSALINT_RESAMPLE_SSE2
    // Both weights fit 16 bits: at most 2 * 2048.
    m_weightPairs.reserve(m_columns.size());
    for (const LinearTap& tap : m_columns) {
      const auto first = static_cast<std::uint32_t>(m_columnTotal - tap.weight);
      m_weightPairs.push_back(
          static_cast<std::int32_t>(first | (static_cast<std::uint32_t>(tap.weight) << 16)));
    }
#endif
  }

  // Target rows first..end-1 into cells (which holds width values per row).
  void rows(int first, int end, std::uint32_t* cells) const {
    RowSums top(m_width);
    RowSums bottom(m_width);
    for (int y = first; y < end; ++y) {
      const LinearTap& tap = m_rows[static_cast<std::size_t>(y)];
      if (top.row != tap.first) {
        if (bottom.row == tap.first) {
          std::swap(top, bottom);
        } else {
          sumRow(tap.first, top);
        }
      }
      if (bottom.row != tap.second) sumRow(tap.second, bottom);
      std::uint32_t* out = cells + static_cast<std::size_t>(y - first) * m_width;
      if (top.opaque && bottom.opaque) {
        blendOpaque(top, bottom, tap.weight, out);
      } else {
        blendGeneral(top, bottom, tap.weight, out);
      }
    }
  }

 private:
  // One source row blended along x: per target column the weighted sums of alpha and of each
  // colour, premultiplied, or (opaque) of the plain colours.
  struct RowSums {
    explicit RowSums(int width)
        : alpha(static_cast<std::size_t>(width)),
          red(static_cast<std::size_t>(width)),
          green(static_cast<std::size_t>(width)),
          blue(static_cast<std::size_t>(width)) {}
    std::vector<std::int32_t> alpha, red, green, blue;
    int row = -1;
    bool opaque = false;
  };

  void sumRow(int row, RowSums& sums) const {
    const std::uint32_t* line = m_source.pixels + m_source.stride * row;
    sums.row = row;
    sums.opaque = sumOpaque(line, sums);
    if (!sums.opaque) sumPremultiplied(line, sums);
  }

  // The plain colour sums of the row; false when a pixel it takes is not opaque.
  bool sumOpaque(const std::uint32_t* line, RowSums& sums) const {
    const LinearTap* taps = m_columns.data();
    std::int32_t* __restrict red = sums.red.data();
    std::int32_t* __restrict green = sums.green.data();
    std::int32_t* __restrict blue = sums.blue.data();
    std::uint32_t all = 0xFFFFFFFFu;
    int x = 0;
#ifdef MOSALINT_RESAMPLE_SSE2
    // Per column the two pixels' bytes interleaved as 16-bit pairs, times the pair of weights:
    // one multiply-add gives the four channel sums; four columns are then turned into rows.
    const std::int32_t* weights = m_weightPairs.data();
    const __m128i zero = _mm_setzero_si128();
    const auto column = [&](int at) {
      const std::uint32_t p0 = line[taps[at].first];
      const std::uint32_t p1 = line[taps[at].second];
      all &= p0 & p1;
      const __m128i pairs =
          _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p0)),
                                              _mm_cvtsi32_si128(static_cast<int>(p1))),
                            zero);
      return _mm_madd_epi16(pairs, _mm_set1_epi32(weights[at]));  // blue, green, red, alpha
    };
    for (; x + 4 <= m_width; x += 4) {
      const __m128i s0 = column(x);
      const __m128i s1 = column(x + 1);
      const __m128i s2 = column(x + 2);
      const __m128i s3 = column(x + 3);
      const __m128i blueGreen01 = _mm_unpacklo_epi32(s0, s1);
      const __m128i blueGreen23 = _mm_unpacklo_epi32(s2, s3);
      const __m128i redAlpha01 = _mm_unpackhi_epi32(s0, s1);
      const __m128i redAlpha23 = _mm_unpackhi_epi32(s2, s3);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(blue + x),
                       _mm_unpacklo_epi64(blueGreen01, blueGreen23));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(green + x),
                       _mm_unpackhi_epi64(blueGreen01, blueGreen23));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(red + x),
                       _mm_unpacklo_epi64(redAlpha01, redAlpha23));
    }
#endif
    const std::int32_t total = m_columnTotal;
    for (; x < m_width; ++x) {
      const std::uint32_t p0 = line[taps[x].first];
      const std::uint32_t p1 = line[taps[x].second];
      all &= p0 & p1;
      const std::int32_t w1 = taps[x].weight;
      const std::int32_t w0 = total - w1;
      red[x] = w0 * channel(p0, 16) + w1 * channel(p1, 16);
      green[x] = w0 * channel(p0, 8) + w1 * channel(p1, 8);
      blue[x] = w0 * channel(p0, 0) + w1 * channel(p1, 0);
    }
    return (all >> 24) == 0xFF;
  }

  void sumPremultiplied(const std::uint32_t* line, RowSums& sums) const {
    const std::int32_t total = m_columnTotal;
    const LinearTap* taps = m_columns.data();
    for (int x = 0; x < m_width; ++x) {
      const std::uint32_t p0 = line[taps[x].first];
      const std::uint32_t p1 = line[taps[x].second];
      const std::int32_t a0 = (total - taps[x].weight) * channel(p0, 24);
      const std::int32_t a1 = taps[x].weight * channel(p1, 24);
      sums.alpha[x] = a0 + a1;
      sums.red[x] = a0 * channel(p0, 16) + a1 * channel(p1, 16);
      sums.green[x] = a0 * channel(p0, 8) + a1 * channel(p1, 8);
      sums.blue[x] = a0 * channel(p0, 0) + a1 * channel(p1, 0);
    }
  }

  static std::int32_t channel(std::uint32_t pixel, int shift) {
    return static_cast<std::int32_t>((pixel >> shift) & 0xFF);
  }

  // round(sum / cells), halves up, for a whole sum below 2^53: the quotient of sum + 0.5 lies at
  // least 0.5 / cells from a whole number, far beyond the error of the product.
  static std::uint32_t roundedShare(double sum, double halfTotal, double inverseTotal) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>((sum + halfTotal) * inverseTotal));
  }

  void blendOpaque(const RowSums& top, const RowSums& bottom, int weight,
                   std::uint32_t* __restrict out) const {
    const double w0 = m_rowTotal - weight;
    const double w1 = weight;
    const double half = m_cellTotal / 2 + 0.5;
    const double inverse = 1.0 / m_cellTotal;
    const std::int32_t* __restrict topRed = top.red.data();
    const std::int32_t* __restrict topGreen = top.green.data();
    const std::int32_t* __restrict topBlue = top.blue.data();
    const std::int32_t* __restrict bottomRed = bottom.red.data();
    const std::int32_t* __restrict bottomGreen = bottom.green.data();
    const std::int32_t* __restrict bottomBlue = bottom.blue.data();
    for (int x = 0; x < m_width; ++x) {
      const std::uint32_t red = roundedShare(w0 * topRed[x] + w1 * bottomRed[x], half, inverse);
      const std::uint32_t green =
          roundedShare(w0 * topGreen[x] + w1 * bottomGreen[x], half, inverse);
      const std::uint32_t blue = roundedShare(w0 * topBlue[x] + w1 * bottomBlue[x], half, inverse);
      out[x] = 0xFF000000u | (red << 16) | (green << 8) | blue;
    }
  }

  void blendGeneral(const RowSums& top, const RowSums& bottom, int weight,
                    std::uint32_t* out) const {
    // An opaque row holds plain colour sums: premultiplied they are 255 times as large.
    const double topScale = top.opaque ? 255 : 1;
    const double bottomScale = bottom.opaque ? 255 : 1;
    const double w0 = m_rowTotal - weight;
    const double w1 = weight;
    const double c0 = w0 * topScale;
    const double c1 = w1 * bottomScale;
    const double opaqueAlpha = 255.0 * m_columnTotal;
    const double half = m_cellTotal / 2 + 0.5;
    const double inverse = 1.0 / m_cellTotal;
    for (int x = 0; x < m_width; ++x) {
      const double topAlpha = top.opaque ? opaqueAlpha : top.alpha[x];
      const double bottomAlpha = bottom.opaque ? opaqueAlpha : bottom.alpha[x];
      const double alphaSum = w0 * topAlpha + w1 * bottomAlpha;
      const std::uint32_t alpha = roundedShare(alphaSum, half, inverse);
      // Back to straight colour: the premultiplied sum over the alpha sum, rounded; exact for
      // whole sums below 2^40 (a half stays a half, anything else is at least 2^-34 from one).
      const double divisor = alphaSum > 0 ? alphaSum : 1;
      const auto colour = [&](double sum) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(sum / divisor + 0.5));
      };
      const std::uint32_t red = colour(c0 * top.red[x] + c1 * bottom.red[x]);
      const std::uint32_t green = colour(c0 * top.green[x] + c1 * bottom.green[x]);
      const std::uint32_t blue = colour(c0 * top.blue[x] + c1 * bottom.blue[x]);
      out[x] = alpha == 0 ? 0u : (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
  }

  ArgbImageView m_source;
  int m_width;
  std::vector<LinearTap> m_columns;
  std::vector<LinearTap> m_rows;
  std::int32_t m_columnTotal;
  std::int32_t m_rowTotal;
  double m_cellTotal;
#ifdef MOSALINT_RESAMPLE_SSE2
  std::vector<std::int32_t> m_weightPairs;  // per column: first's weight, second's above it
#endif
};

// Target rows per thread below which another thread costs more than it saves.
constexpr std::size_t kCellsPerThread = 256 * 1024;
constexpr unsigned kMostThreads = 8;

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
  const LinearResampler resampler(source, width, height);
  const unsigned parts = WorkerPool::threadsFor(cells.size(), kCellsPerThread, kMostThreads);
  runInParts(parts, [&](unsigned part) {
    const int first = static_cast<int>(static_cast<std::int64_t>(height) * part / parts);
    const int end = static_cast<int>(static_cast<std::int64_t>(height) * (part + 1) / parts);
    resampler.rows(first, end, out + static_cast<std::size_t>(first) * width);
  });
  return cells;
}

}  // namespace mosalint
