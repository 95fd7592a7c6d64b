/*
 * Checks that a progress overlay on a host widget keeps clicks from a button beneath only while it
 * shows, fills the host even after a resize, and turns its indicator from indeterminate at 0 to
 * determinate at 0.5.
 */
#include "app/widgets/progress_overlay.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "app/widgets/circular_progress.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::testTheme;

TEST(ProgressOverlay, CoversItsHostAndKeepsPointersFromWhatLiesUnder) {
  QWidget host;
  auto* button = new QPushButton("under", &host);
  button->setGeometry(10, 10, 100, 40);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  ProgressOverlay overlay(testTheme(), &host);
  testing::showActive(host, QSize(400, 300));
  EXPECT_FALSE(overlay.isShowing());

  // The button spans x 10 to 109 and y 10 to 49, so this point lies on it, and the click count
  // tells whether the overlay let the click through.
  testing::clickInWindow(&host, QPoint(50, 30));
  EXPECT_EQ(clicks, 1);

  overlay.showProgress("Preparing frames... 0%", 0);
  testing::settle();
  EXPECT_EQ(overlay.geometry(), host.rect());
  EXPECT_TRUE(overlay.indicator()->isIndeterminate());
  testing::clickInWindow(&host, QPoint(50, 30));
  EXPECT_EQ(clicks, 1);

  overlay.showProgress("Preparing frames... 50%", 0.5);
  EXPECT_EQ(overlay.text(), "Preparing frames... 50%");
  EXPECT_FALSE(overlay.indicator()->isIndeterminate());
  EXPECT_DOUBLE_EQ(overlay.indicator()->value(), 0.5);

  host.resize(500, 350);
  testing::settle();
  EXPECT_EQ(overlay.geometry(), host.rect());

  overlay.hideProgress();
  testing::clickInWindow(&host, QPoint(50, 30));
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace mosalint
