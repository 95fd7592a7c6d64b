/*
 * Paints a layer's picture, name and opacity directly and leaves only the two toggles to child
 * widgets. setInput stores the index and the input, updates the toggles through showToggles and
 * schedules a repaint, and paintEvent then draws from m_input. Clicks do not change the row's own
 * state: they are passed to m_actions with the current m_index, and the new look arrives with a
 * later setInput. An action left empty is skipped.
 */
#include "app/panels/layer_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/panels/frame_tile.h"
#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"

namespace mosalint {
namespace {

// The layout's left margin and the start of the name are both kInset + kPictureSide + kNameGap, 6
// + 34 + 8 = 48, and have to stay equal.
constexpr int kInset = 6;
constexpr int kNameGap = 8;
constexpr qreal kCornerRadius = 8;

}  // namespace

QString LayerRow::visibilityToolTip(bool visible) {
  return visible ? QStringLiteral("Hide Layer") : QStringLiteral("Show Layer");
}

QString LayerRow::lockToolTip(bool locked) {
  return locked ? QStringLiteral("Unlock Layer") : QStringLiteral("Lock Layer");
}

LayerRow::LayerRow(const Theme& theme, LayerRowActions actions, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_actions(std::move(actions)) {
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_Hover);
  const auto toggle = [this, &theme](std::string_view icon) {
    auto* button = new IconButton(theme, icon, kToggleIconSize, QString(), this);
    button->setBoxSize(QSize(kToggleSize, kToggleSize));
    // Reachable with Tab, but a mouse click does not move the keyboard focus here.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
  };
  m_visibility = toggle("visibility");
  m_lock = toggle("lock_open");
  // m_index is read at the time of the click, so a row that was given another layer reports that
  // one.
  connect(m_visibility, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onVisibilityToggled) m_actions.onVisibilityToggled(m_index);
  });
  connect(m_lock, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onLockToggled) m_actions.onLockToggled(m_index);
  });
  auto* row = new QHBoxLayout(this);
  // The layout knows nothing of the painted parts; this margin and the stretch keep the toggles to
  // the right of them.
  row->setContentsMargins(kInset + kPictureSide + kNameGap, 0, 2, 0);
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(m_visibility);
  row->addWidget(m_lock);
  showToggles();
}

void LayerRow::setInput(int index, const LayerRowInput& input) {
  // m_index starts at -1, so the first call with a real index gets through even if the input
  // equals the defaults.
  if (index == m_index && input == m_input) return;
  m_index = index;
  m_input = input;
  // The name counts from 1: index 0 becomes "layerRow.1".
  setObjectName(QStringLiteral("layerRow.%1").arg(index + 1));
  showToggles();
  update();
}

void LayerRow::showToggles() {
  m_visibility->setIconName(m_input.visible ? "visibility" : "visibility_off");
  m_visibility->setToolTip(visibilityToolTip(m_input.visible));
  m_visibility->setObjectName(QStringLiteral("layerRow.visibility"));
  m_lock->setIconName(m_input.locked ? "lock" : "lock_open");
  m_lock->setToolTip(lockToolTip(m_input.locked));
  m_lock->setObjectName(QStringLiteral("layerRow.lock"));
  // A toggle that is off (shown, unlocked) recedes; one that is on stands out.
  m_visibility->setIconColor(m_input.visible ? std::optional<QColor>()
                                             : std::optional<QColor>(m_theme.primary()));
  m_lock->setIconColor(m_input.locked ? std::optional<QColor>(m_theme.primary())
                                      : std::optional<QColor>(m_theme.outline()));
}

QRectF LayerRow::pictureArea() const {
  // With a height of 44 and a side of 34 the picture starts at y = 5, leaving 5 above and below.
  return QRectF(kInset, (kHeight - kPictureSide) / 2.0, kPictureSide, kPictureSide);
}

void LayerRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), kCornerRadius, kCornerRadius);
  if (m_input.current) painter.fillPath(box, m_theme.secondaryContainer());
  // Painted after the highlight and nearly transparent, so the current row shows both.
  if (m_hovered) painter.fillPath(box, Theme::withOpacity(m_theme.onSurface(), 0.05));

  // The cel's picture over white (empty cells show white), with sharp cells; a hidden layer's is
  // faded.
  const QRectF area = pictureArea();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(area, Qt::white);
  if (!m_input.thumbnail.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only the picture fades. The white below it is already painted, and the opacity goes back to
    // 1 before the frame and the texts.
    painter.setOpacity(m_input.visible ? 1.0 : 0.4);
    // The target follows from the grid's size and not from the thumbnail's pixel size, so a
    // thumbnail made at another resolution still lands in the same place.
    painter.drawImage(FrameTile::pictureRect(area, m_input.gridWidth, m_input.gridHeight),
                      m_input.thumbnail);
    painter.setOpacity(1.0);
  }
  painter.setPen(m_input.current ? m_theme.primary() : m_theme.outlineVariant());
  painter.setBrush(Qt::NoBrush);
  // Half a pixel outwards on each side, so the one-pixel frame runs around the picture instead of
  // over its edge cells.
  painter.drawRect(area.adjusted(-0.5, -0.5, 0.5, 0.5));

  // The name, and under it the opacity when it is not 100 %.
  const int textLeft = kInset + kPictureSide + kNameGap;
  // The name ends 4 pixels before the eye toggle, whose position comes from the layout.
  const int textRight = m_visibility->geometry().left() - 4;
  const QColor nameColor = m_input.current   ? m_theme.onSecondaryContainer()
                           : m_input.visible ? m_theme.onSurface()
                                             : m_theme.mutedText();
  const QFont nameFont =
      m_theme.font(kNameTextSize, m_input.current ? QFont::DemiBold : QFont::Normal);
  const bool showOpacity = m_input.opacityPercent < 100;
  // With an opacity line the name is bottom-aligned in the upper 26 pixels and the opacity starts
  // at y = 27; without one the name is centred in all 44. A very narrow row gives width 0, not a
  // negative one.
  const QRect nameBox(textLeft, 0, std::max(0, textRight - textLeft),
                      showOpacity ? kHeight / 2 + 4 : kHeight);
  painter.setFont(nameFont);
  painter.setPen(nameColor);
  // Measured with the font it is drawn in, or the cut would not match the space.
  const QString name = QFontMetrics(nameFont).elidedText(m_input.name, Qt::ElideRight,
                                                         nameBox.width());
  painter.drawText(nameBox, (showOpacity ? Qt::AlignBottom : Qt::AlignVCenter) | Qt::AlignLeft,
                   name);
  if (showOpacity) {
    painter.setFont(m_theme.font(kOpacityTextSize));
    painter.setPen(m_theme.mutedText());
    painter.drawText(QRect(textLeft, kHeight / 2 + 5, nameBox.width(), kHeight / 2 - 5),
                     Qt::AlignTop | Qt::AlignLeft, QStringLiteral("%1%").arg(m_input.opacityPercent));
  }
}

// Selection happens on the press, without waiting for the release. The event is accepted for other
// buttons too, so it does not go on to the parent.
void LayerRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_actions.onSelected) m_actions.onSelected(m_index);
  event->accept();
}

// Qt sends this in place of the second press, so a double click first selects the layer and then
// asks for the rename.
void LayerRow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_actions.onRename) m_actions.onRename(m_index);
  event->accept();
}

// Moving onto a toggle, which is a child, sends the row no leave event, so the tint stays while
// the pointer is there.
void LayerRow::enterEvent(QEnterEvent*) {
  m_hovered = true;
  update();
}

void LayerRow::leaveEvent(QEvent*) {
  m_hovered = false;
  update();
}

}  // namespace mosalint
