#include "app/panels/thumbnail_cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::endTimer;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

std::shared_ptr<PixelData> grid(int width, int height) {
  return std::make_shared<PixelData>(width, height);
}

class ThumbnailCacheTest : public ::testing::Test {
 protected:
  // Runs the scheduled renders, as the event loop does after the frame is drawn.
  void renderScheduled() { endTimer(m_cache.timer()); }

  ThumbnailCache m_cache{[this] { ++m_rendered; }};
  int m_rendered = 0;
};

TEST_F(ThumbnailCacheTest, APictureIsMadeAfterTheBuildNotDuringIt) {
  const auto g = grid(16, 16);
  g->setPixel(1, 2, kRed);
  EXPECT_TRUE(m_cache.lookUp(g).isNull());
  EXPECT_TRUE(m_cache.isScheduled(g->id()));
  EXPECT_EQ(m_cache.renderCount(), 0);
  // Asked again before the render starts: still one render.
  m_cache.lookUp(g);
  m_cache.lookUp(g);
  renderScheduled();
  EXPECT_EQ(m_cache.renderCount(), 1);
  EXPECT_EQ(m_rendered, 1);
  EXPECT_FALSE(m_cache.isScheduled(g->id()));

  const QImage picture = m_cache.lookUp(g);
  ASSERT_EQ(picture.size(), QSize(64, 64));
  EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
  // Cell (1, 2) is the 4 x 4 block from (4, 8); empty cells stay transparent in the picture.
  EXPECT_EQ(picture.pixel(4, 8), kRed);
  EXPECT_EQ(picture.pixel(7, 11), kRed);
  EXPECT_EQ(picture.pixel(8, 8), 0u);
  EXPECT_FALSE(m_cache.isScheduled(g->id())) << "an up-to-date picture schedules nothing";
  EXPECT_FALSE(m_cache.timer().isActive());
}

TEST_F(ThumbnailCacheTest, AnEditKeepsTheOldPictureUntilTheNewOneIsReady) {
  const auto g = grid(8, 8);
  m_cache.lookUp(g);
  renderScheduled();
  const QImage before = m_cache.lookUp(g);

  g->setPixel(0, 0, kBlue);
  const QImage stale = m_cache.lookUp(g);
  EXPECT_EQ(stale.cacheKey(), before.cacheKey());
  EXPECT_TRUE(m_cache.isScheduled(g->id()));
  renderScheduled();
  const QImage after = m_cache.lookUp(g);
  EXPECT_NE(after.cacheKey(), before.cacheKey());
  EXPECT_EQ(after.pixel(0, 0), kBlue);
  EXPECT_EQ(m_cache.revisionOf(g->id()), g->revision());
}

// Undo exchanges the grid's cell buffer with the history's: the same grid object, a new
// revision, other cells. The picture copies what it samples, so it follows.
TEST_F(ThumbnailCacheTest, UndoByBufferExchangeRedrawsThePicture) {
  const auto g = grid(4, 4);
  PixelData snapshot = g->clone();
  g->setPixel(2, 2, kRed);
  m_cache.lookUp(g);
  renderScheduled();
  ASSERT_EQ(m_cache.lookUp(g).pixel(2 * 16, 2 * 16), kRed);

  g->swapCells(snapshot);
  m_cache.lookUp(g);
  ASSERT_TRUE(m_cache.isScheduled(g->id()));
  renderScheduled();
  EXPECT_EQ(m_cache.lookUp(g).pixel(2 * 16, 2 * 16), 0u);
  // The buffer the grid held before belongs to the snapshot now; the picture did not wrap it.
  snapshot.setPixel(2, 2, kBlue);
  EXPECT_EQ(m_cache.lookUp(g).pixel(2 * 16, 2 * 16), 0u);
}

TEST_F(ThumbnailCacheTest, GridsAreKeptApartByIdentityNotByRevision) {
  const auto a = grid(4, 4);
  const auto b = grid(4, 4);
  b->setPixel(0, 0, kRed);
  const auto copy = std::make_shared<PixelData>(b->clone());  // revision 0, like a
  ASSERT_EQ(copy->revision(), a->revision());
  for (const auto& g : {a, b, copy})
    m_cache.lookUp(g);
  renderScheduled();
  EXPECT_EQ(m_cache.size(), 3);
  EXPECT_EQ(m_cache.lookUp(a).pixel(0, 0), 0u);
  EXPECT_EQ(m_cache.lookUp(copy).pixel(0, 0), kRed);
}

TEST_F(ThumbnailCacheTest, PruningDropsGridsThatLeftTheDocument) {
  const auto kept = grid(4, 4);
  const auto gone = grid(4, 4);
  const auto pending = grid(4, 4);
  m_cache.lookUp(kept);
  m_cache.lookUp(gone);
  renderScheduled();
  m_cache.lookUp(pending);
  kept->setPixel(1, 1, kRed);  // out of date, but still a frame's grid

  m_cache.prune([&](std::uint64_t id) { return id == kept->id(); });
  EXPECT_TRUE(m_cache.contains(kept->id()));
  EXPECT_FALSE(m_cache.contains(gone->id()));
  EXPECT_FALSE(m_cache.isScheduled(pending->id()));
  EXPECT_EQ(m_cache.size(), 1);
}

TEST_F(ThumbnailCacheTest, AGridThatIsGoneBeforeItsRenderGetsNoPicture) {
  auto g = grid(4, 4);
  const std::uint64_t id = g->id();
  m_cache.lookUp(g);
  g.reset();
  renderScheduled();
  EXPECT_FALSE(m_cache.contains(id));
  EXPECT_EQ(m_cache.renderCount(), 0);
  EXPECT_EQ(m_rendered, 0);
}

}  // namespace
}  // namespace mosalint
