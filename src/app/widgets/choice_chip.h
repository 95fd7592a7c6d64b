#pragma once

// A Material choice chip (the size presets of the new-canvas and import dialogs): a label in an
// outlined box 32 high; selected, it fills with the secondary container and shows a check mark.
// The owner decides the selection: a click reports itself and leaves the flag to the owner.
#include "app/widgets/material_button.h"

namespace mosalint {

class ChoiceChip : public MaterialButton {
 public:
  static constexpr int kHeight = 32;
  static constexpr int kRadius = 8;
  static constexpr int kCheckSize = 18;

  /// theme must outlive the chip.
  ChoiceChip(const Theme& theme, const QString& label, bool selected = false,
             QWidget* parent = nullptr);

  void setSelected(bool selected) { setChecked(selected); }
  bool isSelected() const { return isChecked(); }
  /// The label's pixel size (14 unless set).
  void setLabelPixelSize(int pixelSize);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void nextCheckState() override {}
  void checkStateSet() override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace mosalint
