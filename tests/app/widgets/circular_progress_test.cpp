/*
 * Checks a progress ring in three ways: when its animation runs, which value it keeps, and which
 * pixels it inks. The ring starts indeterminate and turns while it is on screen. Setting a value
 * makes it determinate and still, and setIndeterminate sets it turning again.
 */
#include "app/widgets/circular_progress.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::settle;
using testing::testTheme;

TEST(CircularProgressTest, IndeterminateAnimatesOnlyWhileVisible) {
  QWidget parent;
  auto* progress = new CircularProgress(testTheme(), &parent);
  EXPECT_TRUE(progress->isIndeterminate());
  EXPECT_FALSE(progress->isAnimating());  // not shown yet
  parent.show();
  settle();
  EXPECT_TRUE(progress->isAnimating());
  progress->hide();
  EXPECT_FALSE(progress->isAnimating());
  progress->show();
  EXPECT_TRUE(progress->isAnimating());
  // Hiding what holds it stops it too.
  parent.hide();
  EXPECT_FALSE(progress->isAnimating());
  parent.show();
  EXPECT_TRUE(progress->isAnimating());
}

TEST(CircularProgressTest, DeterminateHoldsItsValueWithoutAnimating) {
  QWidget parent;
  auto* progress = new CircularProgress(testTheme(), &parent);
  parent.show();
  settle();
  progress->setValue(0.5);
  EXPECT_FALSE(progress->isIndeterminate());
  EXPECT_FALSE(progress->isAnimating());
  EXPECT_DOUBLE_EQ(progress->value(), 0.5);
  progress->setValue(1.7);
  EXPECT_DOUBLE_EQ(progress->value(), 1.0);
  progress->setValue(-1);
  EXPECT_DOUBLE_EQ(progress->value(), 0.0);
  // NaN compares false with any bound, so a plain clamp could let it through; the stored value has
  // to stay a number, here 0.
  progress->setValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(progress->value(), 0.0);
  progress->setIndeterminate();
  EXPECT_TRUE(progress->isAnimating());
}

TEST(CircularProgressTest, DrawsTheArcForItsValue) {
  CircularProgress progress(testTheme());
  progress.setColor(Qt::black);
  // Each call renders into a fresh transparent image, so no ink of an earlier value carries over.
  // The flags leave the window background out, so an opaque pixel was painted by the ring.
  const auto inked = [&](QPoint at) {
    QImage image(progress.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    progress.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return qAlpha(image.pixel(at)) > 128;
  };
  const int side = progress.width();
  const QPoint right(side - 2, side / 2);
  const QPoint left(1, side / 2);
  // A quarter and a bit runs from the top clockwise past the right; the left stays empty.
  progress.setValue(0.3);
  EXPECT_TRUE(inked(right));
  EXPECT_FALSE(inked(left));
  // Clockwise from the top the left point lies three quarters round, so 0.8 has just passed it.
  progress.setValue(0.8);
  EXPECT_TRUE(inked(left));
  progress.setValue(0.0);
  EXPECT_FALSE(inked(right));
}

}  // namespace
}  // namespace mosalint
