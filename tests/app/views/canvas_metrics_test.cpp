#include "app/views/canvas_metrics.h"

#include <gtest/gtest.h>

#include <string>

namespace mosalint {
namespace {

TEST(CanvasMetricsTest, FiguresOfOtherViewports) {
  const CanvasMetrics big = CanvasMetrics::compute(QSizeF(600, 400), 2048, 2048);
  EXPECT_DOUBLE_EQ(big.cellSize, 1);
  EXPECT_DOUBLE_EQ(big.fitScale, 0.1953125);
  EXPECT_DOUBLE_EQ(big.minZoom, 0.1953125);
  EXPECT_DOUBLE_EQ(big.maxZoom, 100);
  const CanvasMetrics one = CanvasMetrics::compute(QSizeF(2000, 1000), 1, 1);
  EXPECT_DOUBLE_EQ(one.cellSize, 48);
  EXPECT_DOUBLE_EQ(one.fitScale, 1000.0 / 48);
  const QRectF shown = one.fitTransform(1, 1).mapRect(QRectF(2000, 2000, 48, 48));
  EXPECT_NEAR(shown.x(), 500, 1e-6);
  EXPECT_NEAR(shown.y(), 0, 1e-6);
  EXPECT_NEAR(shown.width(), 1000, 1e-6);
}

// The zoom limits always hold the fit, so zooming away from it is gradual and comes back to it.
TEST(CanvasMetricsTest, TheZoomLimitsHoldTheFit) {
  struct Case {
    QSizeF viewport;
    int width, height;
    double minZoom, maxZoom;
  };
  const Case cases[] = {
      {{1000, 800}, 16, 16, 1.0, 128.0 / 48},          // fit 1.04: the usual limits
      {{1000, 800}, 64, 32, 800.0 / 960, 128.0 / 15},  // fit 0.83: the fit is the lowest
      {{2000, 1000}, 1, 1, 1.0, 1000.0 / 48},          // fit 20.8: above 128 / 48
      {{1088, 536}, 4, 4, 1.0, 536.0 / (4 * 48)},      // fit 2.79: above 128 / 48
      {{10, 10}, 2048, 2048, 10.0 / 2048, 100},        // fit 0.0049: below 0.01
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const CanvasMetrics m = CanvasMetrics::compute(c.viewport, c.width, c.height);
    EXPECT_DOUBLE_EQ(m.minZoom, c.minZoom);
    EXPECT_DOUBLE_EQ(m.maxZoom, c.maxZoom);
    EXPECT_LE(m.minZoom, m.fitScale);
    EXPECT_GE(m.maxZoom, m.fitScale);
  }
}

// A new viewport shows at its centre the grid point the old one showed at its centre, its cells
// as large on screen, whatever the two cell sizes and margins.
TEST(CanvasMetricsTest, KeepCentreKeepsTheGridPointAtTheCentreAndTheCellsOnScreen) {
  const CanvasMetrics before = CanvasMetrics::compute(QSizeF(1088, 536), 16, 16);
  const CanvasMetrics after = CanvasMetrics::compute(QSizeF(700, 599), 16, 16);
  ASSERT_DOUBLE_EQ(before.cellSize, 33);
  ASSERT_DOUBLE_EQ(after.cellSize, 37);
  // Cell (5.5, 3.25) at the centre, cells of 66 pixels.
  const double scale = 2;
  const QPointF centreBefore(544, 268);
  const QPointF canvasPoint(1088 + 5.5 * 33, 1088 + 3.25 * 33);
  const QTransform shown(scale, 0, 0, scale, centreBefore.x() - canvasPoint.x() * scale,
                         centreBefore.y() - canvasPoint.y() * scale);

  const QTransform kept = after.keepCentre(before, shown);
  EXPECT_DOUBLE_EQ(kept.m11() * after.cellSize, 66);
  EXPECT_DOUBLE_EQ(kept.m22(), kept.m11());
  const QPointF centre = kept.map(QPointF(700 + 5.5 * 37, 700 + 3.25 * 37));
  EXPECT_NEAR(centre.x(), 350, 1e-9);
  EXPECT_NEAR(centre.y(), 299.5, 1e-9);
}

}  // namespace
}  // namespace mosalint
