/*
 * Checks a popup menu that is opened for an anchor button and painted over the anchor's window.
 * Mouse, wheel, keys and assistive technology all act on one list of entries, addressed by index.
 * Choosing an entry closes the menu, returns the focus and then reports the index; other endings
 * close it without a report. While it is open it keeps clicks and shortcuts from the window below.
 * The menu deletes itself after closing, so the fixture watches it through a QPointer.
 */
#include "app/widgets/popup_menu.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QShortcut>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/icon_button.h"
#include "support/accessible_checks.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickInWindow;
using testing::runDeferredDeletes;
using testing::settle;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;

using Entries = std::vector<PopupMenu::Entry>;

// Four entries, the third disabled.
Entries fourEntries() {
  // The two flags at the end of an entry are enabled and checked. With index 2 disabled, the keys
  // walk 0, 1, 3. "Ctrl+0" is also a live shortcut of the test window, so a key leaking through
  // would be counted.
  return {{"Fit to View", "Ctrl+0", "fit_screen"},
          {"Show Grid", "Ctrl+G", "", true, true},
          {"Import Animation", "", "movie", false},
          {"Open Recent", "", "history"}};
}

// A window with a focused button in the middle, a menu button ("the anchor") that can be placed
// anywhere, and a shortcut of the whole window.
class PopupMenuTest : public ::testing::Test {
 protected:
  PopupMenuTest() {
    m_window = std::make_unique<QWidget>();
    m_below = new IconButton(testTheme(), "edit", 20, "Below", m_window.get());
    m_below->setGeometry(300, 40, 40, 40);
    QObject::connect(m_below, &QAbstractButton::clicked, [this] { ++m_belowClicks; });
    m_anchor = new IconButton(testTheme(), "more_vert", 20, "More", m_window.get());
    m_anchor->setGeometry(840, 4, 40, 40);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), m_window.get());
    QObject::connect(shortcut, &QShortcut::activated, [this] { ++m_shortcuts; });
    showActive(*m_window, QSize(900, 600));
    // The focus starts on a button that is not the anchor, so the tests can tell a returned focus
    // from one left on the anchor.
    m_below->setFocus(Qt::OtherFocusReason);
  }

  // Opens a menu of entries at the anchor; chosen collects the choices.
  PopupMenu* open(Entries entries = fourEntries(), bool fromKeyboard = false) {
    // The menu gets no parent or window here, just its anchor. Opened from the keyboard it starts
    // on the first enabled entry, otherwise on none, with index -1.
    m_menu = new PopupMenu(testTheme(), m_anchor, std::move(entries));
    m_menu->setOnChosen([this](int index) { m_chosen.push_back(index); });
    m_menu->open(fromKeyboard);
    settle();
    return m_menu;
  }
  // Entry rectangles are in window coordinates and move as the menu scrolls, so an entry must be
  // in view before it is clicked.
  void clickEntry(int index) { clickInWindow(m_window.get(), m_menu->entryRect(index).center()); }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    typeKey(m_window.get(), key, modifiers);
  }
  // The pointer turns null once the closed menu has been deleted, so it is tested before the menu
  // is asked anything.
  bool menuIsOpen() const { return m_menu && m_menu->isOpen() && m_menu->isVisible(); }

  std::unique_ptr<QWidget> m_window;
  IconButton* m_below;
  IconButton* m_anchor;
  QPointer<PopupMenu> m_menu;
  std::vector<int> m_chosen;
  int m_belowClicks = 0;
  int m_shortcuts = 0;
};

