/*
 * Paints two colours as overlapping swatches in a fixed square, using the painting code of
 * ColorSwatch, and repaints when either colour changes.
 */
#include "app/widgets/color_pair.h"

#include <QPainter>

#include "app/theme/theme.h"
#include "app/widgets/color_swatch.h"

namespace mosalint {
namespace {

constexpr qreal kSwatchShare = 0.68;

}  // namespace

ColorPair::ColorPair(const Theme& theme, int side, QWidget* parent)
    : MaterialButton(theme, parent), m_side(side) {
  setFixedSize(side, side);
}

void ColorPair::setColors(std::uint32_t primary, std::uint32_t secondary) {
  if (primary == m_primary && secondary == m_secondary) return;
  m_primary = primary;
  m_secondary = secondary;
  update();
}

void ColorPair::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // For a side of 50 each swatch is 34 wide and the rear one starts at 16, so they overlap by 18.
  const qreal swatch = m_side * kSwatchShare;
  const qreal offset = m_side - swatch;
  const QColor border = hasVisibleFocus() ? theme().primary() : QColor::fromRgba(0xFF757575);
  // The secondary goes first so that the primary covers it where they overlap.
  ColorSwatch::paint(painter, QRectF(offset, offset, swatch, swatch), m_secondary, border, 1,
                     ColorSwatch::kCornerRadius);
  ColorSwatch::paint(painter, QRectF(0, 0, swatch, swatch), m_primary, border, 1,
                     ColorSwatch::kCornerRadius);
  if (isHovered()) {
    // Set only after both swatches are drawn, since the opacity applies to whatever the painter
    // draws next.
    painter.setOpacity(stateOpacity());
    painter.fillRect(rect(), theme().onSurface());
  }
}

}  // namespace mosalint
