/*
 * Checks the small count drawn over a button's corner: its text and size for a count, and how it
 * keeps to its button. The badge is a sibling of the button, not its child, so place, visibility
 * and lifetime do not come from Qt's parenting and are tested one by one.
 */
#include "app/widgets/count_badge.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "app/widgets/icon_button.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::settle;
using testing::testTheme;

TEST(CountBadgeTest, ShowsTheCountInDecimalAndHidesAtZero) {
  QWidget parent;
  CountBadge badge(testTheme(), &parent);
  parent.show();
  // Showing a parent shows its children unless they were hidden explicitly, so the badge must have
  // hidden itself while its count was zero.
  EXPECT_TRUE(badge.isHidden());
  struct Case {
    int count;
    bool shown;
    QString text;
  };
  const Case cases[] = {{1, true, "1"},  {50, true, "50"}, {1234, true, "1234"},
                        {0, false, "0"}, {-3, false, "0"}, {7, true, "7"}};
  // The cases run in order on one badge: -3 reads as zero, and the 7 after it proves that a hidden
  // badge comes back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    badge.setCount(c.count);
    EXPECT_EQ(badge.isVisible(), c.shown);
    EXPECT_EQ(badge.text(), c.text);
    EXPECT_GE(badge.width(), CountBadge::kMinSide);
    EXPECT_EQ(badge.height(), CountBadge::kMinSide);
  }
  EXPECT_EQ(badge.font().pixelSize(), 9);
  EXPECT_EQ(badge.font().weight(), QFont::Bold);
  // Long counts widen the badge rather than cut the number.
  badge.setCount(1234);
  EXPECT_GT(badge.width(), CountBadge::kMinSide);
  EXPECT_GE(badge.width(), badge.fontMetrics().horizontalAdvance("1234"));
}

TEST(CountBadgeTest, SitsOverTheAnchorsTopRightCornerAndFollowsIt) {
  QWidget parent;
  parent.resize(200, 200);
  auto* layout = new QVBoxLayout(&parent);
  auto* button = new IconButton(testTheme(), "undo", 20, "Undo");
  layout->addWidget(button);  // parented by the layout, after the badge was asked for below
  button->setBadgeCount(3);
  parent.show();
  settle();
  CountBadge* badge = button->badge();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->parentWidget(), &parent);
  EXPECT_TRUE(badge->isVisible());
  const auto expectOnCorner = [&] {
    EXPECT_EQ(badge->geometry().right(), button->geometry().right() + CountBadge::kOverhang);
    EXPECT_EQ(badge->geometry().top(), button->geometry().top() - CountBadge::kOverhang);
  };
  expectOnCorner();
  // Nothing settles between the move and the check, so the badge has to follow at once.
  button->move(120, 60);
  expectOnCorner();
  // Clicks on the badge reach the button.
  EXPECT_TRUE(badge->testAttribute(Qt::WA_TransparentForMouseEvents));
  button->hide();
  EXPECT_FALSE(badge->isVisible());
  button->show();
  EXPECT_TRUE(badge->isVisible());
  button->setBadgeCount(0);
  EXPECT_FALSE(badge->isVisible());
  EXPECT_EQ(button->badgeCount(), 0);

  // The badge goes with its button.
  QPointer<CountBadge> watched(badge);
  // The shared parent lives on here, so Qt's ownership would keep the badge; it has to go because
  // its button goes.
  delete button;
  EXPECT_TRUE(watched.isNull());
}

TEST(CountBadgeTest, NoBadgeIsMadeForZero) {
  IconButton button(testTheme(), "redo", 20, "Redo");
  // A zero count must leave badge() null, so callers have to check it before use.
  button.setBadgeCount(0);
  EXPECT_EQ(button.badge(), nullptr);
}

}  // namespace
}  // namespace mosalint
