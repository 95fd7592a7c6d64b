#include "app/theme/tonal_palette.h"

#include <cmath>

#include "app/theme/color_space.h"
#include "app/theme/hct.h"

namespace mosalint {
namespace {

bool isYellow(double hue) {
  return hue >= 105 && hue < 125;
}

int roundedAverage(int a, int b) {
  return int(std::floor((a + b) / 2.0 + 0.5));
}

}  // namespace

std::uint32_t TonalPalette::tone(double tone) const {
  // Yellows at tone 99 come out greenish from the solver; the mean of 98 and 100 looks right.
  if (tone == 99 && isYellow(m_hue)) {
    const std::uint32_t below = this->tone(98);
    const std::uint32_t white = this->tone(100);
    using namespace color_space;
    return argbFromRgb(roundedAverage(redFromArgb(below), redFromArgb(white)),
                       roundedAverage(greenFromArgb(below), greenFromArgb(white)),
                       roundedAverage(blueFromArgb(below), blueFromArgb(white)));
  }
  return Hct::from(m_hue, m_chroma, tone).toArgb();
}

}  // namespace mosalint
