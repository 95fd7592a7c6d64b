#pragma once

// The two drawing colours as a pair of overlapping swatches: the primary (the left button's) in
// front at the top left, the secondary (the right button's) behind it at the bottom right. A
// click reports itself (the owner swaps the colours); the tooltip names the command.
#include <cstdint>

#include "app/widgets/material_button.h"
#include "core/model/default_colors.h"

namespace mosalint {

class ColorPair : public MaterialButton {
 public:
  /// A side x side pair; each swatch takes 0.68 of the side. theme must outlive it.
  ColorPair(const Theme& theme, int side, QWidget* parent = nullptr);

  void setColors(std::uint32_t primary, std::uint32_t secondary);
  std::uint32_t primary() const { return m_primary; }
  std::uint32_t secondary() const { return m_secondary; }

  QSize sizeHint() const override { return QSize(m_side, m_side); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_side;
  std::uint32_t m_primary = kDefaultDrawingColor;
  std::uint32_t m_secondary = kDefaultSecondaryColor;
};

}  // namespace mosalint
