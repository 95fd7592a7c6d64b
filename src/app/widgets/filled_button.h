#pragma once

// The filled (emphasised) button of dialogs and forms: "Delete", "Select", "Create", "Close".
#include "app/widgets/label_button.h"

namespace mosalint {

class FilledButton : public LabelButton {
 public:
  /// theme must outlive the button.
  FilledButton(const Theme& theme, const QString& label, std::string_view icon = {},
               QWidget* parent = nullptr);

 protected:
  Look look() const override;
};

}  // namespace mosalint
