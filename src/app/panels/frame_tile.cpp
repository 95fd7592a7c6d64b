/*
 * Paints one frame as a small card and turns mouse events on it into actions carrying the frame's
 * index. setInput stores what to show, updates the icons, names and tooltip that depend on it and
 * asks for a repaint; paintEvent then draws from m_input and m_hovered. The same tile may be given
 * another frame's number later, so the handlers ask frameIndex() when they fire. A selection takes
 * a left press and its release, with m_pressed joining the two.
 */
#include "app/panels/frame_tile.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/theme/theme.h"
#include "app/widgets/accessible_role.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kPictureInset = 5;
constexpr int kActionBox = 28;

}  // namespace

FrameTile::FrameTile(const Theme& theme, FrameTileActions actions, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_actions(std::move(actions)) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setAccessibleRole(this, QAccessible::ListItem);
  // setInput applies differences from m_input, so the default input's name, selection, delete icon
  // and object name have to be put in place here.
  setAccessibleName(accessibleText(m_input));
  setAccessibleSelected(this, m_input.selected);

  // Taps between the icons reach the tile: the row ignores them.
  auto* actionRow = new QWidget(this);
  actionRow->setFixedHeight(kActionRowHeight);
  const auto makeAction = [&](std::string_view icon, const QString& toolTip, const char* name) {
    auto* button = new IconButton(theme, icon, kActionIconSize, toolTip, actionRow);
    button->setObjectName(name);
    // A click leaves the keyboard with the canvas; Tab still reaches the icon.
    button->setFocusPolicy(Qt::TabFocus);
    button->setBoxSize(QSize(kActionBox, kActionBox));
    return button;
  };
  m_duplicate =
      makeAction("content_copy", QStringLiteral("Duplicate Frame"), "frameTile.duplicate");
  m_delete = makeAction("close", QStringLiteral("Delete Frame"), "frameTile.delete");
  m_delete->setIconColor(theme.error());
  connect(m_duplicate, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onDuplicate) m_actions.onDuplicate(frameIndex());
  });
  connect(m_delete, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onDelete) m_actions.onDelete(frameIndex());
  });
  auto* row = new QHBoxLayout(actionRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addStretch(1);
  row->addWidget(m_duplicate);
  row->addWidget(m_delete);
  row->addStretch(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  column->addWidget(actionRow);
  m_delete->setVisible(m_input.canDelete);
  setObjectName(QStringLiteral("frameTile.%1").arg(m_input.number));
}

void FrameTile::setInput(const FrameTileInput& input) {
  if (input == m_input) return;
  const FrameTileInput old = m_input;
  m_input = input;
  if (old.canDelete != input.canDelete) m_delete->setVisible(input.canDelete);
  if (old.tagName != input.tagName) setToolTip(input.tagName);
  if (old.number != input.number) {
    // A press begun on the frame shown before must not select the new one when the button is let
    // go.
    m_pressed = false;
    setObjectName(QStringLiteral("frameTile.%1").arg(input.number));
  }
  const QString name = accessibleText(input);
  if (name != accessibleName()) setAccessibleName(name);
  setAccessibleSelected(this, input.selected);
  update();
}

QString FrameTile::accessibleText(const FrameTileInput& input) {
  QString text = QStringLiteral("Frame %1 of %2").arg(input.number).arg(input.frameCount);
  if (input.selected) text += QStringLiteral(", selected");
  return text;
}

QRectF FrameTile::pictureArea() const {
  const qreal top = kLabelHeight + 2;
  const qreal bottom = height() - kActionRowHeight;
  // The room between the number band and the icons, with a gap of 2 under the band; a tile too low
  // for it gives height 0, not a negative one.
  return QRectF(kPictureInset, top, width() - 2 * kPictureInset, std::max<qreal>(0, bottom - top));
}

QRectF FrameTile::pictureRect(const QRectF& area, int width, int height) {
  // The smaller scale lets the whole picture fit, centred: 32 by 16 cells in an 80 by 60 area
  // scale by min(2.5, 3.75) = 2.5 to 80 by 40, with 10 free above and below. Width and height are
  // divisors and must not be 0.
  const qreal scale = std::min(area.width() / width, area.height() / height);
  const QSizeF size(width * scale, height * scale);
  return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void FrameTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool selected = m_input.selected;
  const qreal borderWidth = selected ? 2 : 1;
  // A pen is centred on its path, so the path lies half the border inside the edge; otherwise the
  // outer half would be cut off.
  const QRectF box =
      QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
  QPainterPath outline;
  outline.addRoundedRect(box, kCornerRadius, kCornerRadius);
  painter.fillPath(outline, m_theme.surfaceContainer());
  if (m_hovered) painter.fillPath(outline, Theme::withOpacity(m_theme.onSurface(), 0.05));

  // The number on its band.
  const QRectF band(box.left(), box.top(), box.width(), kLabelHeight);
  if (selected || m_input.inRange || m_input.tagColor.isValid()) {
    // The clip keeps the tints inside the rounded corners; save and restore stop it from reaching
    // the text and picture drawn later.
    painter.save();
    painter.setClipPath(outline);
    if (selected || m_input.inRange)
      painter.fillRect(band, Theme::withOpacity(m_theme.primary(), 0.10));
    if (m_input.tagColor.isValid())
      painter.fillRect(QRectF(box.left(), box.top(), box.width(), kTagBandHeight),
                       m_input.tagColor);
    painter.restore();
  }
  painter.setFont(m_theme.monospaceFont(kNumberTextSize, selected ? QFont::Bold : QFont::Normal));
  painter.setPen(selected ? m_theme.primary() : m_theme.mutedText());
  if (m_input.duration.isEmpty()) {
    painter.drawText(band, Qt::AlignCenter, QString::number(m_input.number));
  } else {
    const QRectF text = band.adjusted(kDurationInset, 0, -kDurationInset, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_input.number));
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, m_input.duration);
  }

  // The picture over white (transparent cells show white), with sharp cells.
  const QRectF area = pictureArea();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(area, Qt::white);
  if (!m_input.thumbnail.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(pictureRect(area, m_input.gridWidth, m_input.gridHeight), m_input.thumbnail);
  }

  // Rounded corners need antialiasing again. The outline comes last so that the tints and the
  // picture do not cover it.
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(selected ? m_theme.primary() : m_theme.outline());
  pen.setWidthF(borderWidth);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
}

