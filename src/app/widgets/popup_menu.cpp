/*
 * Lays out, paints and runs a menu drawn by hand on a layer over the anchor's window. open()
 * places the surface, covers the window and takes the focus; from then on keys and pointer change
 * m_current, m_pressed and m_scroll, which painting reads. Hit testing, scrolling and painting
 * share the boxes from entryRect(), so they agree on where an entry is. An ending goes through
 * finish() or abandon(), and m_finished lets only the first of them act, after which the menu
 * cannot be opened again.
 */
#include "app/widgets/popup_menu.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "app/theme/material_icons.h"
#include "app/theme/theme.h"
#include "app/widgets/accessible_factory.h"
#include "app/widgets/material_paint.h"
#include "app/widgets/popup_menu_accessible.h"

namespace mosalint {
namespace {

// Material's elevation level 2, as a soft shadow.
constexpr qreal kShadowBlur = 4;
constexpr qreal kShadowOffset = 2;
constexpr qreal kShadowOpacity = 0.28;

}  // namespace

PopupMenu::PopupMenu(const Theme& theme, QWidget* anchor, std::vector<Entry> entries)
    : CoverLayer(anchor ? anchor->window() : nullptr),
      m_theme(theme),
      m_anchor(anchor),
      m_window(anchor ? anchor->window() : nullptr),
      m_entries(std::move(entries)) {
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, move events would come only while a button is held, and hovering would
  // highlight nothing.
  setMouseTracking(true);
  setFont(theme.font(TypeRole::labelLarge));
  // Before anything tells assistive technology of the menu, which makes its interface.
  installAccessibleInterface<PopupMenu, PopupMenuAccessible>();
  // Screen readers name the menu as the button that opens it ("More").
  if (anchor) setAccessibleName(anchor->accessibleName());
  // With this as the context object, the connection ends with the menu if the menu goes first.
  if (anchor) connect(anchor, &QObject::destroyed, this, [this] { abandon(); });
  // The menu goes when the keyboard goes elsewhere: another window, or code moving the focus.
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // A null now, as when another application becomes active, closes the menu too. Focus changes
    // before open() or during finish() find m_open false and are ignored.
    if (m_open && now != this) dismiss();
  });
}

PopupMenu::~PopupMenu() {
  // Tearing down the base widget can still move the focus; the handler must not run then, when the
  // members it reads are already gone.
  disconnect(m_focusWatch);
}

void PopupMenu::setOnChosen(std::function<void(int index)> onChosen) {
  m_onChosen = std::move(onChosen);
}

void PopupMenu::open(bool fromKeyboard) {
  // A menu opens at most once: m_finished stays set after it ends, and both the anchor and its
  // window must still exist.
  if (m_open || m_finished || !m_window || !m_anchor) return;
  m_open = true;
  // Must be read before setFocus() below, which makes the menu itself the focus widget.
  m_previousFocus = m_window->focusWidget();
  place();
  cover();
  setFocus(Qt::PopupFocusReason);
  // If no entry is enabled, nextEnabled() gives -1 and nothing becomes current.
  if (fromKeyboard) setCurrent(nextEnabled(-1, 1), true);
}

void PopupMenu::choose(int index) {
  if (m_open && index >= 0 && index < static_cast<int>(m_entries.size()) &&
      m_entries[static_cast<std::size_t>(index)].enabled) {
    finish(index);
  }
}

void PopupMenu::dismiss() {
  finish(-1);
}

// Takes an entry's index, or -1 for closing without a choice. Callers check that the entry is
// enabled; here only the sign is looked at.
void PopupMenu::finish(int chosen) {
  if (m_finished) return;
  m_finished = true;
  const bool wasOpen = m_open;
  // Cleared before the focus moves, so the focus handler does not take the move for a reason to
  // dismiss.
  m_open = false;
  // Focus goes back before the menu hides, so hiding does not hand it to the next widget.
  if (wasOpen && m_previousFocus && m_previousFocus->isVisible())
    m_previousFocus->setFocus(Qt::PopupFocusReason);
  hide();
  // Deferred because this often runs inside one of the menu's own event handlers, which still has
  // to return.
  deleteLater();
  // The choice may delete the window and this menu with it: nothing of this object is used
  // after it starts.
  std::function<void(int)> onChosen = std::move(m_onChosen);
  // Calls the local copy, which outlives the menu; m_anchor turns null by itself once the anchor
  // is destroyed.
  if (chosen >= 0 && onChosen && m_anchor) onChosen(chosen);
}

