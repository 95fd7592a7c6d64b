// The onion skin through the editor, driven by keys and clicks on the real widgets and read back
// from a screenshot of the canvas: the frames before the current one show reddish, those after it
// bluish, 1 to 3 each way, under the current frame's own cells; nothing while it is off or the
// frames play. F3 and the strip's toggle turn it on and off; "Onion Skin Settings" chooses how
// many frames and their opacity, remembered for the next start.
#include "app/views/onion_skin.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "app/dialogs/onion_skin_dialog.h"
#include "app/panels/frame_panel.h"
#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"
#include "app/views/pixel_canvas.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/slider.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::endTimer;
using testing::settle;

constexpr int kFrames = 7;
constexpr int kCurrent = 3;
constexpr std::uint32_t kInk = 0xFF202020u;
constexpr std::uint32_t kOwn = 0xFF00C000u;

// Seven frames of 8 x 2: frame k has an ink cell at (k, 0). Frames 2 and 4 also have one at
// (k, 1), which the current frame (3) covers with a green cell of its own.
AnimationData sevenFrames() {
  testing::DocumentBuilder document(8, 2);
  for (int k = 0; k < kFrames; ++k) {
    document.frame();
    document.cell(k, k, 0, kInk);
  }
  for (const int k : {2, 4}) {
    document.cell(k, k, 1, kInk);
    document.cell(kCurrent, k, 1, kOwn);
  }
  return document.frameRate(1).animation();
}

// A channel within 2 of the expected one: the painter's opacity is stored in 256 steps.
bool near(QRgb shown, QRgb expected) {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 2; };
  return close(qRed(shown), qRed(expected)) && close(qGreen(shown), qGreen(expected)) &&
         close(qBlue(shown), qBlue(expected));
}

std::string hex(QRgb color) {
  return QString::number(color & 0xFFFFFFu, 16).rightJustified(6, '0').toStdString();
}

class OnionSkinTest : public testing::EditorHarness {
 protected:
  OnionSkinTest() {
    useDocument(sevenFrames());
    m_screen.frames().onFrameSelected(kCurrent);
    settle();
  }

  FramePanel* strip() const { return m_screen.framePanel(); }
  bool onionSkinOn() const { return state().view().onionSkin().shown; }

  // The colour a cell's centre shows in a screenshot of the viewport.
  QRgb shown(int col, int row) const {
    const QImage shot = view()->grab().toImage();
    return shot.pixel(cellInView(col, row).toPoint()) | 0xFF000000u;
  }
  // The checkerboard under a cell.
  static QRgb checker(int col, int row) {
    return ((col + row) & 1) == 0 ? kDefaultCheckerColor1 : kDefaultCheckerColor2;
  }
  // A neighbour's ink cell under tint at opacity over the checkerboard.
  static QRgb tintedOver(int col, int row, QRgb tint, double opacity) {
    const QRgb onion = OnionSkin::tinted(kInk, tint);
    const QRgb ground = checker(col, row);
    const auto channel = [&](int top, int below) {
      return static_cast<int>(std::lround(top * opacity + below * (1 - opacity)));
    };
    return qRgb(channel(qRed(onion), qRed(ground)), channel(qGreen(onion), qGreen(ground)),
                channel(qBlue(onion), qBlue(ground)));
  }

  void setFramesEachWay(int count) {
    OnionSkinView onionSkin = state().view().onionSkin();
    onionSkin.framesEachWay = count;
    state().view().setOnionSkin(onionSkin);
    m_screen.rebuild();
    settle();
  }
};

TEST_F(OnionSkinTest, OffNothingIsDrawnUnderTheFrame) {
  ASSERT_FALSE(onionSkinOn());
  EXPECT_TRUE(m_screen.canvas()->input().onionSkin.empty());
  for (int col = 0; col < 8; ++col)
    EXPECT_EQ(shown(col, 0), col == kCurrent ? kInk : checker(col, 0)) << col;
  EXPECT_EQ(m_screen.onionSkin().renders(), 0);
}

TEST_F(OnionSkinTest, F3ShowsThePreviousFrameReddishAndTheNextBluishUnderTheFramesOwnCells) {
  key(Qt::Key_F3);
  ASSERT_TRUE(onionSkinOn());
  EXPECT_TRUE(strip()->onionSkinButton()->isChecked());
  const double opacity = state().view().onionSkin().opacityPercent / 100.0;

  const QRgb previous = shown(kCurrent - 1, 0);
  const QRgb next = shown(kCurrent + 1, 0);
  EXPECT_TRUE(near(previous, tintedOver(kCurrent - 1, 0, OnionSkin::kPreviousTint, opacity)))
      << hex(previous);
  EXPECT_TRUE(near(next, tintedOver(kCurrent + 1, 0, OnionSkin::kNextTint, opacity))) << hex(next);
  EXPECT_GT(qRed(previous), qGreen(previous) + 40) << "reddish: " << hex(previous);
  EXPECT_GT(qRed(previous), qBlue(previous) + 40) << "reddish: " << hex(previous);
  EXPECT_GT(qBlue(next), qRed(next) + 40) << "bluish: " << hex(next);
  EXPECT_GT(qBlue(next), qGreen(next) + 40) << "bluish: " << hex(next);
  // The frame's own cells cover the neighbours' exactly.
  EXPECT_EQ(shown(kCurrent, 0), kInk);
  EXPECT_EQ(shown(kCurrent - 1, 1), kOwn);
  EXPECT_EQ(shown(kCurrent + 1, 1), kOwn);

  key(Qt::Key_F3);
  EXPECT_FALSE(onionSkinOn());
  EXPECT_FALSE(strip()->onionSkinButton()->isChecked());
  EXPECT_EQ(shown(kCurrent - 1, 0), checker(kCurrent - 1, 0));
  EXPECT_EQ(shown(kCurrent + 1, 0), checker(kCurrent + 1, 0));
}

