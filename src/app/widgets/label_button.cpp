/*
 * Measures and paints a pill with a label and an optional icon, taking colours and paddings from
 * the subclass through look(). sizeHint() and paintEvent() add up the same paddings, icon, gap and
 * label width; change them together, or the label is elided too early or sits off centre.
 */
#include "app/widgets/label_button.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/theme/material_icons.h"
#include "app/theme/theme.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kIconGap = 8;

}  // namespace

LabelButton::LabelButton(const Theme& theme, const QString& label, std::string_view icon,
                         QWidget* parent)
    : MaterialButton(theme, parent), m_icon(icon) {
  setText(label);
  setFont(theme.font(Theme::kLabelLarge, QFont::Medium));
  // The constructor must not call sizeHint(): that needs look(), which is pure virtual until the
  // subclass is built.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LabelButton::setIconName(std::string_view icon) {
  if (m_icon == icon) return;
  m_icon = std::string(icon);
  // Gaining or losing the icon changes the width by 18 + 8 = 26, so the layout has to ask again.
  updateGeometry();
  update();
}

// With paddings 16 and 24, an icon and a label 50 wide, the width is 16 + 50 + 24 + 26 = 116.
// Paddings of 24 and a bare label 10 wide give 58, raised to 64.
QSize LabelButton::sizeHint() const {
  const Look l = look();
  int width = l.paddingStart + QFontMetrics(font()).horizontalAdvance(text()) + l.paddingEnd;
  if (!m_icon.empty()) width += kIconSize + kIconGap;
  return QSize(std::max(kMinWidth, width), kHeight);
}

void LabelButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF box(rect());
  const qreal radius = box.height() / 2.0;
  Look l = look();
  if (!isEnabled()) {
    const QColor onSurface = theme().onSurface();
    // A look with a transparent container stays without one when disabled.
    if (l.container.alpha() > 0)
      l.container = material::withOpacity(onSurface, material::kDisabledContainerOpacity);
    l.content = material::withOpacity(onSurface, material::kDisabledContentOpacity);
  }
  material::fillRoundedRect(painter, box, radius, l.container);
  material::paintStateLayer(painter, box, radius, l.content, stateOpacity());

  // The icon and label sit together, centred when the button is wider than it needs.
  const QFontMetrics metrics(font());
  const int labelWidth = metrics.horizontalAdvance(text());
  const int contentWidth = labelWidth + (m_icon.empty() ? 0 : kIconSize + kIconGap);
  const int natural = l.paddingStart + contentWidth + l.paddingEnd;
  // A button of 140 with a natural width of 116 shifts its content by 12. A narrower one keeps the
  // start padding, and the label is elided instead.
  qreal x = l.paddingStart + std::max(0, width() - natural) / 2.0;
  if (!m_icon.empty()) {
    const QRectF iconBox(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    MaterialIcons::draw(painter, iconBox, m_icon, kIconSize, l.content);
    x += kIconSize + kIconGap;
  }
  painter.setPen(l.content);
  painter.setFont(font());
  // At the natural width of 116 the label starts at 42 and gets 116 - 42 - 24 + 1 = 51, one more
  // than its 50, so it is not elided.
  const QRectF labelBox(x, 0, std::max(0.0, width() - x - l.paddingEnd + 1), height());
  painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(text(), Qt::ElideRight, qRound(labelBox.width())));
  if (hasVisibleFocus()) {
    if (l.container.alpha() > 0)
      material::paintFocusRing(painter, box, radius, theme().secondary(), theme().surface());
    else
      material::paintFocusRing(painter, box, radius, theme().secondary());
  }
}

}  // namespace mosalint
