/*
 * Draws a checkable button with an icon above its name, in a horizontal form or in a vertical one
 * that can collapse to a small square. Two amounts from 0 to 1 shape it: m_selection blends the
 * colours, border and shadow, and m_collapse interpolates the vertical box. setSelected changes
 * the checked state at once while m_selection may follow by animation. Hit testing, painting and
 * the widget's fixed size all derive from currentBoxSize, so whatever changes the box must set the
 * fixed size again.
 */
#include "app/widgets/tool_chip.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/theme/material_icons.h"
#include "app/theme/theme.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kIconNameGap = 2;
// Room kept between the name and each side of the box, the border included.
constexpr int kNameInset = 6;

}  // namespace

ToolChip::ToolChip(const Theme& theme, std::string_view icon, const QString& name, Form form,
                   QWidget* parent)
    : MaterialButton(theme, parent), m_icon(icon), m_form(form) {
  setCheckable(true);
  // Must precede the sizeHint call below, because a horizontal chip's width is measured from its
  // name.
  setText(name);
  setAccessibleName(name);
  m_selectionAnimation.setDuration(kAnimationMs);
  m_selectionAnimation.setEasingCurve(QEasingCurve::OutCubic);
  connect(&m_selectionAnimation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) {
            // A frame changes only the blend, on which the box size does not depend, so a repaint
            // is enough.
            m_selection = value.toReal();
            update();
          });
  setFixedSize(sizeHint());
}

QSize ToolChip::boxSize(Form form, bool collapsed) {
  if (form == Form::Horizontal) return QSize(56, 52);
  return collapsed ? QSize(36, 36) : QSize(56, 48);
}

QSize ToolChip::currentBoxSize() const {
  if (m_form == Form::Horizontal) {
    // The strip across the top has room to spare: a long name ("Eyedropper") widens its chip
    // rather than being cut. Measured in bold, the selected weight, so the chip keeps one size.
    const int named =
        static_cast<int>(std::ceil(QFontMetricsF(nameFont(true)).horizontalAdvance(text()))) + 1 +
        2 * kNameInset;
    // A name 60 wide needs 60 + 1 + 2 * 6 = 73 and widens the box; one 30 wide needs 43 and keeps
    // the base 56.
    const QSize base = boxSize(Form::Horizontal);
    return QSize(std::max(base.width(), named), base.height());
  }
  const QSize from = boxSize(Form::Vertical, false);
  const QSize to = boxSize(Form::Vertical, true);
  // At a collapse of 0.5 the box is 46 x 42, halfway between 56 x 48 and 36 x 36.
  return QSize(qRound(std::lerp(qreal(from.width()), qreal(to.width()), m_collapse)),
               qRound(std::lerp(qreal(from.height()), qreal(to.height()), m_collapse)));
}

QSize ToolChip::sizeHint() const {
  return currentBoxSize() + QSize(2 * kMargin, 2 * kMargin);
}

QRect ToolChip::boxRect() const {
  return QRect(QPoint(kMargin, kMargin), currentBoxSize());
}

bool ToolChip::hitButton(const QPoint& position) const {
  return boxRect().contains(position);
}

int ToolChip::iconSize() const {
  return m_form == Form::Horizontal ? 22 : 20;
}

QFont ToolChip::nameFont() const {
  return nameFont(isSelected());
}

QFont ToolChip::nameFont(bool selected) const {
  return theme().font(m_form == Form::Horizontal ? 10 : 9, selected ? QFont::Bold : QFont::Normal);
}

void ToolChip::setSelected(bool selected, bool animated) {
  // With the state unchanged and no fade running, the blend just settles at its end value. While a
  // fade runs, even an equal state goes on below, so that an unanimated call can cut the fade
  // short.
  if (selected == isSelected() && m_selectionAnimation.state() != QAbstractAnimation::Running) {
    m_selection = selected ? 1.0 : 0.0;
    return;
  }
  setChecked(selected);
  setAccessibleName(selected ? text() + QStringLiteral(", selected") : text());
  const qreal target = selected ? 1.0 : 0.0;
  m_selectionAnimation.stop();
  if (animated && isVisible()) {
    // Starts from the present blend rather than from the opposite end, so a reversal does not
    // jump: deselected at 0.6, the chip fades from 0.6 to 0.
    m_selectionAnimation.setStartValue(m_selection);
    m_selectionAnimation.setEndValue(target);
    m_selectionAnimation.start();
  } else {
    m_selection = target;
  }
  update();
}

