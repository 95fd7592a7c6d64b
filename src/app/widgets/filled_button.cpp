/*
 * Gives LabelButton the primary colour with on-primary content, and a smaller start padding before
 * an icon than before a bare label.
 */
#include "app/widgets/filled_button.h"

#include "app/theme/theme.h"

namespace mosalint {

FilledButton::FilledButton(const Theme& theme, const QString& label, std::string_view icon,
                           QWidget* parent)
    : LabelButton(theme, label, icon, parent) {}

LabelButton::Look FilledButton::look() const {
  return {theme().primary(), theme().onPrimary(), iconName().empty() ? 24 : 16, 24};
}

}  // namespace mosalint