TEST_F(PopupMenuTest, OpensBelowItsAnchorAtItsRightEdgeAndKeepsInsideTheWindow) {
  struct Case {
    const char* where;
    QRect anchor;
    int entries;
    // The surface's expected right edge (exclusive) and top, or -1 for "against the margin".
    int right, top;
  };
  const Case cases[] = {
      {"at the window's top right", {840, 4, 40, 40}, 4, 880, 48},
      {"at the window's left edge", {0, 4, 40, 40}, 4, -1, 48},
      {"at the window's bottom", {840, 540, 40, 40}, 4, 880, -1},
      {"with more entries than the window holds", {840, 4, 40, 40}, 30, 880, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    m_anchor->setGeometry(c.anchor);
    Entries entries;
    for (int i = 0; i < c.entries; ++i)
      entries.push_back({QStringLiteral("Entry %1").arg(i), "", ""});
    PopupMenu* menu = open(entries);
    const QRect surface = menu->surfaceRect();
    const QRect inside = m_window->rect().adjusted(8, 8, -8, -8);
    EXPECT_TRUE(inside.contains(surface)) << surface.x() << "," << surface.y();
    EXPECT_GE(surface.width(), PopupMenu::kMinWidth);
    EXPECT_LE(surface.width(), PopupMenu::kMaxWidth);
    // QRect::right() is the last pixel inside, hence the + 1: an anchor at 840 with a width of 40
    // ends at 880. An anchor at the left edge ends at 40, which leaves too little room, so the
    // menu is pushed to the margin and ends at 8 plus its width.
    EXPECT_EQ(surface.right() + 1, c.right >= 0 ? c.right : 8 + surface.width());
    if (c.top >= 0) {
      // Below an anchor at 4 with a height of 40 there is a gap of 4, which gives 48. Thirty
      // entries do not fit under it, so that menu moves up to the margin at 8.
      EXPECT_EQ(surface.top(), c.top);
    } else {
      // An anchor that ends at 580 leaves no room below in a window of 600, so the menu's lower
      // edge rests on the margin.
      EXPECT_EQ(surface.bottom() + 1, 600 - 8);
    }
    EXPECT_EQ(menu->entryRect(0).height(), PopupMenu::kEntryHeight);
    menu->dismiss();
    settle();
  }
}

TEST_F(PopupMenuTest, GroupsAreSetApartByADividerThatIsNoEntry) {
  Entries entries = fourEntries();
  // The flag sits on the first entry of a group, so the dividers fall before indexes 1 and 3, and
  // 2 follows 1 without a gap.
  entries[1].startsGroup = true;
  entries[3].startsGroup = true;
  PopupMenu* menu = open(entries);
  // Each divider adds its height between the groups, and the surface grows by both.
  EXPECT_EQ(menu->entryRect(1).top() - menu->entryRect(0).bottom() - 1, PopupMenu::kDividerHeight);
  EXPECT_EQ(menu->entryRect(2).top() - menu->entryRect(1).bottom() - 1, 0);
  EXPECT_EQ(menu->entryRect(3).top() - menu->entryRect(2).bottom() - 1, PopupMenu::kDividerHeight);
  EXPECT_EQ(menu->surfaceRect().height(), 2 * PopupMenu::kVerticalPadding +
                                              4 * PopupMenu::kEntryHeight +
                                              2 * PopupMenu::kDividerHeight);
  // The line is drawn in the divider's middle, across the surface.
  const QImage shown = m_window->grab().toImage();
  const QPoint line(menu->surfaceRect().center().x(),
                    menu->entryRect(1).top() - (PopupMenu::kDividerHeight + 1) / 2);
  EXPECT_EQ(shown.pixelColor(line), testTheme().outlineVariant());
  // Four pixels lower the colour must differ, which shows a thin line and not a filled band.
  EXPECT_NE(shown.pixelColor(line + QPoint(0, 4)), testTheme().outlineVariant());
  // A click on a divider chooses nothing and leaves the menu open.
  clickInWindow(m_window.get(), line);
  EXPECT_TRUE(menuIsOpen());
  EXPECT_TRUE(m_chosen.empty());
  clickEntry(3);
  EXPECT_EQ(m_chosen, std::vector<int>{3});
}

TEST_F(PopupMenuTest, AClickOnAnEnabledEntryChoosesItAfterTheMenuHasClosed) {
  open();
  bool closedFirst = false;
  m_menu->setOnChosen([&](int index) {
    // The menu object must still exist during the callback, though it is already hidden; its
    // deletion comes later.
    closedFirst = !m_menu->isVisible() && m_below->hasFocus();
    m_chosen.push_back(index);
  });
  clickEntry(1);
  EXPECT_EQ(m_chosen, std::vector<int>{1});
  EXPECT_TRUE(closedFirst) << "closed, with the focus back, before the choice is told";
  runDeferredDeletes();
  EXPECT_TRUE(m_menu.isNull());
}

TEST_F(PopupMenuTest, ADisabledEntryIsNeitherChosenByAClickNorReachedByTheKeys) {
  open();
  clickEntry(2);
  EXPECT_TRUE(menuIsOpen());
  EXPECT_TRUE(m_chosen.empty());
  // Opened by a click, the menu has no current entry, so the first Down lands on 0 and the second
  // on 1.
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(m_menu->currentIndex(), 1);
  key(Qt::Key_Down);
  EXPECT_EQ(m_menu->currentIndex(), 3) << "past the disabled entry";
}

TEST_F(PopupMenuTest, KeysMoveRoundTheEnabledEntriesAndChooseOne) {
  struct Case {
    const char* keys;
    bool fromKeyboard;
    std::vector<Qt::Key> typed;
    int chosen;
  };
  // Keyboard opening starts on 0, so Down Down goes to 1 and then past the disabled 2 to 3. Up
  // from 0 wraps to 3, and Down from 3 wraps to 0. End then Up goes from 3 to 1, again past 2.
  const Case cases[] = {
      {"Return, opened from the keyboard", true, {Qt::Key_Return}, 0},
      {"Down, Return, opened by a click", false, {Qt::Key_Down, Qt::Key_Return}, 0},
      {"Down Down Enter", true, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, 3},
      {"Up round the top, Space", true, {Qt::Key_Up, Qt::Key_Space}, 3},
      {"Down round the bottom", true, {Qt::Key_End, Qt::Key_Down, Qt::Key_Return}, 0},
      {"End Up Home", true, {Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_Return}, 0},
      {"End Up", true, {Qt::Key_End, Qt::Key_Up, Qt::Key_Return}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    m_chosen.clear();
    // Every round opens a new menu, so no current entry carries over from the case before.
    open(fourEntries(), c.fromKeyboard);
    EXPECT_EQ(m_menu->currentIndex(), c.fromKeyboard ? 0 : -1);
    for (Qt::Key typed : c.typed)
      key(typed);
    EXPECT_EQ(m_chosen, std::vector<int>{c.chosen});
    EXPECT_FALSE(menuIsOpen());
    EXPECT_TRUE(m_below->hasFocus());
    EXPECT_EQ(m_shortcuts, 0);
  }
}

TEST_F(PopupMenuTest, EscapeTabAndAClickBesideCloseItWithoutAChoiceAndTheClickGoesNoFurther) {
  const std::vector<std::pair<std::string, std::function<void()>>> closers = {
      {"Escape", [this] { key(Qt::Key_Escape); }},
      {"Tab", [this] { key(Qt::Key_Tab); }},
      {"Shift+Tab", [this] { key(Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"a click on the button beside it",
       [this] {
         // This is the centre of the focused button below, so a click that went through would
         // raise its count.
         clickInWindow(m_window.get(), {320, 60});
       }},
      {"a click on its own anchor",
       [this] {
         clickInWindow(m_window.get(), {860, 24});
       }},
  };
  for (const auto& [what, close] : closers) {
    SCOPED_TRACE(what);
    open();
    close();
    EXPECT_FALSE(menuIsOpen());
    EXPECT_TRUE(m_chosen.empty());
    EXPECT_EQ(m_belowClicks, 0);
    EXPECT_TRUE(m_below->hasFocus()) << "the focus is back where it was";
  }
}

TEST_F(PopupMenuTest, WhileOpenTheWindowsShortcutsWait) {
  open();
  // The first entry shows this same key text, but the text is a label: pressing the keys must
  // neither choose the entry nor fire the window's shortcut.
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(m_shortcuts, 0);
  EXPECT_TRUE(menuIsOpen());
  key(Qt::Key_Escape);
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(m_shortcuts, 1);
}

TEST_F(PopupMenuTest, EntriesBeyondTheWindowScrollIntoViewWithTheKeysAndTheWheel) {
  Entries entries;
  for (int i = 0; i < 30; ++i)
    entries.push_back({QStringLiteral("Entry %1").arg(i), "", ""});
  open(entries, true);
  const QRect surface = m_menu->surfaceRect();
  // Guards the test itself: if the last entry were in view from the start, the scrolling checks
  // below would prove nothing.
  ASSERT_FALSE(surface.contains(m_menu->entryRect(29)));
  key(Qt::Key_End);
  EXPECT_EQ(m_menu->currentIndex(), 29);
  EXPECT_TRUE(surface.contains(m_menu->entryRect(29)));
  key(Qt::Key_Home);
  EXPECT_TRUE(surface.contains(m_menu->entryRect(0)));
  // Forty notches down are more than the list needs, so the scroll has to stop at its end, where
  // the padding alone is left under the last entry.
  testing::wheel(m_menu, surface.center(), -120 * 40);
  EXPECT_TRUE(surface.contains(m_menu->entryRect(29)));
  EXPECT_EQ(m_menu->entryRect(29).bottom() + PopupMenu::kVerticalPadding, surface.bottom());
  // After scrolling, a click must still be matched to the entry painted at that point.
  clickEntry(28);
  EXPECT_EQ(m_chosen, std::vector<int>{28});
}

TEST_F(PopupMenuTest, ALongLabelKeepsTheMenuWithinItsWidestAndTheFocusGoneElsewhereClosesIt) {
  // Two hundred wide letters ask for far more than the largest width, so the cap has to hold and
  // not the text.
  open({{QString(200, QLatin1Char('W')), "Ctrl+Shift+0", ""}});
  EXPECT_EQ(m_menu->surfaceRect().width(), PopupMenu::kMaxWidth);
  m_below->setFocus(Qt::OtherFocusReason);
  settle();
  EXPECT_FALSE(menuIsOpen());
  EXPECT_TRUE(m_chosen.empty());
}

TEST_F(PopupMenuTest, EndsWithoutAWordWhenItsAnchorGoes) {
  open();
  // The menu must notice the loss by itself, close, and report no choice. The fixture's anchor
  // pointer dangles from here on.
  delete m_anchor;
  settle();
  EXPECT_FALSE(menuIsOpen());
  runDeferredDeletes();
  EXPECT_TRUE(m_menu.isNull());
  EXPECT_TRUE(m_chosen.empty());
}

// Assistive technology sees the painted entries as menu items and presses them as clicks.
TEST_F(PopupMenuTest, ScreenReadersSeeTheEntriesAsMenuItemsAndPressThem) {
  PopupMenu* menu = open(fourEntries(), true);
  QAccessibleInterface* face = testing::accessible(menu);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::PopupMenu);
  // The menu has no title of its own, so it takes the name of its anchor button.
  EXPECT_EQ(face->text(QAccessible::Name), "More");
  // The disabled entry counts as a child, so a reader can still announce it.
  ASSERT_EQ(face->childCount(), 4);
  struct Case {
    const char* name;
    const char* keys;
    bool enabled;
    bool checked;
  };
  const Case cases[] = {{"Fit to View", "Ctrl+0", true, false},
                        {"Show Grid", "Ctrl+G", true, true},
                        {"Import Animation", "", false, false},
                        {"Open Recent", "", true, false}};
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    QAccessibleInterface* entry = face->child(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry, face->child(i)) << "one interface per entry";
    EXPECT_EQ(face->indexOfChild(entry), i);
    EXPECT_EQ(entry->parent(), face);
    EXPECT_EQ(entry->role(), QAccessible::MenuItem);
    EXPECT_EQ(entry->text(QAccessible::Name), c.name);
    EXPECT_EQ(entry->text(QAccessible::Accelerator), c.keys);
    EXPECT_EQ(entry->state().disabled, !c.enabled);
    EXPECT_EQ(entry->state().checked, c.checked);
    EXPECT_EQ(entry->actionInterface()->actionNames().isEmpty(), !c.enabled);
    // Accessible rectangles and childAt both use screen coordinates, so an entry's centre has to
    // lead back to that entry.
    EXPECT_EQ(face->childAt(entry->rect().center().x(), entry->rect().center().y()), entry);
  }
  // The keyboard's entry is the focused one.
  EXPECT_TRUE(face->child(0)->state().focused);
  EXPECT_EQ(face->focusChild(), face->child(0));
  typeKey(m_window.get(), Qt::Key_Down);
  EXPECT_FALSE(face->child(0)->state().focused);
  EXPECT_TRUE(face->child(1)->state().focused);

  // A press on a disabled entry does nothing; on an enabled one it chooses, as a click.
  face->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(menu->isOpen());
  face->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  settle();
  EXPECT_EQ(m_chosen, std::vector<int>{3});
  EXPECT_FALSE(menu->isOpen());
}

}  // namespace
}  // namespace mosalint
