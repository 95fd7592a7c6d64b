/*
 * Paints the button in layers, from the container up through border, state layer and icon to the
 * focus ring, using the variant, the colour overrides and the hover, press and focus state of
 * MaterialButton. The count badge is a separate widget, made on demand and normally a sibling of
 * the button, so that it can reach past the button's edges.
 */
#include "app/widgets/icon_button.h"

#include <QPainter>
#include <algorithm>

#include "app/theme/material_icons.h"
#include "app/theme/theme.h"
#include "app/widgets/count_badge.h"
#include "app/widgets/material_paint.h"

namespace mosalint {

// An icon of 24 gets the minimum box of 40; one of 32 gets 32 + 16 = 48.
IconButton::IconButton(const Theme& theme, std::string_view icon, int iconSize,
                       const QString& toolTip, QWidget* parent)
    : MaterialButton(theme, parent),
      m_icon(icon),
      m_iconSize(iconSize),
      m_boxSize(std::max(40, iconSize + 16), std::max(40, iconSize + 16)),
      m_disabledOpacity(material::kDisabledContentOpacity) {
  setToolTip(toolTip);
  setFixedSize(m_boxSize);
}

IconButton::~IconButton() {
  // The badge usually belongs to the button's parent, so Qt would not delete it with the button.
  // If the parent has deleted it already, the QPointer is null and this does nothing.
  delete m_badge;
}

void IconButton::setIconName(std::string_view icon) {
  if (m_icon == icon) return;
  m_icon = std::string(icon);
  update();
}

void IconButton::setVariant(Variant variant) {
  if (m_variant == variant) return;
  m_variant = variant;
  update();
}

void IconButton::setBoxSize(QSize size) {
  if (m_boxSize == size) return;
  m_boxSize = size;
  setFixedSize(size);
  updateGeometry();
}

void IconButton::setCornerRadius(qreal radius) {
  m_cornerRadius = radius;
  update();
}

void IconButton::setDisabledOpacity(qreal opacity) {
  m_disabledOpacity = opacity;
  update();
}

void IconButton::setIconColor(std::optional<QColor> color) {
  m_iconColor = color;
  update();
}

void IconButton::setContainerColor(std::optional<QColor> color) {
  m_containerColor = color;
  update();
}

void IconButton::setBadgeCount(int count) {
  if (!m_badge) {
    if (count <= 0) return;
    // Starts under the parent follow() would choose, so attaching need not move it to another.
    m_badge = new CountBadge(theme(), parentWidget() ? parentWidget() : this);
    m_badge->attachTo(this);
  }
  m_badge->setCount(count);
}

int IconButton::badgeCount() const {
  return m_badge ? m_badge->count() : 0;
}

// The result tints the state layer as well as the icon, so setIconColor() also changes the hover
// and press look.
QColor IconButton::contentColor() const {
  if (m_iconColor) return *m_iconColor;
  switch (m_variant) {
    case Variant::Filled:
      return theme().onPrimary();
    case Variant::Tonal:
      return theme().onSecondaryContainer();
    case Variant::Standard:
    case Variant::Outlined:
      break;
  }
  return theme().onSurfaceVariant();
}

void IconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF box(rect());
  // A negative radius on a 40 x 40 box gives 20, a full circle.
  const qreal radius =
      m_cornerRadius < 0 ? std::min(box.width(), box.height()) / 2.0 : m_cornerRadius;
  const bool enabled = isEnabled();
  // Painter opacity affects only what is drawn after it, so it is set before the container.
  if (!enabled) painter.setOpacity(m_disabledOpacity);

  // The filled and tonal variants replace this colour with their own, so a container colour that
  // was set shows on standard and outlined buttons.
  QColor container = m_containerColor.value_or(QColor(Qt::transparent));
  if (m_variant == Variant::Filled) container = theme().primary();
  if (m_variant == Variant::Tonal) container = theme().secondaryContainer();
  material::fillRoundedRect(painter, box, radius, container);
  if (m_variant == Variant::Outlined) {
    // Disabled, the border fades further than the opacity alone would take it.
    material::strokeRoundedRect(painter, box, radius,
                                enabled ? theme().outline() : theme().outlineVariant());
  }
  const QColor content = contentColor();
  material::paintStateLayer(painter, box, radius, content, stateOpacity());
  // Drawn after the state layer, so the tint lies beneath the icon and does not veil it.
  MaterialIcons::draw(painter, box, m_icon, m_iconSize, content);
  if (hasVisibleFocus()) material::paintFocusRing(painter, box, radius, theme().secondary());
}

}  // namespace mosalint
