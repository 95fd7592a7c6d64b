#pragma once

#include <QProxyStyle>

#include "app/theme/color_scheme.h"

namespace mosalint {

/// The Fusion style with Material check boxes and spin boxes; everything else comes from Fusion,
/// the palette and the theme's style sheet. Fusion is the one Qt style that follows the palette on
/// every platform.
class MaterialStyle : public QProxyStyle {
 public:
  explicit MaterialStyle(const ColorScheme& scheme);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

 private:
  void drawCheckBox(const QStyleOption& option, QPainter& painter) const;
  void drawSpinArrow(const QStyleOption& option, QPainter& painter, bool up) const;

  ColorScheme m_scheme;
};

}  // namespace mosalint
