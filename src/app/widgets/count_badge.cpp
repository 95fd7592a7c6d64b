/*
 * Draws a count and keeps it pinned to its anchor. A new count and the anchor's events both end in
 * follow(), which settles parent, position and visibility together. The badge hears of the anchor
 * through an event filter that attachTo() installs, and it lets those events pass on unchanged.
 */
#include "app/widgets/count_badge.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/theme/theme.h"
#include "app/widgets/material_paint.h"

namespace mosalint {

CountBadge::CountBadge(const Theme& theme, QWidget* parent) : QWidget(parent), m_theme(theme) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFont(m_theme.font(kFontSize, QFont::Bold));
  // Measured with the badge's font, so setFont() has to come first.
  setFixedSize(sizeHint());
  hide();
}

void CountBadge::setCount(int count) {
  count = std::max(0, count);
  if (count == m_count) return;
  m_count = count;
  // follow() subtracts width() to place the right edge, so the new size must be set before it
  // runs.
  setFixedSize(sizeHint());
  follow();
  update();
}

QSize CountBadge::sizeHint() const {
  const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
  return QSize(std::max(kMinSide, textWidth + 8), kMinSide);
}

void CountBadge::attachTo(QWidget* anchor) {
  if (m_anchor == anchor) return;
  if (m_anchor) m_anchor->removeEventFilter(this);
  m_anchor = anchor;
  if (m_anchor) {
    m_anchor->installEventFilter(this);
    connect(m_anchor, &QObject::destroyed, this, [this] { m_anchor = nullptr; });
  }
  follow();
}

void CountBadge::follow() {
  if (!m_anchor) {
    setVisible(m_count > 0);
    return;
  }
  // A sibling can reach past the anchor's edges; an anchor without a parent holds the badge
  // inside its own corner instead.
  QWidget* host = m_anchor->parentWidget() ? m_anchor->parentWidget() : m_anchor;
  // setParent() hides a widget, so visibility is settled after it.
  if (parentWidget() != host) setParent(host);
  const QRect box = host == m_anchor ? m_anchor->rect() : m_anchor->geometry();
  const int overhang = host == m_anchor ? 0 : kOverhang;
  // An anchor at x 100, 40 wide, has right() 139; a badge 16 wide goes to 139 + 1 + 4 - 16 = 128
  // and ends at 144, 4 past the edge.
  move(box.right() + 1 + overhang - width(), box.top() - overhang);
  // isHidden(), not isVisible(): an anchor in a window not yet shown still counts, and the badge
  // appears along with it.
  const bool shown = m_count > 0 && !m_anchor->isHidden();
  if (shown) {
    show();
    raise();
  } else {
    hide();
  }
}

bool CountBadge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_anchor) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ParentChange:
      case QEvent::ZOrderChange:
        follow();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CountBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  material::fillRoundedRect(painter, QRectF(rect()), kRadius, m_theme.primary());
  painter.setPen(m_theme.onPrimary());
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace mosalint