TEST_F(OnionSkinTest, OneToThreeFramesEachWayTheFartherOnesFainter) {
  key(Qt::Key_F3);
  ASSERT_TRUE(onionSkinOn());
  const double opacity = state().view().onionSkin().opacityPercent / 100.0;
  for (int count = 1; count <= 3; ++count) {
    setFramesEachWay(count);
    for (int distance = 1; distance <= 3; ++distance) {
      for (const int side : {-1, 1}) {
        const int col = kCurrent + side * distance;
        const QRgb tint = side < 0 ? OnionSkin::kPreviousTint : OnionSkin::kNextTint;
        const QRgb expected =
            distance <= count ? tintedOver(col, 0, tint, opacity * (count - distance + 1) / count)
                              : checker(col, 0);
        EXPECT_TRUE(near(shown(col, 0), expected))
            << count << " each way, frame " << col << ": " << hex(shown(col, 0)) << " not "
            << hex(expected);
      }
    }
  }
}

TEST_F(OnionSkinTest, TheStripsToggleTurnsItOnAndOffAndSaysSo) {
  IconButton* toggle = strip()->onionSkinButton();
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->accessibleName(), "Onion Skin");
  EXPECT_TRUE(toggle->isCheckable());
  EXPECT_FALSE(toggle->isChecked());
  clickOn(toggle);
  settle();
  EXPECT_TRUE(onionSkinOn());
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_TRUE(m_screen.commands().record(CommandId::ToggleOnionSkin).checked);
  EXPECT_TRUE(m_screen.settings().value(settings::onionSkinShown)) << "remembered";
  EXPECT_FALSE(m_screen.canvas()->input().onionSkin.empty());
  clickOn(toggle);
  settle();
  EXPECT_FALSE(onionSkinOn());
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_FALSE(m_screen.settings().value(settings::onionSkinShown));
  EXPECT_TRUE(m_screen.canvas()->input().onionSkin.empty());
}

TEST_F(OnionSkinTest, OffDuringPlaybackAndBackAfterIt) {
  key(Qt::Key_F3);
  ASSERT_TRUE(onionSkinOn());
  clickOn(strip()->playButton());
  while (state().playback().isPreCaching())
    endTimer(m_screen.playback().preRenderTimer());
  ASSERT_TRUE(state().playback().isPlaying());
  settle();
  EXPECT_TRUE(m_screen.canvas()->input().onionSkin.empty());
  // Frame 0 plays first; frame 1's cell would show reddish... bluish if the skin were drawn.
  EXPECT_EQ(shown(1, 0), checker(1, 0));
  endTimer(strip()->playbackTimer());
  ASSERT_EQ(state().document().frameIndex(), 1);
  EXPECT_EQ(shown(0, 0), checker(0, 0));
  EXPECT_EQ(shown(2, 0), checker(2, 0));

  clickOn(strip()->playButton());
  settle();
  ASSERT_FALSE(state().playback().isActive());
  EXPECT_FALSE(m_screen.canvas()->input().onionSkin.empty());
  EXPECT_NE(shown(0, 0), checker(0, 0));
}

TEST_F(OnionSkinTest, TheSettingsDialogChoosesFramesAndOpacityAndTheyAreRemembered) {
  key(Qt::Key_F3);
  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Onion Skin Settings")));
  auto* dialog = openDialog<OnionSkinDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->framesButton()->selectedIndex(), 0);
  clickOn(dialog->framesButton()->segment(2));
  settle();
  EXPECT_EQ(state().view().onionSkin().framesEachWay, 3);
  EXPECT_EQ(m_screen.settings().value(settings::onionSkinFrames), 3);
  EXPECT_EQ(m_screen.canvas()->input().onionSkin.size(), 6u) << "three each way, shown at once";

  Slider* slider = dialog->opacitySlider();
  const QPointF from = slider->thumbCentre(40);
  const QPointF to = slider->thumbCentre(70);
  testing::press(slider, from);
  testing::moveWithButton(slider, to);
  testing::release(slider, to);
  settle();
  EXPECT_EQ(state().view().onionSkin().opacityPercent, 70);
  EXPECT_EQ(m_screen.settings().value(settings::onionSkinOpacity), 70);
  EXPECT_DOUBLE_EQ(m_screen.canvas()->input().onionSkin.back().opacity, 0.7);

  clickDialogButton(QStringLiteral("Done"));
  EXPECT_EQ(openDialog<OnionSkinDialog>(), nullptr);
  EXPECT_EQ(ViewCommands::rememberedOnionSkin(m_screen.settings()), (OnionSkinView{true, 3, 70}));
}

}  // namespace
}  // namespace mosalint
