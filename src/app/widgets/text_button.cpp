/*
 * Gives LabelButton a look with a transparent container and a label colour chosen by the surface
 * behind it; look() reads the flag afresh, so changing it needs only a repaint.
 */
#include "app/widgets/text_button.h"

#include "app/theme/theme.h"

namespace mosalint {

TextButton::TextButton(const Theme& theme, const QString& label, std::string_view icon,
                       QWidget* parent)
    : LabelButton(theme, label, icon, parent) {}

void TextButton::setOnInverseSurface(bool onInverse) {
  m_onInverse = onInverse;
  update();
}

LabelButton::Look TextButton::look() const {
  return {QColor(Qt::transparent), m_onInverse ? theme().inversePrimary() : theme().primary(), 12,
          iconName().empty() ? 12 : 16};
}

}  // namespace mosalint
