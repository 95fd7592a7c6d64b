#pragma once

// One tool's button in the tool panel: the tool's icon above its name in a rounded box. Selected,
// it fills with the primary container, gains a 2-unit primary border and a soft shadow; the change
// is animated. Three forms: horizontal (at least 56 wide, wider for a name that needs it, icon 22,
// name 10), vertical (56 x 48, icon 20, name 9, cut with an ellipsis) and collapsed (36 x 36, icon
// only); the panel moves a chip between the vertical and collapsed forms by degrees. The widget
// keeps a margin around the box for the shadow; only the box takes clicks. The owner decides the
// selection: a click only reports itself.
#include <QVariantAnimation>
#include <string>
#include <string_view>

#include "app/widgets/material_button.h"

namespace mosalint {

class ToolChip : public MaterialButton {
 public:
  enum class Form { Horizontal, Vertical };

  static constexpr int kMargin = 4;
  static constexpr int kBorder = 2;
  static constexpr int kRadius = 12;
  static constexpr int kAnimationMs = 150;

  /// theme must outlive the chip.
  ToolChip(const Theme& theme, std::string_view icon, const QString& name, Form form,
           QWidget* parent = nullptr);

  /// The box's size in a form (the horizontal form's narrowest); collapsed is the vertical form's
  /// icon-only size.
  static QSize boxSize(Form form, bool collapsed = false);

  /// Selected or not; assistive technology hears the name with ", selected" ("Pencil,
  /// selected") and the checked state.
  void setSelected(bool selected, bool animated = true);
  bool isSelected() const { return isChecked(); }
  /// 0 is the expanded vertical form, 1 the collapsed one; values between are the way there.
  void setCollapseAmount(qreal amount);
  qreal collapseAmount() const { return m_collapse; }
  bool isCollapsed() const { return m_collapse >= 1.0; }
  Form form() const { return m_form; }
  const std::string& iconName() const { return m_icon; }
  /// The name as drawn: whole, or cut with an ellipsis to fit the box; empty when collapsed.
  QString shownName() const;

  /// Jumps to the end of a running selection animation.
  void finishAnimation();

  /// The box inside the widget.
  QRect boxRect() const;
  QSize sizeHint() const override;

 protected:
  void nextCheckState() override {}
  bool hitButton(const QPoint& position) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize currentBoxSize() const;
  int iconSize() const;
  QFont nameFont() const;
  QFont nameFont(bool selected) const;

  std::string m_icon;
  Form m_form;
  qreal m_collapse = 0.0;
  qreal m_selection = 0.0;  // 0 unselected .. 1 selected, animated
  QVariantAnimation m_selectionAnimation;
};

}  // namespace mosalint