void ToolChip::finishAnimation() {
  if (m_selectionAnimation.state() == QAbstractAnimation::Running) {
    m_selectionAnimation.stop();
    // Stopping an animation does not deliver its end value, so the blend is set by hand.
    m_selection = isSelected() ? 1.0 : 0.0;
    update();
  }
}

void ToolChip::setCollapseAmount(qreal amount) {
  // Clamped before the comparison, so repeated overshoots such as 1.2 count as 1 and do not resize
  // the chip again.
  amount = std::clamp(amount, 0.0, 1.0);
  if (m_form == Form::Horizontal || amount == m_collapse) return;
  m_collapse = amount;
  setFixedSize(sizeHint());
  update();
}

QString ToolChip::shownName() const {
  // The name fades out over the first half of the collapse; past it there is no room.
  if (m_form == Form::Vertical && m_collapse >= 0.5) return QString();
  // For the horizontal name 60 wide, the box of 73 leaves 73 - 12 = 61, so it is not cut.
  const int room =
      currentBoxSize().width() - 2 * (m_form == Form::Horizontal ? kNameInset : kBorder + 2);
  return QFontMetrics(nameFont()).elidedText(text(), Qt::ElideRight, room);
}

void ToolChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF box(boxRect());
  const qreal t = m_selection;
  if (!isEnabled()) painter.setOpacity(material::kDisabledContentOpacity);

  // The shadow's opacity grows with the blend up to 0.22; at 0 there is nothing to draw.
  if (t > 0) {
    material::paintShadow(painter, box, kRadius, 3, 1.5,
                          material::withOpacity(theme().shadow(), 0.22 * t));
  }
  material::fillRoundedRect(
      painter, box, kRadius,
      material::mix(theme().surfaceContainerLow(), theme().primaryContainer(), t));
  // The border is always there, transparent when unselected, so the chip keeps one size.
  material::strokeRoundedRect(painter, box, kRadius, material::withOpacity(theme().primary(), t),
                              kBorder);
  const QColor content = material::mix(theme().onSurface(), theme().onPrimaryContainer(), t);
  // Box and radius shrink by the same border width, so the hover tint stays inside the border and
  // its corners stay concentric.
  material::paintStateLayer(painter, box.adjusted(kBorder, kBorder, -kBorder, -kBorder),
                            kRadius - kBorder, content, stateOpacity());

  const QString name = shownName();
  const int icon = iconSize();
  const QFont font = nameFont();
  const QFontMetrics metrics(font);
  // At a collapse of 0.25 the name is at half opacity. It reaches 0 at 0.5, just where shownName
  // begins to return no text, so the name does not vanish abruptly.
  const qreal nameOpacity = m_form == Form::Vertical ? std::max(0.0, 1.0 - 2.0 * m_collapse) : 1.0;
  const int nameHeight = name.isEmpty() ? 0 : metrics.height();
  // Icon and name are centred as one block, and the icon alone once the name is gone. In a box 52
  // high, an icon of 22 and a name 12 high make 22 + 2 + 12 = 36, so the block starts 8 below the
  // box's top.
  const qreal blockHeight = icon + (name.isEmpty() ? 0 : kIconNameGap + nameHeight);
  const qreal top = box.top() + (box.height() - blockHeight) / 2.0;
  MaterialIcons::draw(painter, QRectF(box.left(), top, box.width(), icon), m_icon, icon, content);
  if (!name.isEmpty()) {
    painter.save();
    // Multiplied into the current opacity, so a disabled chip's name stays dimmed; the restore
    // keeps this fade off the focus ring.
    painter.setOpacity(painter.opacity() * nameOpacity);
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(QRectF(box.left(), top + icon + kIconNameGap, box.width(), nameHeight),
                     Qt::AlignHCenter | Qt::AlignTop, name);
    painter.restore();
  }
  if (hasVisibleFocus()) {
    // Around the box, in its margin, so focus never reads as the selection border.
    material::paintFocusRing(painter, box.adjusted(-kMargin, -kMargin, kMargin, kMargin),
                             kRadius + kMargin, theme().secondary());
  }
}

}  // namespace mosalint
