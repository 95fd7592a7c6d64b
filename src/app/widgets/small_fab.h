#pragma once

// A small floating action button (the "Hide Frames" / "Show Frames" toggle over the canvas): a
// 40 x 40 rounded square in the primary container with a 24-unit icon and a soft shadow. The
// widget is larger than the button by kShadowMargin on each side so the shadow is not cut off;
// only the button itself takes clicks.
#include <string>
#include <string_view>

#include "app/widgets/material_button.h"

namespace mosalint {

class SmallFab : public MaterialButton {
 public:
  static constexpr int kSide = 40;
  static constexpr int kRadius = 12;
  static constexpr int kIconSize = 24;
  static constexpr int kShadowMargin = 8;

  /// theme must outlive the button.
  SmallFab(const Theme& theme, std::string_view icon, const QString& toolTip,
           QWidget* parent = nullptr);

  void setIconName(std::string_view icon);
  const std::string& iconName() const { return m_icon; }

  /// The button's box inside the widget.
  QRect bodyRect() const;
  /// Moves the widget so that the button's box keeps inset from its parent's bottom-right corner.
  void placeAtBottomRight(int inset);
  /// The same, and again after every resize of the parent.
  void keepAtBottomRight(int inset);

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool hitButton(const QPoint& position) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string m_icon;
  int m_anchorInset = -1;  // kept from the parent's bottom-right corner when not negative
};

}  // namespace mosalint
