#include "app/views/canvas_metrics.h"

#include <gtest/gtest.h>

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
  EXPECT_DOUBLE_EQ(one.maxZoom, 128.0 / 48);
  const QRectF shown = one.fitTransform(1, 1).mapRect(QRectF(2000, 2000, 48, 48));
  EXPECT_NEAR(shown.x(), 500, 1e-6);
  EXPECT_NEAR(shown.y(), 0, 1e-6);
  EXPECT_NEAR(shown.width(), 1000, 1e-6);
}

}  // namespace
}  // namespace mosalint