void PopupMenu::abandon() {
  if (m_finished) return;
  m_finished = true;
  m_open = false;
  // Nobody is told of a choice once the anchor is going, and whatever the callback captured is
  // released now.
  m_onChosen = nullptr;
  // The anchor is going away, perhaps with the widget the focus came from: focus is dropped.
  if (hasFocus()) clearFocus();
  hide();
  deleteLater();
}

// Recomputes the surface from the window, the anchor and the font, then brings m_scroll back into
// range. Callers may therefore push m_scroll too far and leave the correction to this method.
void PopupMenu::place() {
  if (!m_window || !m_anchor) return;
  const QFontMetrics metrics(font());
  // One entry with an icon or a check mark indents the labels of all entries, so they stay
  // aligned.
  const bool hasLeading = std::any_of(m_entries.begin(), m_entries.end(),
                                      [](const Entry& e) { return !e.icon.empty() || e.checked; });
  int widest = 0;
  for (const Entry& entry : m_entries) {
    // A label 60 wide with a leading icon and a shortcut 40 wide needs 24 + 60, then 36, then 24 +
    // 40: 184 in all.
    int width = 2 * kSidePadding + metrics.horizontalAdvance(entry.label);
    if (hasLeading) width += kIconSize + kGap;
    if (!entry.shortcut.isEmpty())
      width += kShortcutGap + metrics.horizontalAdvance(entry.shortcut);
    widest = std::max(widest, width);
  }
  const QRect area =
      m_window->rect().adjusted(kWindowMargin, kWindowMargin, -kWindowMargin, -kWindowMargin);
  // The window has the last word: in a window 200 wide, the margins leave 184, even for a menu
  // that wants 280.
  const int width = std::min(std::clamp(widest, kMinWidth, kMaxWidth), area.width());
  const int height = std::min(contentHeight(), area.height());
  const QRect anchor(m_anchor->mapTo(m_window, QPoint(0, 0)), m_anchor->size());
  // An anchor nearer the window's side than the margin still has the menu at its edge.
  const int rightmost = std::min(m_window->width(), std::max(area.right(), anchor.right()) + 1);
  // QRect::right() is the last pixel inside, hence the + 1. An anchor ending at pixel 99 with a
  // menu 112 wide would give -12, which is clamped to the margin, 8.
  const int x = std::clamp(anchor.right() + 1 - width, area.left(), rightmost - width);
  // Below the anchor when there is room; otherwise as low as the window lets it be.
  const int y =
      std::max(area.top(), std::min(anchor.bottom() + 1 + kAnchorGap, area.bottom() + 1 - height));
  m_surface = QRect(x, y, width, height);
  const int scrollable = contentHeight() - height;
  // Ten entries without dividers are 8 + 480 + 8 = 496 high; on a surface 400 high the scroll runs
  // from 0 to 96.
  m_scroll = std::clamp(m_scroll, 0, std::max(0, scrollable));
  update();
}

int PopupMenu::entryOffset(int index) const {
  // With a divider before entry 1, entry 2 begins at 8 + 96 + 17 = 121. A divider asked for by
  // entry 0 is not counted, as there is nothing above it. An index equal to the number of entries
  // gives the end of the last one, which contentHeight() uses.
  int offset = kVerticalPadding + index * kEntryHeight;
  for (int i = 1; i <= index && i < static_cast<int>(m_entries.size()); ++i)
    if (m_entries[static_cast<std::size_t>(i)].startsGroup) offset += kDividerHeight;
  return offset;
}

int PopupMenu::contentHeight() const {
  return entryOffset(static_cast<int>(m_entries.size())) + kVerticalPadding;
}

QRect PopupMenu::entryRect(int index) const {
  return QRect(m_surface.left(), m_surface.top() + entryOffset(index) - m_scroll, m_surface.width(),
               kEntryHeight);
}

int PopupMenu::entryAt(QPoint position) const {
  // Entries scrolled out of sight still have boxes beyond the surface, so the surface is tested
  // first. Padding and dividers also give -1.
  if (!m_surface.contains(position)) return -1;
  for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
    if (entryRect(i).contains(position)) return i;
  return -1;
}

