/*
 * Draws a rounded icon button inside a larger widget that leaves room for its shadow, and can hold
 * that button near its parent's bottom-right corner. Painting, hit testing and placement all count
 * on the same margin, so they must change together. Anchoring rests on an event filter on the
 * parent, which places the widget again at each resize.
 */
#include "app/widgets/small_fab.h"

#include <QEvent>
#include <QPainter>

#include "app/theme/material_icons.h"
#include "app/theme/theme.h"
#include "app/widgets/material_paint.h"

namespace mosalint {

SmallFab::SmallFab(const Theme& theme, std::string_view icon, const QString& toolTip,
                   QWidget* parent)
    : MaterialButton(theme, parent), m_icon(icon) {
  setToolTip(toolTip);
  // Each side is 40 + 2 * 8 = 56.
  setFixedSize(sizeHint());
}

QSize SmallFab::sizeHint() const {
  return QSize(kSide + 2 * kShadowMargin, kSide + 2 * kShadowMargin);
}

void SmallFab::setIconName(std::string_view icon) {
  if (m_icon == icon) return;
  m_icon = std::string(icon);
  update();
}

QRect SmallFab::bodyRect() const {
  return QRect(kShadowMargin, kShadowMargin, kSide, kSide);
}

void SmallFab::placeAtBottomRight(int inset) {
  if (!parentWidget()) return;
  const QSize area = parentWidget()->size();
  // Only one margin is subtracted, as the body starts one margin into the widget. In a parent 400
  // wide with inset 16, x is 400 - 16 - 40 - 8 = 336, so the body spans 344 to 384 and ends 16
  // from the edge.
  move(area.width() - inset - kSide - kShadowMargin, area.height() - inset - kSide - kShadowMargin);
}

void SmallFab::keepAtBottomRight(int inset) {
  if (!parentWidget()) return;
  // A negative inset means that the parent is not watched yet; later calls only change the inset.
  if (m_anchorInset < 0) parentWidget()->installEventFilter(this);
  m_anchorInset = inset;
  placeAtBottomRight(inset);
}

bool SmallFab::eventFilter(QObject* watched, QEvent* event) {
  // The parent already has its new size when its resize event arrives, so placing from size() is
  // correct here.
  if (watched == parentWidget() && event->type() == QEvent::Resize && m_anchorInset >= 0)
    placeAtBottomRight(m_anchorInset);
  return MaterialButton::eventFilter(watched, event);
}

bool SmallFab::hitButton(const QPoint& position) const {
  return bodyRect().contains(position);
}

void SmallFab::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF body(bodyRect());
  if (!isEnabled()) painter.setOpacity(material::kDisabledContentOpacity);
  // Material's level 3, raised to level 4 under the pointer.
  const bool raised = isHovered() && isEnabled();
  material::paintShadow(painter, body, kRadius, raised ? 5 : 4, raised ? 3 : 2,
                        material::withOpacity(theme().shadow(), 0.28));
  material::fillRoundedRect(painter, body, kRadius, theme().primaryContainer());
  const QColor content = theme().onPrimaryContainer();
  material::paintStateLayer(painter, body, kRadius, content, stateOpacity());
  MaterialIcons::draw(painter, body, m_icon, kIconSize, content);
  if (hasVisibleFocus()) {
    const qreal gap = 4;
    // The radius grows by the same gap, 12 + 4 = 16, so the ring's corners stay concentric with
    // the body's.
    material::paintFocusRing(painter, body.adjusted(-gap, -gap, gap, gap), kRadius + gap,
                             theme().secondary());
  }
}

}  // namespace mosalint
