/*
 * Paints check boxes, spin box frames and spin arrows in the colours of a scheme and leaves other
 * drawing to Fusion. Qt enters through the three overrides, which pick out what is drawn here and
 * forward the rest to QProxyStyle. The painting code builds a Theme from the stored scheme on each
 * call, so no colour is cached between paints. It wraps its painter changes in save and restore,
 * so the caller's pen, brush and hints survive.
 */
#include "app/theme/material_style.h"

#include <QAbstractSpinBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <tuple>

#include "app/theme/theme.h"

namespace mosalint {
namespace {

// Material's check box: an 18-unit box with 2-unit corners and a 2-unit line.
constexpr int kCheckBoxSize = 18;
constexpr qreal kCheckBoxCorner = 2.0;
constexpr qreal kCheckBoxLine = 2.0;

}  // namespace

// The proxy takes ownership of the Fusion style. The scheme is copied, so the style may outlive
// the one passed in.
MaterialStyle::MaterialStyle(const ColorScheme& scheme)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_scheme(scheme) {}

void MaterialStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  // Item views ask for their check marks under an element of their own, so both are caught to look
  // alike. Without an option or painter the call goes on to the base style.
  if ((element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck) && option &&
      painter) {
    drawCheckBox(*option, *painter);
    return;
  }
  if ((element == PE_IndicatorSpinUp || element == PE_IndicatorSpinDown) && option && painter) {
    drawSpinArrow(*option, *painter, element == PE_IndicatorSpinUp);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MaterialStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
  const auto* spinBox = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
  if (control != CC_SpinBox || !spinBox || !painter) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // An outlined text field, as the style sheet draws QLineEdit, with bare arrows at its end.
  const Theme theme(m_scheme);
  // Disabled wins over focus, and focus over hover; a disabled box never gets the thick focus
  // line.
  const bool enabled = spinBox->state & State_Enabled;
  const bool focused = enabled && (spinBox->state & State_HasFocus);
  QColor border = theme.outline();
  if (!enabled) {
    border = theme.disabledContainer();
  } else if (focused) {
    border = theme.primary();
  } else if (spinBox->state & State_MouseOver) {
    border = theme.onSurface();
  }
  const qreal width = focused ? 2.0 : 1.0;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(border, width));
  painter->setBrush(spinBox->palette.base());
  // The pen straddles its path, so pulling the frame in by half the line keeps the stroke inside
  // the rect: 0.5 for a 1-unit line, 1 for the 2-unit focus line.
  const QRectF frame = QRectF(spinBox->rect).adjusted(width / 2, width / 2, -width / 2, -width / 2);
  painter->drawRoundedRect(frame, 4, 4);
  painter->restore();
  if (spinBox->buttonSymbols == QAbstractSpinBox::NoButtons) return;
  for (const auto& [part, step, up] :
       {std::tuple{SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, true},
        std::tuple{SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, false}}) {
    if (!(spinBox->subControls & part)) continue;
    QStyleOption arrow(*spinBox);
    arrow.rect = subControlRect(CC_SpinBox, spinBox, part, widget);
    if (!(spinBox->stepEnabled & step)) arrow.state &= ~State_Enabled;
    drawSpinArrow(arrow, *painter, up);
  }
}

int MaterialStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return kCheckBoxSize;
    // Equals the spacing of QCheckBox in Theme::styleSheet(); change both together.
    case PM_CheckBoxLabelSpacing:
      return 8;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

void MaterialStyle::drawSpinArrow(const QStyleOption& option, QPainter& painter, bool up) const {
  const Theme theme(m_scheme);
  // A spin box at its limit marks that arrow as disabled.
  const QColor color =
      option.state & State_Enabled ? theme.onSurfaceVariant() : theme.disabledContent();
  const QPointF centre = QRectF(option.rect).center();
  const qreal half = 4.0;
  // y grows downward, so the up arrow has its tip at -2.5 and its base at +2.5. Around a centre of
  // (10, 10) that gives (6, 12.5), (14, 12.5) and (10, 7.5).
  const qreal rise = up ? -2.5 : 2.5;
  const QPointF points[] = {centre + QPointF(-half, -rise), centre + QPointF(half, -rise),
                            centre + QPointF(0, rise)};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPolygon(points, 3);
  painter.restore();
}

void MaterialStyle::drawCheckBox(const QStyleOption& option, QPainter& painter) const {
  const Theme theme(m_scheme);
  const bool enabled = option.state & State_Enabled;
  const bool checked = option.state & State_On;
  const bool mixed = option.state & State_NoChange;
  // The largest centred square that fits, capped at 18. A rect of 30 by 24 gives side 18 at offset
  // (6, 3); one of 9 by 9 gives side 9 and unit 0.5, which halves corners, line and mark.
  const int side = std::min({option.rect.width(), option.rect.height(), kCheckBoxSize});
  const QRectF box(option.rect.x() + (option.rect.width() - side) / 2.0,
                   option.rect.y() + (option.rect.height() - side) / 2.0, side, side);
  const qreal unit = side / qreal(kCheckBoxSize);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (checked || mixed) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? theme.primary() : theme.disabledContent());
    painter.drawRoundedRect(box, kCheckBoxCorner * unit, kCheckBoxCorner * unit);
    QPen mark(enabled ? theme.onPrimary() : theme.surface(), kCheckBoxLine * unit);
    // Square caps add half a line at each end, so the dash from 5 to 13 covers 4 to 14.
    mark.setCapStyle(Qt::SquareCap);
    mark.setJoinStyle(Qt::MiterJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    const QPointF origin = box.topLeft();
    if (mixed) {
      painter.drawLine(origin + QPointF(5, 9) * unit, origin + QPointF(13, 9) * unit);
    } else {
      QPainterPath check;
      check.moveTo(origin + QPointF(4.5, 9.2) * unit);
      check.lineTo(origin + QPointF(7.6, 12.3) * unit);
      check.lineTo(origin + QPointF(13.6, 6.3) * unit);
      painter.drawPath(check);
    }
  } else {
    // As with the spin box frame, the outline moves in by half its line to stay within the box.
    const qreal inset = kCheckBoxLine * unit / 2;
    painter.setPen(
        QPen(enabled ? theme.onSurfaceVariant() : theme.disabledContent(), kCheckBoxLine * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), kCheckBoxCorner * unit,
                            kCheckBoxCorner * unit);
  }
  painter.restore();
}

}  // namespace mosalint
