#include "app/widgets/slider.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <vector>

#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::moveWithButton;
using testing::press;
using testing::release;
using testing::settle;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;

std::vector<double> values(const QSignalSpy& spy) {
  std::vector<double> out;
  for (const QList<QVariant>& call : spy)
    out.push_back(call.at(0).toDouble());
  return out;
}

// The frame-rate slider: 1 to 30 in whole numbers.
class SliderTest : public ::testing::Test {
 protected:
  SliderTest() : m_slider(new Slider(testTheme(), &m_window)) {
    m_slider->setRange(1, 30);
    m_slider->setDivisions(29);
    m_slider->setValue(8);
    m_slider->setGeometry(50, 100, 300, 40);
    showActive(m_window, QSize(400, 300));
  }

  QPointF at(double value) const { return m_slider->thumbCentre(value); }

  QWidget m_window;
  Slider* m_slider;
  QSignalSpy m_changed{m_slider, &Slider::valueChanged};
  QSignalSpy m_ended{m_slider, &Slider::changeEnded};
};

TEST_F(SliderTest, DragReportsEachStepAndTheEndWithinRangeAndSteps) {
  press(m_slider, at(8));
  EXPECT_TRUE(m_slider->isDragging());
  EXPECT_TRUE(m_changed.isEmpty());  // pressed on the thumb: no change yet
  moveWithButton(m_slider, at(10.3));
  moveWithButton(m_slider, at(12) + QPointF(1.5, 9));
  moveWithButton(m_slider, at(12));  // the same step again: no report
  EXPECT_EQ(values(m_changed), (std::vector<double>{10, 12}));
  EXPECT_TRUE(m_ended.isEmpty());
  // Beyond the ends the value stops at the range.
  moveWithButton(m_slider, QPointF(-80, 20));
  EXPECT_EQ(m_slider->value(), 1);
  moveWithButton(m_slider, QPointF(900, 20));
  EXPECT_EQ(m_slider->value(), 30);
  release(m_slider, QPointF(900, 20));
  EXPECT_FALSE(m_slider->isDragging());
  EXPECT_EQ(values(m_ended), (std::vector<double>{30}));
  EXPECT_EQ(values(m_changed), (std::vector<double>{10, 12, 1, 30}));
}

TEST_F(SliderTest, ClickOnTheTrackJumpsThere) {
  press(m_slider, at(20));
  release(m_slider, at(20));
  EXPECT_EQ(m_slider->value(), 20);
  EXPECT_EQ(values(m_changed), (std::vector<double>{20}));
  EXPECT_EQ(values(m_ended), (std::vector<double>{20}));
}

// A stepping slider: a click beside the thumb moves one step towards it, a wheel notch one step
// (half notches add up), and a drag, from the thumb or once a press beside it moves on, follows
// the pointer as before. Each step is a finished change.
TEST_F(SliderTest, AStepSliderStepsByClickAndWheelAndStillDrags) {
  m_slider->setStepsByClickAndWheel(true);
  QSignalSpy dragging(m_slider, &Slider::draggingChanged);
  const QPointF farRight(290, 20);
  const QPointF farLeft(5, 20);
  press(m_slider, farRight);
  EXPECT_FALSE(m_slider->isValueLabelShown());
  release(m_slider, farRight);
  EXPECT_EQ(m_slider->value(), 9);
  press(m_slider, farLeft);
  release(m_slider, farLeft);
  press(m_slider, farLeft);
  release(m_slider, farLeft);
  EXPECT_EQ(m_slider->value(), 7);
  testing::wheel(m_slider, at(7), 120);
  testing::wheel(m_slider, at(7), 120);
  EXPECT_EQ(m_slider->value(), 9);
  testing::wheel(m_slider, at(9), -60);
  EXPECT_EQ(m_slider->value(), 9);
  testing::wheel(m_slider, at(9), -60);
  EXPECT_EQ(m_slider->value(), 8);
  EXPECT_EQ(values(m_changed), (std::vector<double>{9, 8, 7, 8, 9, 8}));
  EXPECT_EQ(values(m_ended), values(m_changed));
  EXPECT_EQ(dragging.count(), 0);

  // A press beside the thumb that moves on is a drag.
  press(m_slider, farRight);
  moveWithButton(m_slider, at(20));
  EXPECT_TRUE(m_slider->isDragging());
  EXPECT_TRUE(m_slider->isValueLabelShown());
  release(m_slider, at(20));
  EXPECT_EQ(m_slider->value(), 20);
  // And so is one on the thumb.
  press(m_slider, at(20));
  moveWithButton(m_slider, at(25));
  release(m_slider, at(25));
  EXPECT_EQ(m_slider->value(), 25);
  ASSERT_EQ(dragging.count(), 4);
  EXPECT_TRUE(dragging.at(0).at(0).toBool());
  EXPECT_FALSE(dragging.at(1).at(0).toBool());

  // Without stepping, the wheel is left to what holds the slider.
  m_slider->setStepsByClickAndWheel(false);
  testing::wheel(m_slider, at(25), 120);
  EXPECT_EQ(m_slider->value(), 25);
}

TEST_F(SliderTest, ValueLabelShowsWhileDragging) {
  m_slider->setLabelFormatter([](double value) { return QString("%1 FPS").arg(value); });
  EXPECT_FALSE(m_slider->isValueLabelShown());
  press(m_slider, at(8));
  EXPECT_TRUE(m_slider->isValueLabelShown());
  EXPECT_EQ(m_slider->valueLabelText(), "8 FPS");
  moveWithButton(m_slider, at(15));
  EXPECT_EQ(m_slider->valueLabelText(), "15 FPS");
  release(m_slider, at(15));
  EXPECT_FALSE(m_slider->isValueLabelShown());
}