int PopupMenu::nextEnabled(int from, int step) const {
  const int count = static_cast<int>(m_entries.size());
  if (count == 0) return -1;
  // With no entry to start from, the search begins just outside the list, so the first step lands
  // on entry 0 going down or on the last going up.
  const int start = from >= 0 ? from : (step > 0 ? -1 : count);
  for (int k = 1; k <= count; ++k) {
    // The remainder of a negative number is negative in C++: from 0 upwards among 5 entries, -1
    // becomes 4. The last round returns to from itself, so a lone enabled entry is found again.
    const int index = ((start + step * k) % count + count) % count;
    if (m_entries[static_cast<std::size_t>(index)].enabled) return index;
  }
  return -1;
}

void PopupMenu::setCurrent(int index, bool byKeyboard) {
  if (index == m_current && byKeyboard == m_currentByKeyboard) return;
  m_current = index;
  // No current entry never counts as set by the keyboard, which leaves the pointer free to take
  // over.
  m_currentByKeyboard = byKeyboard && index >= 0;
  if (byKeyboard && index >= 0) {
    // Scrolls first, so that a screen reader asking for the entry's rectangle gets its new place.
    scrollTo(index);
    // The entry now under the keyboard is read out, as a focused widget would be.
    QAccessibleEvent focused(this, QAccessible::Focus);
    // The child number is the entry's index, the same numbering PopupMenuAccessible::child() uses.
    focused.setChild(index);
    QAccessible::updateAccessibility(&focused);
  }
  update();
}

void PopupMenu::scrollTo(int index) {
  const QRect entry = entryRect(index);
  const QRect inside = m_surface.adjusted(0, kVerticalPadding, 0, -kVerticalPadding);
  if (entry.top() < inside.top()) {
    // An entry 38 pixels above the padded area lowers the scroll by 38, just enough to show it
    // whole.
    m_scroll -= inside.top() - entry.top();
  } else if (entry.bottom() > inside.bottom()) {
    m_scroll += entry.bottom() - inside.bottom();
  }
  place();
}

bool PopupMenu::event(QEvent* event) {
  if (m_open && event->type() == QEvent::ShortcutOverride) {
    // Keys pressed while the menu is open are the menu's, never a shortcut of the window.
    event->accept();
    return true;
  }
  // Handled here because QWidget::event() uses Tab and Backtab to move the focus itself.
  if (m_open && event->type() == QEvent::KeyPress) {
    // Tab would move the focus out of the menu: the menu closes instead.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      dismiss();
      return true;
    }
  }
  return QWidget::event(event);
}

void PopupMenu::coveredResized() {
  if (m_open) place();
}

void PopupMenu::keyPressEvent(QKeyEvent* event) {
  // Accepted even when the key does nothing, so it is not passed on to the parent widget.
  event->accept();
  if (!m_open) return;
  switch (event->key()) {
    case Qt::Key_Down:
      setCurrent(nextEnabled(m_current, 1), true);
      break;
    case Qt::Key_Up:
      setCurrent(nextEnabled(m_current, -1), true);
      break;
    case Qt::Key_Home:
      setCurrent(nextEnabled(-1, 1), true);
      break;
    case Qt::Key_End:
      setCurrent(nextEnabled(-1, -1), true);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (m_current >= 0 && m_entries[static_cast<std::size_t>(m_current)].enabled)
        finish(m_current);
      break;
    case Qt::Key_Escape:
      dismiss();
      break;
    default:
      break;
  }
}

void PopupMenu::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const int under = entryAt(event->position().toPoint());
  const bool enabled = under >= 0 && m_entries[static_cast<std::size_t>(under)].enabled;
  // Over a disabled entry or a gap, the pointer clears only its own highlight; one set by the
  // keyboard stays until the pointer reaches an enabled entry.
  if (enabled || !m_currentByKeyboard) setCurrent(enabled ? under : -1, false);
}

void PopupMenu::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (!m_surface.contains(event->position().toPoint())) {
    dismiss();
    return;
  }
  const int under = entryAt(event->position().toPoint());
  // A press only remembers the entry. The choice is made on release, and only over the same entry,
  // so dragging away cancels it.
  m_pressed = under >= 0 && m_entries[static_cast<std::size_t>(under)].enabled ? under : -1;
  update();
}

