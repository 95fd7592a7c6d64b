/*
 * Shows one ARGB colour as a button and also offers the bare drawing routine, paint, for use on
 * another widget's painter. Colour and mark feed both the picture and the accessible name, so each
 * setter renews the name and repaints. Right clicks are tracked here and reported through their
 * own callback, while other buttons go to MaterialButton.
 */
#include "app/widgets/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/theme/theme.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kCheckerCell = 4;
constexpr QRgb kCheckerLight = 0xFFFFFFFF;
constexpr QRgb kCheckerDark = 0xFFD6D6D6;

// An opaque colour is written with six digits and any other with its alpha in front: 0xFF1A2B3C
// gives #1A2B3C, 0x801A2B3C gives #801A2B3C.
QString codeOf(std::uint32_t color) {
  const QString rgb = QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
  if ((color >> 24) == 0xFF) return QLatin1Char('#') + rgb;
  return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

ColorSwatch::ColorSwatch(const Theme& theme, std::uint32_t color, int side, QWidget* parent)
    : MaterialButton(theme, parent), m_color(color), m_side(side, side) {
  setFixedSize(m_side);
  // A click leaves the keyboard where it was (the canvas); Tab still reaches the swatch.
  setFocusPolicy(Qt::TabFocus);
  nameForAssistiveTechnology();
}

void ColorSwatch::setColor(std::uint32_t color) {
  if (color == m_color) return;
  m_color = color;
  nameForAssistiveTechnology();
  update();
}

void ColorSwatch::setMarked(bool marked) {
  if (marked == m_marked) return;
  m_marked = marked;
  nameForAssistiveTechnology();
  update();
}

void ColorSwatch::nameForAssistiveTechnology() {
  setAccessibleName(m_marked ? codeOf(m_color) + QStringLiteral(", drawing color")
                             : codeOf(m_color));
}

void ColorSwatch::paint(QPainter& painter, const QRectF& box, std::uint32_t color,
                        const QColor& border, qreal borderWidth, qreal radius) {
  // Saved because the clip and render hint set below must not stay on the caller's painter, which
  // may go on drawing, as ColorPair does with its second swatch.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Only a colour that lets something through needs the checkerboard; an opaque one would hide it.
  if ((color >> 24) != 0xFF) {
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // The cells are square and may reach past the box, so the clip trims them to the rounded
    // outline. In a box 10 wide the third cell ends at 12.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.fillRect(box, QColor::fromRgba(kCheckerLight));
    for (int row = 0; row * kCheckerCell < box.height(); ++row) {
      // Even rows darken columns 0, 2, 4 and odd rows 1, 3, 5, which makes the checkered pattern
      // over the light ground.
      for (int col = (row % 2); col * kCheckerCell < box.width(); col += 2) {
        painter.fillRect(QRectF(box.left() + col * kCheckerCell, box.top() + row * kCheckerCell,
                                kCheckerCell, kCheckerCell),
                         QColor::fromRgba(kCheckerDark));
      }
    }
    painter.setClipping(false);
  }
  material::fillRoundedRect(painter, box, radius, QColor::fromRgba(color));
  material::strokeRoundedRect(painter, box, radius, border, borderWidth);
  painter.restore();
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The base class is not told of a right press, so its pressed state and ordinary click stay
    // out of it.
    m_rightPressed = true;
    event->accept();
    return;
  }
  MaterialButton::mousePressEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    // As with an ordinary button, the press must have begun here and the release must fall inside;
    // dragging off the swatch cancels the click.
    const bool clicked = m_rightPressed && rect().contains(event->position().toPoint());
    // Cleared whether or not it was a click, and before the callback runs, so no stale press is
    // left for a later release.
    m_rightPressed = false;
    if (clicked && m_onRightClick) m_onRightClick();
    return;
  }
  MaterialButton::mouseReleaseEvent(event);
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF box(rect());
  const Theme& look = theme();
  if (m_marked) {
    // The mark takes precedence over hover and press, so a marked swatch keeps its primary border
    // under the pointer.
    paint(painter, box, m_color, look.primary(), kMarkWidth, kCornerRadius);
  } else {
    // Hovered, the border darkens instead of a state layer, which would change the colour shown.
    const QColor border = isHovered() || isDown() ? look.outline() : QColor::fromRgba(kBorderColor);
    paint(painter, box, m_color, border, kBorderWidth, kCornerRadius);
  }
  if (hasVisibleFocus()) material::paintFocusRing(painter, box, kCornerRadius, look.secondary());
}

}  // namespace mosalint
