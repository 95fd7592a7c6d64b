/*
 * Answers accessibility queries by reading the live slider at each call, and hands writes to its
 * changeTo, so they signal as a user's change does.
 */
#include "app/widgets/slider_accessible.h"

#include <cmath>

#include "app/widgets/slider.h"

namespace mosalint {

SliderAccessible::SliderAccessible(Slider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

Slider* SliderAccessible::slider() const {
  return static_cast<Slider*>(widget());
}

void* SliderAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast selects the second base's subobject; a bare this would give the caller the wrong
  // address.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString SliderAccessible::text(QAccessible::Text type) const {
  if (type == QAccessible::Value) return slider()->valueLabelText();
  return QAccessibleWidget::text(type);
}

QVariant SliderAccessible::currentValue() const {
  return slider()->value();
}

// Text that is no number, NaN, infinity and writes to a disabled slider are dropped silently; a
// number out of range passes, since changeTo clamps it.
void SliderAccessible::setCurrentValue(const QVariant& value) {
  bool isNumber = false;
  const double number = value.toDouble(&isNumber);
  if (isNumber && std::isfinite(number) && slider()->isEnabled()) slider()->changeTo(number);
}

QVariant SliderAccessible::maximumValue() const {
  return slider()->maximum();
}

QVariant SliderAccessible::minimumValue() const {
  return slider()->minimum();
}

// 0 means continuous. With 29 divisions over 1..30 the step is (30 - 1) / 29 = 1.
QVariant SliderAccessible::minimumStepSize() const {
  const int divisions = slider()->divisions();
  if (divisions <= 0) return 0.0;
  return (slider()->maximum() - slider()->minimum()) / divisions;
}

}  // namespace mosalint
