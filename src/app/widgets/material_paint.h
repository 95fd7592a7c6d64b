#pragma once

// Painting pieces every Material widget of the kit shares: state layers, the focus ring, rounded
// boxes and soft shadows, so each widget paints the same way and none repeats the maths.
#include <QColor>
#include <QRectF>

class QPainter;

namespace mosalint::material {

// Opacity of the content colour laid over a widget for its interaction state.
inline constexpr qreal kHoverOpacity = 0.08;
inline constexpr qreal kPressedOpacity = 0.10;
inline constexpr qreal kFocusOpacity = 0.10;
// Disabled widgets draw their content, and their container, at these opacities of on-surface.
inline constexpr qreal kDisabledContentOpacity = 0.38;
inline constexpr qreal kDisabledContainerOpacity = 0.12;

inline constexpr qreal kFocusRingWidth = 2.0;
inline constexpr qreal kFocusGapWidth = 1.5;

/// color with its alpha multiplied by opacity.
QColor withOpacity(QColor color, qreal opacity);

/// The state layer's opacity: pressed over focused over hovered, 0 when idle.
qreal stateLayerOpacity(bool hovered, bool pressed, bool focused);

/// Fills rect, corners of radius (clamped to half the shorter side), with color.
void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);

/// Strokes a border of width inside rect, so the border never spills out of it.
void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                       qreal width = 1.0);

/// The state layer: content at the state's opacity over the widget's shape.
void paintStateLayer(QPainter& painter, const QRectF& shape, qreal radius, const QColor& content,
                     qreal opacity);

/// The keyboard focus ring, drawn just inside shape so a widget needs no extra margin for it;
/// widgets with a margin pass their box grown into it, so the ring stands apart from the box.
void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color);
/// The ring over a filled shape: a line in gap (the surface's colour) runs inside the ring, so it
/// stands apart from a fill as dark as itself (a filled button's primary).
void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color,
                    const QColor& gap);

/// A soft shadow under body (its box, corner radius radius): blur spreads it, offsetY moves it
/// down. The blurred picture is cached by size, so repeated paints only draw a pixmap.
void paintShadow(QPainter& painter, const QRectF& body, qreal radius, qreal blur, qreal offsetY,
                 const QColor& color);

/// Linear interpolation of two colours, channel by channel, t in 0..1.
QColor mix(const QColor& from, const QColor& to, qreal t);

}  // namespace mosalint::material
