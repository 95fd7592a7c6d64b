/*
 * Sizes and paints a checkable button as a chip with two looks, chosen by the checked flag.
 * sizeHint and paintEvent add up the same paddings, so a change to one must be made in the other.
 * A change of selection or label size calls updateGeometry, because both alter the width the chip
 * asks for.
 */
#include "app/widgets/choice_chip.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/theme/material_icons.h"
#include "app/theme/theme.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kPadding = 16;
constexpr int kCheckPadding = 8;
constexpr int kCheckGap = 8;

}  // namespace

ChoiceChip::ChoiceChip(const Theme& theme, const QString& label, bool selected, QWidget* parent)
    : MaterialButton(theme, parent) {
  setCheckable(true);
  setChecked(selected);
  // A choice in a form: Enter confirms the form (Space chooses).
  setPressedByEnter(false);
  setText(label);
  setFont(theme.font(Theme::kLabelLarge, QFont::Medium));
  // With a fixed policy a layout gives the chip exactly its sizeHint, neither stretched nor
  // squeezed.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChoiceChip::setLabelPixelSize(int pixelSize) {
  setFont(theme().font(pixelSize, QFont::Medium));
  updateGeometry();
}

void ChoiceChip::checkStateSet() {
  // The check mark widens a selected chip.
  updateGeometry();
  update();
}

QSize ChoiceChip::sizeHint() const {
  const int label = QFontMetrics(font()).horizontalAdvance(text());
  // For a label 50 wide, a selected chip is 8 + 18 + 8 + 50 + 16 = 100 wide and an unselected one
  // 16 + 50 + 16 = 82.
  const int width = isSelected() ? kCheckPadding + kCheckSize + kCheckGap + label + kPadding
                                 : kPadding + label + kPadding;
  return QSize(width, kHeight);
}

void ChoiceChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF box(rect());
  const bool selected = isSelected();
  const bool enabled = isEnabled();
  QColor content = selected ? theme().onSecondaryContainer() : theme().onSurfaceVariant();
  // Disabled replaces the colour of both looks, so a selected chip is then told apart by its fill
  // and check mark alone.
  if (!enabled)
    content = material::withOpacity(theme().onSurface(), material::kDisabledContentOpacity);
  if (selected) {
    const QColor fill =
        enabled ? theme().secondaryContainer()
                : material::withOpacity(theme().onSurface(), material::kDisabledContainerOpacity);
    material::fillRoundedRect(painter, box, kRadius, fill);
  } else {
    const QColor border =
        enabled ? theme().outline()
                : material::withOpacity(theme().onSurface(), material::kDisabledContainerOpacity);
    material::strokeRoundedRect(painter, box, kRadius, border);
  }
  // Painted after the container and before the check mark and label, so it tints the box without
  // veiling the text.
  material::paintStateLayer(painter, box, kRadius, content, stateOpacity());

  qreal x = kPadding;
  if (selected) {
    const QRectF check(kCheckPadding, (height() - kCheckSize) / 2.0, kCheckSize, kCheckSize);
    MaterialIcons::draw(painter, check, "check", kCheckSize, content);
    // 8 + 18 + 8 puts the label at 34, which leaves the 16 of right padding that sizeHint counted.
    x = kCheckPadding + kCheckSize + kCheckGap;
  }
  painter.setPen(content);
  painter.setFont(font());
  painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  if (hasVisibleFocus()) material::paintFocusRing(painter, box, kRadius, theme().secondary());
}

}  // namespace mosalint