TEST_F(SliderTest, HidingMidDragEndsTheChange) {
  press(m_slider, at(8));
  moveWithButton(m_slider, at(9));
  m_slider->hide();
  EXPECT_FALSE(m_slider->isDragging());
  EXPECT_FALSE(m_slider->isValueLabelShown());
  EXPECT_EQ(values(m_ended), (std::vector<double>{9}));
}

TEST_F(SliderTest, KeysStepTheValueAndStopAtTheEnds) {
  m_slider->setFocus(Qt::TabFocusReason);
  struct Case {
    Qt::Key key;
    double expected;
  };
  const Case cases[] = {{Qt::Key_Right, 9}, {Qt::Key_Up, 10},     {Qt::Key_Left, 9},
                        {Qt::Key_Down, 8},  {Qt::Key_PageUp, 11}, {Qt::Key_PageDown, 8},
                        {Qt::Key_End, 30},  {Qt::Key_Right, 30},  {Qt::Key_Home, 1},
                        {Qt::Key_Left, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    typeKey(&m_window, c.key);
    EXPECT_EQ(m_slider->value(), c.expected);
  }
  // Each key that moved the value is a change and its end; the ones at an end are neither.
  EXPECT_EQ(m_changed.count(), 8);
  EXPECT_EQ(m_ended.count(), 8);
}

TEST_F(SliderTest, ValuesFromCodeAreClampedSnappedAndSilent) {
  m_slider->setValue(12.4);
  EXPECT_EQ(m_slider->value(), 12);
  m_slider->setValue(12.6);
  EXPECT_EQ(m_slider->value(), 13);
  m_slider->setValue(99);
  EXPECT_EQ(m_slider->value(), 30);
  m_slider->setValue(-5);
  EXPECT_EQ(m_slider->value(), 1);
  EXPECT_TRUE(m_changed.isEmpty());
  EXPECT_TRUE(m_ended.isEmpty());
  EXPECT_EQ(m_slider->valueLabelText(), "1");
}

TEST_F(SliderTest, DisabledSliderIgnoresInput) {
  m_slider->setEnabled(false);
  press(m_slider, at(20));
  release(m_slider, at(20));
  EXPECT_EQ(m_slider->value(), 8);
  EXPECT_TRUE(m_changed.isEmpty());
}

TEST(SliderRangeTest, ContinuousRealRange) {
  Slider hue(testTheme());
  hue.setRange(0, 360);
  hue.resize(380, 24);
  hue.show();
  settle();
  QSignalSpy changed(&hue, &Slider::valueChanged);
  const QRectF track = hue.trackRect();
  press(&hue, QPointF(track.left() + track.width() * 0.25, 12));
  release(&hue, QPointF(track.left() + track.width() * 0.25, 12));
  EXPECT_NEAR(hue.value(), 90.0, 1e-9);
  ASSERT_EQ(changed.count(), 1);
  // The thumb's centre runs along the track, so the track's ends are the range's ends.
  EXPECT_DOUBLE_EQ(hue.thumbCentre(0).x(), track.left());
  EXPECT_DOUBLE_EQ(hue.thumbCentre(360).x(), track.right());
  EXPECT_GE(track.left(), Slider::kThumbRadius);
  EXPECT_LE(track.right(), hue.width() - Slider::kThumbRadius);
}

// The owner's track is drawn once per version and size: moving the thumb only repaints it.
TEST(SliderTrackTest, TrackPictureIsCachedByVersionAndSize) {
  QWidget window;
  auto* slider = new Slider(testTheme(), &window);
  slider->setRange(0, 1);
  slider->setTrackHeight(16);
  slider->setGeometry(10, 10, 300, 24);
  int painted = 0;
  QColor seen;
  slider->setTrack(
      [&](QPainter& painter, const QRectF& track) {
        ++painted;
        EXPECT_EQ(track.topLeft(), QPointF(0, 0));
        EXPECT_EQ(track.size(), QSizeF(300 - 2 * Slider::kThumbRadius, 16));
        painter.fillRect(track, seen);
      },
      1);
  seen = Qt::red;
  showActive(window, QSize(400, 100));
  EXPECT_EQ(painted, 1);

  for (int i = 1; i <= 10; ++i) {
    slider->setValue(i / 10.0);
    slider->repaint();
  }
  press(slider, slider->thumbCentre(0.5));
  moveWithButton(slider, slider->thumbCentre(0.7));
  release(slider, slider->thumbCentre(0.7));
  slider->repaint();
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(slider->trackPaintCount(), 1);

  // The same version with another painter keeps the picture; a new version draws it again.
  slider->setTrack([&](QPainter&, const QRectF&) { ADD_FAILURE() << "stale painter ran"; }, 1);
  slider->repaint();
  EXPECT_EQ(painted, 1);
  slider->setTrack(
      [&](QPainter& painter, const QRectF& track) {
        ++painted;
        painter.fillRect(track, Qt::blue);
      },
      2);
  slider->repaint();
  EXPECT_EQ(painted, 2);
  QImage shown = slider->grab().toImage();
  EXPECT_EQ(shown.pixelColor(qRound(slider->trackRect().left()) + 2, 12), QColor(Qt::blue));

  // A new size draws it again too (the painter is told the new size).
  slider->resize(200, 24);
  slider->setTrack(
      [&](QPainter& painter, const QRectF& track) {
        ++painted;
        EXPECT_EQ(track.width(), 200 - 2 * Slider::kThumbRadius);
        painter.fillRect(track, Qt::green);
      },
      3);
  slider->repaint();
  EXPECT_EQ(painted, 3);
}

}  // namespace
}  // namespace mosalint