void FrameTile::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // The selection waits for the release, which Qt sends to the pressed widget even when the
  // pointer has left it.
  m_pressed = true;
  event->accept();
}

void FrameTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_pressed) {
    event->ignore();
    return;
  }
  // Cleared before the test below, so a release off the tile cancels the click and leaves no press
  // behind.
  m_pressed = false;
  event->accept();
  if (!rect().contains(event->position().toPoint())) return;
  // Without a range handler a Shift+click falls back to plain selection.
  if ((event->modifiers() & Qt::ShiftModifier) && m_actions.onRangeSelected) {
    m_actions.onRangeSelected(frameIndex());
  } else if (m_actions.onSelected) {
    m_actions.onSelected(frameIndex());
  }
}

void FrameTile::contextMenuEvent(QContextMenuEvent* event) {
  // Outside a tag the event is ignored, so Qt offers it to the parent widget.
  if (!m_input.tagColor.isValid() || !m_actions.onTagMenu) {
    event->ignore();
    return;
  }
  event->accept();
  m_actions.onTagMenu(frameIndex());
}

void FrameTile::enterEvent(QEnterEvent* event) {
  // paintEvent tints the card while this is set, so each change asks for a repaint.
  m_hovered = true;
  update();
  QWidget::enterEvent(event);
}

void FrameTile::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace mosalint
