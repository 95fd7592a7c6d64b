#pragma once

// A square of one ARGB colour with a border: the palette's and the recent colours' swatches, the
// checkerboard dialog's cell colours, the picker's preview. Colours that are not opaque show over
// a small checkerboard, so a see-through swatch still reads as one. A swatch is a button: a click
// or Enter/Space reports it; the owner decides what it means.
#include <QColor>
#include <QRectF>
#include <cstdint>
#include <functional>

#include "app/widgets/material_button.h"

class QPainter;

namespace mosalint {

class ColorSwatch : public MaterialButton {
 public:
  /// The border of a swatch that is not marked.
  static constexpr QRgb kBorderColor = 0xFFBDBDBD;
  static constexpr qreal kBorderWidth = 1;
  /// The border of a marked swatch (the drawing colour), in the theme's primary colour.
  static constexpr qreal kMarkWidth = 3;
  static constexpr qreal kCornerRadius = 4;

  /// A side x side swatch; theme must outlive it.
  ColorSwatch(const Theme& theme, std::uint32_t color, int side, QWidget* parent = nullptr);

  void setColor(std::uint32_t color);
  std::uint32_t color() const { return m_color; }
  /// A marked swatch has the thick border in the primary colour; assistive technology hears it
  /// as the drawing colour ("#FF0000, drawing color").
  void setMarked(bool marked);
  bool isMarked() const { return m_marked; }

  QSize sizeHint() const override { return m_side; }

  /// Called when the swatch is clicked with the right button (pressed and released over it).
  void setOnRightClick(std::function<void()> onRightClick) {
    m_onRightClick = std::move(onRightClick);
  }

  /// Paints a swatch of color into box: the colour (over a checkerboard unless opaque), then a
  /// border of borderWidth in border inside the box.
  static void paint(QPainter& painter, const QRectF& box, std::uint32_t color, const QColor& border,
                    qreal borderWidth, qreal radius);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void nameForAssistiveTechnology();

  std::function<void()> m_onRightClick;
  bool m_rightPressed = false;
  std::uint32_t m_color;
  QSize m_side;
  bool m_marked = false;
};

}  // namespace mosalint
