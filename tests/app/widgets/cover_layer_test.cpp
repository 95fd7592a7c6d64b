#include "app/widgets/cover_layer.h"

#include <gtest/gtest.h>

#include "support/kit_testing.h"

namespace mosalint {
namespace {

// Counts how often it heard that its parent's size changed.
class CountingLayer : public CoverLayer {
 public:
  using CoverLayer::CoverLayer;
  int resizes = 0;

 protected:
  void coveredResized() override { ++resizes; }
};

// Hidden until it covers; then over the whole parent, above what was made after it, and at the
// parent's size through every resize, shown or hidden.
TEST(CoverLayer, CoversTheWholeParentAboveItsOtherChildrenAndFollowsItsSize) {
  QWidget parent;
  CountingLayer layer(&parent);
  auto* later = new QWidget(&parent);
  later->setGeometry(0, 0, 50, 50);
  testing::showActive(parent, QSize(400, 300));
  EXPECT_TRUE(layer.isHidden());

  layer.cover();
  testing::settle();
  EXPECT_TRUE(layer.isVisible());
  EXPECT_EQ(layer.geometry(), parent.rect());
  EXPECT_EQ(parent.childAt(10, 10), &layer);

  const int before = layer.resizes;
  parent.resize(520, 340);
  testing::settle();
  EXPECT_EQ(layer.geometry(), parent.rect());
  EXPECT_GT(layer.resizes, before);

  layer.hide();
  parent.resize(300, 200);
  testing::settle();
  layer.cover();
  EXPECT_EQ(layer.geometry(), QRect(0, 0, 300, 200));
}

// Without a parent there is nothing to cover: the layer never shows as a window of its own.
TEST(CoverLayer, WithoutAParentCoversNothing) {
  CountingLayer layer(nullptr);
  layer.cover();
  testing::settle();
  EXPECT_TRUE(layer.isHidden());
  EXPECT_FALSE(layer.isWindow() && layer.isVisible());
}

}  // namespace
}  // namespace mosalint
