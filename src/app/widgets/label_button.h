#pragma once

// The shared body of the kit's labelled buttons (FilledButton, TextButton): a pill 40 high with
// an optional 18-unit icon before the label; subclasses choose colours and padding.
#include <QColor>
#include <string>
#include <string_view>

#include "app/widgets/material_button.h"

namespace mosalint {

class LabelButton : public MaterialButton {
 public:
  static constexpr int kHeight = 40;
  static constexpr int kIconSize = 18;
  static constexpr int kMinWidth = 64;

  void setIconName(std::string_view icon);
  const std::string& iconName() const { return m_icon; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  struct Look {
    QColor container;
    QColor content;
    int paddingStart;  // before the icon, or the label when there is no icon
    int paddingEnd;
  };

  LabelButton(const Theme& theme, const QString& label, std::string_view icon, QWidget* parent);

  /// The enabled look; disabled buttons draw in on-surface at the Material disabled opacities.
  virtual Look look() const = 0;

  void paintEvent(QPaintEvent* event) override;

 private:
  std::string m_icon;
};

}  // namespace mosalint
