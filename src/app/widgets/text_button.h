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

 protected:
  Look look() const override;
};

}  // namespace mosalint
