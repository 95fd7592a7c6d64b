#pragma once

// The low-emphasis button of dialogs: "Cancel", "More Apps"; a label in the primary colour with
// no container until hovered.
#include "app/widgets/label_button.h"

namespace mosalint {

class TextButton : public LabelButton {
 public:
  /// theme must outlive the button.
  TextButton(const Theme& theme, const QString& label, std::string_view icon = {},
             QWidget* parent = nullptr);

  /// On an inverse-surface container (the busy indicator's plate) the label takes the inverse
  /// primary colour, as a snack's action does.
  void setOnInverseSurface(bool onInverse);

 protected:
  Look look() const override;

 private:
  bool m_onInverse = false;
};

}  // namespace mosalint
