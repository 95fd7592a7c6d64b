#pragma once

// A Material icon button: one icon in a box with a state layer, a tooltip, and optionally a count
// badge over its top-right corner. Variants: standard (no container), filled, tonal, outlined.
#include <QColor>
#include <QPointer>
#include <optional>
#include <string>
#include <string_view>

#include "app/widgets/count_badge.h"
#include "app/widgets/material_button.h"

namespace mosalint {

class IconButton : public MaterialButton {
 public:
  enum class Variant { Standard, Filled, Tonal, Outlined };

  /// A square box of max(40, iconSize + 16), fully rounded.
  IconButton(const Theme& theme, std::string_view icon, int iconSize, const QString& toolTip,
             QWidget* parent = nullptr);
  ~IconButton() override;

  void setIconName(std::string_view icon);
  const std::string& iconName() const { return m_icon; }
  int iconPixelSize() const { return m_iconSize; }

  void setVariant(Variant variant);
  Variant variant() const { return m_variant; }
  /// The widget's size; the box fills it.
  void setBoxSize(QSize size);
  /// Corner radius of the box; negative means fully rounded.
  void setCornerRadius(qreal radius);
  /// The opacity of the whole button while disabled (0.38 unless set).
  void setDisabledOpacity(qreal opacity);
  /// Draws the icon in color instead of the variant's content colour.
  void setIconColor(std::optional<QColor> color);
  /// Fills the box with color (outlined and standard variants have none otherwise).
  void setContainerColor(std::optional<QColor> color);

  /// The badge shows count when it is greater than 0. The badge is made on first use.
  void setBadgeCount(int count);
  int badgeCount() const;
  CountBadge* badge() const { return m_badge; }

  QSize sizeHint() const override { return m_boxSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor contentColor() const;

  std::string m_icon;
  int m_iconSize;
  QSize m_boxSize;
  Variant m_variant = Variant::Standard;
  qreal m_cornerRadius = -1;
  qreal m_disabledOpacity;
  std::optional<QColor> m_iconColor;
  std::optional<QColor> m_containerColor;
  QPointer<CountBadge> m_badge;
};

}  // namespace mosalint
