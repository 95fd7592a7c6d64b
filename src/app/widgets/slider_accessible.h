#pragma once

// What assistive technology sees of a Slider: a slider with its name, its value and range, and
// its value text ("8 FPS"); setting the value through it is a finished change of the user's.
#include <QAccessibleWidget>

namespace mosalint {

class Slider;

class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SliderAccessible(Slider* slider);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text type) const override;

  // QAccessibleValueInterface
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  Slider* slider() const;
};

}  // namespace mosalint
