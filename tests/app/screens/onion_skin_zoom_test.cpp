// The onion skin of a large canvas through the editor, read back from screenshots: zoomed out,
// each screen pixel shows a block of cells and the neighbours are tinted at that scale; zoomed in,
// cell by cell. Whatever was tinted at one zoom, the other shows the neighbours as they are now:
// after a move to another frame, after a neighbour's cells were cleared, with the layer hidden.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <set>
#include <string>

#include "app/panels/layer_row.h"
#include "app/panels/layers_panel.h"
#include "app/views/pixel_canvas.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::settle;

constexpr int kFrames = 5;
constexpr int kWidth = 2048;
constexpr int kHeight = 64;
// Frame k's ink fills the cells of columns k * kBlockStride to k * kBlockStride + kBlockWidth.
constexpr int kBlockStride = 200;
constexpr int kBlockWidth = 160;
constexpr std::uint32_t kInk = 0xFF202020u;

AnimationData blocks() {
  testing::DocumentBuilder document(kWidth, kHeight);
  for (int k = 0; k < kFrames; ++k) {
    document.frame();
    for (int row = 0; row < kHeight; ++row)
      for (int col = k * kBlockStride; col < k * kBlockStride + kBlockWidth; ++col)
        document.cell(k, col, row, kInk);
  }
  return document.animation();
}

enum class Seen { Own, Before, After, Ground };

const char* name(Seen seen) {
  switch (seen) {
    case Seen::Own:
      return "the frame's own ink";
    case Seen::Before:
      return "reddish";
    case Seen::After:
      return "bluish";
    case Seen::Ground:
      return "the checkerboard";
  }
  return "";
}

Seen seen(QRgb color) {
  if ((color | 0xFF000000u) == kInk) return Seen::Own;
  const int red = qRed(color);
  const int green = qGreen(color);
  const int blue = qBlue(color);
  if (red > green + 40 && red > blue + 40) return Seen::Before;
  if (blue > red + 40 && blue > green + 40) return Seen::After;
  return Seen::Ground;
}

class OnionSkinZoomTest : public testing::EditorHarness {
 protected:
  OnionSkinZoomTest() {
    useDocument(blocks());
    m_screen.frames().onFrameSelected(2);
    settle();
    key(Qt::Key_F3);
  }

  QPointF blockCentre(int frame) const {
    return cellInView(frame * kBlockStride + kBlockWidth / 2, kHeight / 2);
  }
  // Zooms with the wheel over the current frame's block until a screen pixel shows one cell or
  // less (in) or a block of two by two cells or more (out).
  void zoom(bool in) {
    for (int turn = 0; turn < 60 && (in ? pixelsPerCell() < 1 : pixelsPerCell() > 0.5); ++turn) {
      testing::wheel(view(), blockCentre(state().document().frameIndex()), in ? 120 : -120);
      settle();
    }
  }
  double pixelsPerCell() const {
    return state().view().transform().value().m11() * m_screen.canvasMetrics().cellSize;
  }
};

TEST_F(OnionSkinZoomTest, EachZoomShowsTheNeighboursAsTheyAreNow) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool zoomedIn;
    int current;
    std::set<int> cleared;  // frames whose ink is gone
    bool hidden;            // the layer
  };
  const auto moveOn = [this] { key(Qt::Key_Right); };
  const auto zoomIn = [this] { zoom(true); };
  const auto zoomOut = [this] { zoom(false); };
  const Step steps[] = {
      {"fitted", [] {}, false, 2, {}, false},
      {"zoomed in", zoomIn, true, 2, {}, false},
      {"moved on, zoomed in", moveOn, true, 3, {}, false},
      {"zoomed out after the move", zoomOut, false, 3, {}, false},
      {"the next frame cleared, then back",
       [this] {
         key(Qt::Key_Right);
         key(Qt::Key_A, Qt::ControlModifier);
         key(Qt::Key_Delete);
         key(Qt::Key_D, Qt::ControlModifier);
         key(Qt::Key_Left);
       },
       false,
       3,
       {4},
       false},
      {"zoomed in after the clearing", zoomIn, true, 3, {4}, false},
      {"moved back, zoomed in", [this] { key(Qt::Key_Left); }, true, 2, {4}, false},
      {"the layer hidden",
       [this] { testing::clickOn(m_screen.layersPanel()->row(0)->visibilityButton()); },
       true,
       2,
       {4},
       true},
      {"zoomed out with the layer hidden", zoomOut, false, 2, {4}, true},
      {"the layer shown again",
       [this] { key(Qt::Key_Z, Qt::ControlModifier); },
       false,
       2,
       {4},
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    settle();
    ASSERT_EQ(state().document().frameIndex(), step.current);
    if (step.zoomedIn) {
      ASSERT_GE(pixelsPerCell(), 1.0);
    } else {
      ASSERT_LE(pixelsPerCell(), 0.5);
    }
    const QImage shot = view()->grab().toImage();
    // The ground under the neighbours, while there are any, is laid at the scale shown.
    if (!step.hidden) {
      EXPECT_EQ(m_screen.canvas()->groundStep() == 1, step.zoomedIn);
    }
    for (int frame = 0; frame < kFrames; ++frame) {
      const QPoint at = blockCentre(frame).toPoint();
      const bool near = frame >= step.current - 1 && frame <= step.current + 1;
      if (!shot.rect().contains(at)) {
        ASSERT_FALSE(near) << "frame " << frame << "'s cells are out of view";
        continue;
      }
      Seen expected = Seen::Ground;
      if (!step.hidden && !step.cleared.contains(frame)) {
        if (frame == step.current) expected = Seen::Own;
        if (frame == step.current - 1) expected = Seen::Before;
        if (frame == step.current + 1) expected = Seen::After;
      }
      const Seen shown = seen(shot.pixel(at));
      EXPECT_EQ(shown, expected) << "frame " << frame << ": " << name(shown) << ", not "
                                 << name(expected);
    }
  }
}

// Back and forth between two frames, as the arrow keys move, with the event loop turning between
// the moves: after the first two moves every neighbour is found tinted.
TEST_F(OnionSkinZoomTest, FlippingBetweenTwoFramesTintsNothingAfterTheFirstMoves) {
  for (const bool zoomedIn : {false, true}) {
    SCOPED_TRACE(zoomedIn ? "zoomed in" : "fitted");
    zoom(zoomedIn);
    for (int flip = 0; flip < 2; ++flip) {
      key(Qt::Key_Right);
      view()->grab();
      key(Qt::Key_Left);
      view()->grab();
    }
    const int renders = m_screen.onionSkin().renders();
    for (int flip = 0; flip < 3; ++flip) {
      key(Qt::Key_Right);
      settle();
      view()->grab();
      key(Qt::Key_Left);
      settle();
      view()->grab();
    }
    EXPECT_EQ(m_screen.onionSkin().renders(), renders);
    EXPECT_EQ(seen(view()->grab().toImage().pixel(blockCentre(3).toPoint())), Seen::After);
  }
}

}  // namespace
}  // namespace mosalint