void PopupMenu::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Reset before finish(), whose callback may delete this menu.
  const int pressed = std::exchange(m_pressed, -1);
  update();
  if (pressed >= 0 && event->button() == Qt::LeftButton &&
      entryAt(event->position().toPoint()) == pressed) {
    finish(pressed);
  }
}

void PopupMenu::leaveEvent(QEvent* event) {
  if (!m_currentByKeyboard) setCurrent(-1, false);
  QWidget::leaveEvent(event);
}

void PopupMenu::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (!m_surface.contains(event->position().toPoint())) return;
  // A usual wheel notch is 120 units and moves one entry, 48 pixels. Multiplying first keeps
  // smaller turns: 30 units give 12 pixels.
  m_scroll -= event->angleDelta().y() * kEntryHeight / 120;
  place();
}

void PopupMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF surface(m_surface);
  material::paintShadow(painter, surface, kCornerRadius, kShadowBlur, kShadowOffset,
                        material::withOpacity(m_theme.shadow(), kShadowOpacity));
  material::fillRoundedRect(painter, surface, kCornerRadius, m_theme.surfaceContainer());
  // Scrolled entries can reach past the surface, so their painting is cut off at its top and
  // bottom.
  painter.setClipRect(m_surface.adjusted(0, 1, 0, -1));
  const bool hasLeading = std::any_of(m_entries.begin(), m_entries.end(),
                                      [](const Entry& e) { return !e.icon.empty() || e.checked; });
  for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
    const QRect box = entryRect(i);
    if (i > 0 && m_entries[static_cast<std::size_t>(i)].startsGroup) {
      // The 17 pixels above the box split into 8, the line and 8: the line lies 9 above the box's
      // top.
      const int y = box.top() - (kDividerHeight + 1) / 2;
      painter.fillRect(QRect(m_surface.left(), y, m_surface.width(), 1), m_theme.outlineVariant());
    }
    if (box.intersects(m_surface)) paintEntry(painter, i, hasLeading);
  }
}

void PopupMenu::paintEntry(QPainter& painter, int index, bool hasLeading) const {
  const Entry& entry = m_entries[static_cast<std::size_t>(index)];
  const QRect box = entryRect(index);
  if (entry.enabled && index == m_current) {
    const qreal opacity =
        material::stateLayerOpacity(!m_currentByKeyboard, m_pressed == index, m_currentByKeyboard);
    material::paintStateLayer(painter, QRectF(box), 0, m_theme.onSurface(), opacity);
    if (m_currentByKeyboard) {
      material::paintFocusRing(painter, QRectF(box).adjusted(2, 2, -2, -2), kCornerRadius,
                               m_theme.secondary());
    }
  }
  const QColor label = entry.enabled ? m_theme.onSurface() : m_theme.disabledContent();
  const QColor muted = entry.enabled ? m_theme.onSurfaceVariant() : m_theme.disabledContent();
  int left = box.left() + kSidePadding;
  const int right = box.right() + 1 - kSidePadding;
  if (hasLeading) {
    // For a box from 100 to 147, center().y() is 123; adding 1 and taking off 12 puts the icon at
    // 112, with 12 pixels free on both sides.
    const QRectF icon(left, box.center().y() + 1 - kIconSize / 2.0, kIconSize, kIconSize);
    MaterialIcons::draw(painter, icon, entry.checked ? "check" : entry.icon, kIconSize, muted);
    left += kIconSize + kGap;
  }
  const QFontMetrics metrics(font());
  int labelRight = right;
  if (!entry.shortcut.isEmpty()) {
    painter.setPen(muted);
    painter.drawText(QRect(left, box.top(), right - left, box.height()),
                     Qt::AlignRight | Qt::AlignVCenter, entry.shortcut);
    // The shortcut keeps its full width; the label gets what is left and is elided to fit.
    labelRight = right - metrics.horizontalAdvance(entry.shortcut) - kShortcutGap;
  }
  painter.setPen(label);
  const int labelWidth = std::max(0, labelRight - left);
  painter.drawText(QRect(left, box.top(), labelWidth, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(entry.label, Qt::ElideRight, labelWidth));
}

}  // namespace mosalint
