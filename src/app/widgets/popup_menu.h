#pragma once

// A Material menu laid over its anchor's window: a list of entries (an icon, a label, the keys
// that also run it) on a raised surface below the anchor, its right edge at the anchor's. While
// open it holds the keyboard: Up and Down move between the enabled entries (round the ends), Home
// and End go to the first and the last, Return, Enter or Space choose, Escape or Tab close it, and
// no shortcut of the window fires. A click on an enabled entry chooses it; a click beside the
// menu closes it and goes no further. Too tall for the window, the entries scroll.
//
// A menu ends once, by a choice or by closing: it then hides, gives focus back to where it was,
// deletes itself and, when its anchor still exists, tells which entry was chosen.
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/widgets/cover_layer.h"

namespace mosalint {

class Theme;

class PopupMenu : public CoverLayer {
 public:
  struct Entry {
    QString label;
    /// The keys that run it as the user types them ("Ctrl+0"), shown at the right; may be empty.
    QString shortcut;
    /// A Material icon before the label; may be empty.
    std::string icon;
    bool enabled = true;
    /// Shown with a check mark in place of its icon.
    bool checked = false;
    /// A divider above it sets it and the entries after it apart from those before.
    bool startsGroup = false;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  static constexpr int kEntryHeight = 48;
  static constexpr int kVerticalPadding = 8;
  /// Height of a divider between groups: the line and the space above and below it.
  static constexpr int kDividerHeight = 17;
  static constexpr int kSidePadding = 12;
  static constexpr int kIconSize = 24;
  static constexpr int kGap = 12;
  /// Space between a label and its shortcut at least.
  static constexpr int kShortcutGap = 24;
  static constexpr int kMinWidth = 112;
  static constexpr int kMaxWidth = 280;
  static constexpr int kCornerRadius = 4;
  /// Below the anchor by this much.
  static constexpr int kAnchorGap = 4;
  /// The surface keeps this far from the window's edges.
  static constexpr int kWindowMargin = 8;

  /// A menu of entries for anchor (which must not be null), not yet shown; theme must outlive it.
  PopupMenu(const Theme& theme, QWidget* anchor, std::vector<Entry> entries);
  ~PopupMenu() override;

  /// Runs once with the chosen entry's index, after the menu has closed, unless the anchor has
  /// gone.
  void setOnChosen(std::function<void(int index)> onChosen);

  /// Shows the menu and takes the keyboard; fromKeyboard makes the first enabled entry current,
  /// with the focus ring on it.
  void open(bool fromKeyboard);
  /// Chooses an enabled entry, as a click on it does (assistive technology's press); nothing for
  /// a disabled one or while the menu is not open.
  void choose(int index);
  /// Ends the menu without a choice.
  void dismiss();
  bool isOpen() const { return m_open; }

  const std::vector<Entry>& entries() const { return m_entries; }
  /// The entry under the keyboard or the pointer, or -1.
  int currentIndex() const { return m_current; }
  /// The surface, in the menu's (the window's) coordinates.
  QRect surfaceRect() const { return m_surface; }
  /// An entry's box as shown now (scrolled), in the menu's coordinates.
  QRect entryRect(int index) const;

 protected:
  bool event(QEvent* event) override;
  void coveredResized() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();
  /// How far below the surface's top an entry's box begins, unscrolled.
  int entryOffset(int index) const;
  /// Height of every entry with its dividers and the padding above and below.
  int contentHeight() const;
  int entryAt(QPoint position) const;
  /// The next enabled entry from from in direction step (+1, -1), round the ends; -1 for none.
  int nextEnabled(int from, int step) const;
  void setCurrent(int index, bool byKeyboard);
  void scrollTo(int index);
  void finish(int chosen);
  void abandon();
  void paintEntry(QPainter& painter, int index, bool hasLeading) const;

  const Theme& m_theme;
  QPointer<QWidget> m_anchor;
  QPointer<QWidget> m_window;
  QPointer<QWidget> m_previousFocus;
  std::vector<Entry> m_entries;
  std::function<void(int)> m_onChosen;
  QMetaObject::Connection m_focusWatch;
  QRect m_surface;
  int m_scroll = 0;
  int m_current = -1;
  bool m_currentByKeyboard = false;
  int m_pressed = -1;
  bool m_open = false;
  bool m_finished = false;
};

}  // namespace mosalint
