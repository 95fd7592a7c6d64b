/*
 * Drives a shown colour picker with synthetic mouse and key events and checks that its sliders,
 * preview, code field and delivered colour agree. In the fixture, open() stores the dialog in
 * m_picker and gives it a callback that appends to m_results; the helpers act on m_picker, so
 * open() has to come first. A typical test changes the colour through a slider or the code field,
 * reads it back from the other parts and then ends the dialog. Selecting delivers an opaque
 * colour, dismissing an empty optional, and destroying the window nothing.
 */
#include "app/dialogs/color_picker_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "app/widgets/slider.h"
#include "support/kit_testing.h"

// Readable texts in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace mosalint {
namespace {

using testing::clickInWindow;
using testing::moveWithButton;
using testing::press;
using testing::release;
using testing::settle;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;

using Results = std::vector<std::optional<std::uint32_t>>;

// Both sides of a colour comparison go through this, so a failure prints hex and not decimal. The
// prefix is upper-cased too: 0xFF3A7BD5 becomes "0XFF3A7BD5".
QString hex(std::uint32_t color) {
  return QStringLiteral("0x%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

class ColorPickerTest : public ::testing::Test {
 protected:
  ColorPickerTest() { showActive(m_window, QSize(900, 700)); }

  ColorPickerDialog* open(std::uint32_t initial) {
    m_picker = showColorPickerDialog(
        testTheme(), &m_window, initial,
        [this](std::optional<std::uint32_t> color) { m_results.push_back(color); });
    settle();
    return m_picker;
  }

  QAbstractButton* button(const QString& label) const {
    for (auto* b : m_picker->surface()->findChildren<QAbstractButton*>()) {
      if (b->text() == label) return b;
    }
    ADD_FAILURE() << "no button " << label.toStdString();
    return nullptr;
  }

  QPoint centreInWindow(QWidget* widget) const {
    return widget->mapTo(&m_window, widget->rect().center());
  }
  void clickButton(const QString& label) {
    clickInWindow(&m_window, centreInWindow(button(label)));
  }

  // The colour the preview shows in its middle.
  QRgb shownColor() const {
    // Settled first so that changes still in the event queue reach the preview. The middle comes
    // from the image's own size, which can be larger than the widget's on a scaled display.
    settle();
    const QImage image = m_picker->preview()->grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
  }

  // A drag of a slider's thumb to the point of value.
  static void dragTo(Slider* slider, double value) {
    // Both ends are worked out before the press, because the start depends on the value the drag
    // is about to change. The value is in the slider's own units: 0 to 360 for hue, 0 to 1 for the
    // others.
    const QPointF from = slider->thumbCentre(slider->value());
    const QPointF to = slider->thumbCentre(value);
    press(slider, from);
    moveWithButton(slider, (from + to) / 2);
    moveWithButton(slider, to);
    release(slider, to);
  }

  // Types text into the code field as a user does, replacing what it held; no Enter.
  void typeCode(const QString& text) {
    // The text goes in as separate key presses, so the dialog sees each partial code on the way.
    // Delete after selecting leaves the field empty even when text is "". ASSERT_TRUE returns from
    // this helper only; the calling test runs on.
    QLineEdit* field = m_picker->codeField();
    clickInWindow(&m_window, field->mapTo(&m_window, field->rect().center()));
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    settle();
  }

  QWidget m_window;
  QPointer<ColorPickerDialog> m_picker;
  // One entry per callback, so comparing with a one-element list also proves that the dialog
  // answered exactly once.
  Results m_results;
};

TEST_F(ColorPickerTest, OpensAtTheStartingColourAndSelectReturnsItOpaque) {
  struct Case {
    std::uint32_t initial;
    double hue, saturation, lightness;
    const char* code;
    std::uint32_t selected;
  };
  // For 0xFF3A7BD5 the channels are 58, 123 and 213: lightness is 271 / 510 = 0.5314, saturation
  // 155 / (510 - 271) = 0.6485 and hue 60 * (4 - 65 / 155) = 214.839. The last two rows start with
  // alpha 0x80 and 0x00 and still expect 0xFF back.
  const Case cases[] = {
      {0xFF000000, 0, 0, 0, "#000000", 0xFF000000},
      {0xFFFFFFFF, 0, 0, 1, "#FFFFFF", 0xFFFFFFFF},
      {0xFFFFA500, 38.8235294117647, 1, 0.5, "#FFA500", 0xFFFFA500},
      {0xFF3A7BD5, 214.839, 0.6485, 0.5314, "#3A7BD5", 0xFF3A7BD5},
      {0x80FF0000, 0, 1, 0.5, "#FF0000", 0xFFFF0000},
      {0x00000000, 0, 0, 0, "#000000", 0xFF000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.initial).toStdString());
    m_results.clear();
    open(c.initial);
    EXPECT_EQ(m_picker->findChild<QLabel*>("dialogTitle")->text(), "Pick Color");
    EXPECT_NEAR(m_picker->hueSlider()->value(), c.hue, 0.05);
    EXPECT_NEAR(m_picker->saturationSlider()->value(), c.saturation, 0.001);
    EXPECT_NEAR(m_picker->lightnessSlider()->value(), c.lightness, 0.001);
    EXPECT_EQ(m_picker->codeField()->text(), c.code);
    EXPECT_EQ(hex(shownColor()), hex(c.selected));
    clickButton("Select");
    EXPECT_EQ(m_results, Results{c.selected});
    // Closing only queues the deletion, so the guarded pointer is checked after the queued deletes
    // have run.
    testing::runDeferredDeletes();
    EXPECT_TRUE(m_picker.isNull());
  }
}

TEST_F(ColorPickerTest, TheLayoutHasItsLabelsSlidersAndCodeInOrder) {
  open(0xFF3A7BD5);
  QWidget* content = m_picker->content();
  EXPECT_EQ(content->width(), ColorPickerDialog::kContentWidth);
  EXPECT_EQ(m_picker->preview()->size(), QSize(300, 48));
  std::vector<QString> labels;
  for (QLabel* label : content->findChildren<QLabel*>())
    labels.push_back(label->text());
  EXPECT_EQ(labels, (std::vector<QString>{"Hue", "Saturation", "Lightness"}));
  const std::vector<QWidget*> order = {m_picker->preview(), m_picker->hueSlider(),
                                       m_picker->saturationSlider(), m_picker->lightnessSlider(),
                                       m_picker->codeField()};
  // The right side is the last row of the widget above, so the next one may touch it but not
  // overlap: a 48 high preview at y = 0 ends at row 47, and the hue slider must start at 48 or
  // further down.
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_GT(order[i]->y(), order[i - 1]->y() + order[i - 1]->height() - 1) << i;
  EXPECT_EQ(m_picker->hueSlider()->maximum(), 360);
  EXPECT_EQ(m_picker->saturationSlider()->maximum(), 1);
  EXPECT_EQ(m_picker->hueSlider()->divisions(), 0);
  EXPECT_EQ(m_picker->hueSlider()->trackHeight(), 16);
  EXPECT_TRUE(m_picker->codeField()->font().fixedPitch());
  EXPECT_EQ(m_picker->codeField()->font().pixelSize(), 12);
  // Cancel, then Select, at the right.
  EXPECT_LT(button("Cancel")->x(), button("Select")->x());
}

TEST_F(ColorPickerTest, CancelEscapeAndAClickOutsideGiveNothing) {
  const std::function<void()> closes[] = {
      [this] { clickButton("Cancel"); },
      [this] { typeKey(&m_window, Qt::Key_Escape); },
      [this] { clickInWindow(&m_window, QPoint(10, 10)); },
  };
  for (const auto& close : closes) {
    m_results.clear();
    open(0xFF3A7BD5);
    // Moves the colour away from the starting one, so that the empty result shows a change being
    // dropped and not merely an untouched dialog closing.
    dragTo(m_picker->hueSlider(), 90);
    close();
    EXPECT_EQ(m_results, Results{std::nullopt});
  }
}

TEST_F(ColorPickerTest, SlidersChangeThePreviewAndTheCode) {
  open(0xFFFF0000);
  dragTo(m_picker->hueSlider(), 120);
  EXPECT_NEAR(m_picker->hsl().hue, 120, 1.5);
  dragTo(m_picker->lightnessSlider(), 0.25);
  // A drag need not land exactly on 120 or 0.25, so the expected colour is computed from the
  // values the dialog really holds.
  const std::uint32_t expected = hslToColor(m_picker->hsl());
  EXPECT_EQ(hex(m_picker->color()), hex(expected));
  EXPECT_EQ(hex(shownColor()), hex(expected));
  EXPECT_EQ(m_picker->codeField()->text(),
            QStringLiteral("#%1").arg(expected & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
  // Lightness 0 is black and 1 white, whatever hue and saturation.
  dragTo(m_picker->lightnessSlider(), 0);
  EXPECT_EQ(m_picker->codeField()->text(), "#000000");
  dragTo(m_picker->lightnessSlider(), 1);
  EXPECT_EQ(m_picker->codeField()->text(), "#FFFFFF");
  clickButton("Select");
  EXPECT_EQ(m_results, Results{0xFFFFFFFF});
}

TEST_F(ColorPickerTest, ArrowKeysMoveTheFocusedSlider) {
  open(0xFF808080);
  // "Select" has the keyboard when the picker opens; Tab goes on to the hue slider.
  ASSERT_TRUE(button("Select")->hasFocus());
  typeKey(&m_window, Qt::Key_Tab);
  ASSERT_TRUE(m_picker->hueSlider()->hasFocus());
  // One key press moves a slider by a hundredth of its range: 360 / 100 = 3.6 here. The colour is
  // still grey, as its saturation is 0.
  typeKey(&m_window, Qt::Key_Right);
  EXPECT_NEAR(m_picker->hsl().hue, 3.6, 1e-9);
  typeKey(&m_window, Qt::Key_Tab);
  ASSERT_TRUE(m_picker->saturationSlider()->hasFocus());
  for (int i = 0; i < 50; ++i)
    typeKey(&m_window, Qt::Key_Up);
  // Fifty steps of 0.01 from 0; the tiny tolerance absorbs the rounding of repeated additions.
  EXPECT_NEAR(m_picker->hsl().saturation, 0.5, 1e-9);
  EXPECT_NE(m_picker->codeField()->text(), "#808080");
  EXPECT_EQ(hex(shownColor()), hex(m_picker->color()));
  typeKey(&m_window, Qt::Key_Left);
  EXPECT_NEAR(m_picker->hsl().saturation, 0.49, 1e-9);
}

// A grey has no hue: moving the hue leaves the colour alone but recolours the saturation and
// lightness tracks, which follow the hue and nothing else.
TEST_F(ColorPickerTest, TracksFollowTheHueOnlyAndAreNotRedrawnForAThumbMove) {
  open(0xFF808080);
  Slider* hue = m_picker->hueSlider();
  Slider* saturation = m_picker->saturationSlider();
  Slider* lightness = m_picker->lightnessSlider();
  // The counts below are baselines, so paints still due from opening must be over first; otherwise
  // they would be taken for the effect of a drag.
  settle();
  const int huePaints = hue->trackPaintCount();
  const int saturationPaints = saturation->trackPaintCount();
  const int lightnessPaints = lightness->trackPaintCount();
  const std::uint64_t version = m_picker->trackVersion();
  EXPECT_EQ(ColorPickerDialog::saturationTrack(0),
            (std::vector<std::uint32_t>{0xFF808080, 0xFFFF0000}));

  // At saturation 0 any hue gives the same grey, so code and preview stay while the track version
  // rises. The hue slider's own track is not repainted although its thumb moved.
  dragTo(hue, 240);
  settle();
  EXPECT_EQ(m_picker->codeField()->text(), "#808080");
  EXPECT_EQ(hex(shownColor()), hex(0xFF808080));
  EXPECT_GT(m_picker->trackVersion(), version);
  EXPECT_EQ(saturation->trackVersion(), m_picker->trackVersion());
  EXPECT_GT(saturation->trackPaintCount(), saturationPaints);
  EXPECT_GT(lightness->trackPaintCount(), lightnessPaints);
  EXPECT_EQ(hue->trackPaintCount(), huePaints);
  // The shown tracks are the new hue's.
  const double shownHue = m_picker->hsl().hue;
  // Samples 9 pixels in from the right end. The saturation thumb is at 0, on the left, so it does
  // not cover the spot. That point is not quite fully saturated, which is why only the hues are
  // compared below.
  const auto trackEnd = [](Slider* slider) {
    const QImage image = slider->grab().toImage();
    const QRectF track = slider->trackRect();
    return image.pixel(qRound(track.right() - 9), qRound(track.center().y()));
  };
  EXPECT_EQ(QColor(trackEnd(saturation)).hue(),
            QColor::fromRgba(hslToColor(shownHue, 1, 0.5)).hue());

  // Saturation and lightness moves redraw no track.
  const int saturationAfterHue = saturation->trackPaintCount();
  const int lightnessAfterHue = lightness->trackPaintCount();
  const std::uint64_t versionAfterHue = m_picker->trackVersion();
  dragTo(saturation, 0.8);
  dragTo(lightness, 0.3);
  settle();
  EXPECT_EQ(m_picker->trackVersion(), versionAfterHue);
  EXPECT_EQ(saturation->trackPaintCount(), saturationAfterHue);
  EXPECT_EQ(lightness->trackPaintCount(), lightnessAfterHue);
  EXPECT_EQ(hue->trackPaintCount(), huePaints);
  // Proves that the two drags did change the colour; without this, the unchanged counts could come
  // from drags that did nothing.
  EXPECT_NE(m_picker->codeField()->text(), "#808080");
}

// Stops lie 30 degrees apart with red at both ends: 360 / 30 + 1 = 13. The second, at 30 degrees,
// has half green, 127.5 rounded up to 0x80.
TEST_F(ColorPickerTest, TheHueTrackHasThirteenStops) {
  EXPECT_EQ(ColorPickerDialog::hueTrack(),
            (std::vector<std::uint32_t>{0xFFFF0000, 0xFFFF8000, 0xFFFFFF00, 0xFF80FF00, 0xFF00FF00,
                                        0xFF00FF80, 0xFF00FFFF, 0xFF0080FF, 0xFF0000FF, 0xFF8000FF,
                                        0xFFFF00FF, 0xFFFF0080, 0xFFFF0000}));
  EXPECT_EQ(ColorPickerDialog::lightnessTrack(120),
            (std::vector<std::uint32_t>{0xFF000000, 0xFF00FF00, 0xFFFFFFFF}));
}

// A typed code counts as soon as it is valid, with no Enter: the sliders and the preview follow,
// the field keeps what was typed, and "Select" (clicked, or Enter in the field) takes the colour.
TEST_F(ColorPickerTest, ATypedCodeCountsAsSoonAsItIsValid) {
  struct Case {
    const char* typed;
    std::uint32_t color;
    bool enter;  // Enter in the field instead of a click on "Select"
  };
  const Case cases[] = {
      {"#FF8800", 0xFFFF8800, false},
      {"#3a7bd5", 0xFF3A7BD5, false},
      {" 00ff80 ", 0xFF00FF80, false},  // without "#" too, and spaces around are forgiven
      {"#123456", 0xFF123456, true},
      {"ABCDEF", 0xFFABCDEF, true},
      // Valid on the way, then one digit too many, which is refused: the colour stays.
      {"#1234567", 0xFF123456, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_results.clear();
    open(0xFF000000);
    typeCode(QString::fromLatin1(c.typed));
    EXPECT_EQ(m_picker->codeField()->text(), QString::fromLatin1(c.typed));
    EXPECT_EQ(hex(shownColor()), hex(c.color));
    // Near-exact comparison works here because the sliders take the converted code directly, with
    // no thumb position in between as in a drag.
    const Hsl expected = colorToHsl(c.color);
    EXPECT_DOUBLE_EQ(m_picker->hueSlider()->value(), expected.hue);
    EXPECT_DOUBLE_EQ(m_picker->saturationSlider()->value(), expected.saturation);
    EXPECT_DOUBLE_EQ(m_picker->lightnessSlider()->value(), expected.lightness);
    if (c.enter)
      typeKey(&m_window, Qt::Key_Return);
    else
      clickButton("Select");
    EXPECT_EQ(m_results, Results{c.color});
  }
  // Leaving the field shows the code in its own spelling.
  open(0xFF000000);
  typeCode("#3a7bd5");
  m_picker->hueSlider()->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(m_picker->codeField()->text(), "#3A7BD5");
}

TEST_F(ColorPickerTest, AnythingButSixHexDigitsIsRefusedAndChangesNothing) {
  open(0xFF3A7BD5);
  const Hsl before = m_picker->hsl();
  // None of these is valid on the way either (a typed code counts as soon as it is valid).
  for (const char* text :
       {"", "#", "12345", "#GGGGGG", "3A7BD", "##3A7BD5", "0x3A7BD5", "#3A 7BD5", "red"}) {
    SCOPED_TRACE(text);
    typeCode(QString::fromLatin1(text));
    // Comparing the stored hue, saturation and lightness is stricter than comparing colours: a
    // round trip through 8-bit channels could shift them and still give the same colour.
    EXPECT_EQ(m_picker->hsl(), before);
    EXPECT_EQ(hex(shownColor()), hex(0xFF3A7BD5));
    EXPECT_TRUE(m_picker->isOpen());
    // The refused text stays for correcting.
    EXPECT_EQ(m_picker->codeField()->text(), QString::fromLatin1(text));
  }
  EXPECT_TRUE(m_results.empty());
  // Leaving the field shows the colour's code again.
  m_picker->hueSlider()->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(m_picker->codeField()->text(), "#3A7BD5");
}

TEST(ColorPickerWindowTest, ClosingTheWindowInTheMiddleOfADragIsSafe) {
  // The window is on the heap so that the test can destroy it halfway, which the fixture's member
  // window does not allow.
  auto window = std::make_unique<QWidget>();
  showActive(*window, QSize(800, 600));
  Results results;
  ColorPickerDialog* picker = showColorPickerDialog(
      testTheme(), window.get(), 0xFF3A7BD5,
      [&results](std::optional<std::uint32_t> color) { results.push_back(color); });
  settle();
  Slider* saturation = picker->saturationSlider();
  press(saturation, saturation->thumbCentre(saturation->value()));
  moveWithButton(saturation, saturation->thumbCentre(0.2));
  ASSERT_TRUE(saturation->isValueLabelShown());
  // The button is still down here. The picker and its slider must be taken as gone from this point
  // on; only results may be used.
  window.reset();
  testing::runDeferredDeletes();
  // Not even an empty optional arrives, unlike with Cancel or Escape: the callback is not called
  // at all.
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace mosalint
