/*
 * Checks that a palette panel draws exactly what its input says, as a column beside the content or
 * a strip across the top, and that it reports clicks without acting on them. The fixture puts a
 * real panel in a shown window, keeps the last input in m_input, and has the panel's callbacks
 * write to vectors and counters. A test calls show() first, then edits fields of m_input and sends
 * them with setInput(), then reads swatches, marks and geometry back. Sizes and wrapping are
 * compared as exact pixel numbers, so a change of spacing in the panel shows up here.
 */
#include "app/panels/palette_panel.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "app/widgets/color_pair.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/icon_button.h"
#include "core/model/default_colors.h"
#include "support/kit_testing.h"
#include "support/swatch_colors.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::colorsOf;

using testing::clickInWindow;
using testing::PaintCounter;
using testing::settle;
using testing::showActive;
using testing::testTheme;

// Colours are 32-bit ARGB with alpha in the top byte, so 0xFF at the front means opaque. The byte
// takes part in comparisons: 0x80FF0000 is not kRed.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// Copies the constant palette into a vector, the type that both the panel's input and colorsOf()
// results are compared as.
std::vector<std::uint32_t> defaultPalette() {
  return {kDefaultPalette.begin(), kDefaultPalette.end()};
}

// Collects the colours of the marked swatches in list order. Comparing the result with a
// one-element vector therefore checks two things at once: the right swatch is marked, and no
// second one is. An empty result means no mark.
std::vector<std::uint32_t> markedOf(const std::vector<ColorSwatch*>& swatches) {
  std::vector<std::uint32_t> colors;
  for (const ColorSwatch* swatch : swatches) {
    if (swatch->isMarked()) colors.push_back(swatch->color());
  }
  return colors;
}

// The panel at the right of a shown window (the desktop arrangement) or across its top (the
// narrow one), reporting what it is asked to do.
class PalettePanelTest : public ::testing::Test {
 protected:
  // A fresh window with the panel in the given form; the one before goes.
  void show(Qt::Orientation axis, std::vector<std::uint32_t> recent = {},
            std::uint32_t current = kBlack) {
    // Assigning the new window destroys the previous one, and with it the panel that was its
    // child. Swatch and button pointers taken before a second show() are dangling after it and
    // must be fetched again.
    m_window = std::make_unique<QWidget>();
    // The two branches create different layout classes, so one is cast to the common base to give
    // the conditional expression a type. A vertical panel sits in a horizontal layout, because the
    // column stands beside the content, and the other way round for the strip.
    QBoxLayout* layout = axis == Qt::Vertical
                             ? static_cast<QBoxLayout*>(new QHBoxLayout(m_window.get()))
                             : new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    PalettePanelActions actions;
    // The callbacks capture the fixture and do nothing but record. They do not feed the colour
    // back into m_input, which lets the tests see that the panel leaves its own marks alone after
    // a click.
    actions.onColorSelected = [this](std::uint32_t color) { m_chosen.push_back(color); };
    actions.onAddColor = [this] { ++m_adds; };
    actions.onSecondaryColorSelected = [this](std::uint32_t color) {
      m_secondaryChosen.push_back(color);
    };
    actions.onSwapColors = [this] { ++m_swaps; };
    // The panel is created without a parent; addWidget() below gives it to the window, which then
    // owns and deletes it.
    m_panel = new PalettePanel(testTheme(), std::move(actions));
    // The place of the stretch decides the side. The strip is added before it and ends up at the
    // top; the column is added after it and is pushed to the right edge.
    if (axis == Qt::Horizontal) layout->addWidget(m_panel);
    layout->addStretch(1);
    if (axis == Qt::Vertical) layout->addWidget(m_panel);
    // The whole input is replaced, so fields not listed here, such as secondaryColor and
    // swapToolTip, go back to their defaults. A test that needs them sets them after show().
    m_input = PalettePanelInput{defaultPalette(), current, std::move(recent), axis};
    m_panel->setInput(m_input);
    // The primary choices and the add count start afresh with each window. m_secondaryChosen and
    // m_swaps are not reset here, so a test that loops over both arrangements and uses them clears
    // them itself.
    m_chosen.clear();
    m_adds = 0;
    showActive(*m_window, QSize(700, 500));
  }

  // Sends the edited m_input to the same panel, in contrast to show(), which builds a new one.
  // This is the path for checking what an update changes, keeps or repaints.
  void setInput() {
    m_panel->setInput(m_input);
    settle();
  }

  // Translates a widget's rectangle to window coordinates. Swatches, labels and the panel need not
  // share a parent, so their plain geometry() values could not be compared with one another.
  QRect inWindow(QWidget* widget) const {
    return QRect(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
  }

  std::unique_ptr<QWidget> m_window;
  PalettePanel* m_panel = nullptr;
  PalettePanelInput m_input;
  std::vector<std::uint32_t> m_chosen;
  int m_adds = 0;
  std::vector<std::uint32_t> m_secondaryChosen;
  int m_swaps = 0;
};

// Both arrangements: the pair at the head shows both colours and swaps on a click; the right
// button on a swatch (palette or recent) chooses the secondary colour, the left the primary.
TEST_F(PalettePanelTest, TheColourPairAndTheRightButton) {
  // Each pass builds its own window, and the trace names the arrangement in a failure message,
  // since the same lines run for both.
  for (Qt::Orientation axis : {Qt::Vertical, Qt::Horizontal}) {
    SCOPED_TRACE(axis == Qt::Vertical ? "column" : "strip");
    show(axis, {kBlue});
    m_input.secondaryColor = kRed;
    m_input.swapToolTip = QStringLiteral("Swap Colors (X)");
    setInput();
    ColorPair* pair = m_panel->colorPair();
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->isVisible());
    EXPECT_EQ(pair->primary(), kBlack);
    EXPECT_EQ(pair->secondary(), kRed);
    EXPECT_EQ(pair->toolTip(), "Swap Colors (X)");
    // At the head: above the palette in the column, before it in the strip.
    const QRect pairBox = inWindow(pair);
    // QRect::bottom() and right() are the last pixel inside, not the edge beyond it. A strict
    // less-than against the neighbour's top or left therefore accepts boxes that touch and rejects
    // an overlap of even one pixel.
    const QRect firstSwatch = inWindow(m_panel->paletteSwatches().front());
    if (axis == Qt::Vertical)
      EXPECT_LT(pairBox.bottom(), firstSwatch.top());
    else
      EXPECT_LT(pairBox.right(), firstSwatch.left());
    clickOn(pair);
    EXPECT_EQ(m_swaps, 1);

    // The second default colour is opaque white, which is why 0xFFFFFFFF is expected first in the
    // secondary choices below.
    ColorSwatch* white = m_panel->paletteSwatches()[1];
    const QPointF centre = QRectF(white->rect()).center();
    testing::press(white, centre, Qt::RightButton);
    testing::release(white, centre, Qt::RightButton);
    ColorSwatch* recent = m_panel->recentSwatches().front();
    testing::press(recent, QRectF(recent->rect()).center(), Qt::RightButton);
    testing::release(recent, QRectF(recent->rect()).center(), Qt::RightButton);
    // One comparison covers both lists and the order: white from the palette, then blue from the
    // recent colours. The primary list must stay empty, or the right button would also be choosing
    // the drawing colour.
    EXPECT_EQ(m_secondaryChosen, (std::vector<std::uint32_t>{0xFFFFFFFF, kBlue}));
    EXPECT_TRUE(m_chosen.empty());
    // A right press released off the swatch chooses nothing.
    testing::press(white, centre, Qt::RightButton);
    // Swatches here are at most 32 wide, so 100 pixels from the centre is well outside. The count
    // stays at the two choices made before.
    testing::release(white, centre + QPointF(100, 100), Qt::RightButton);
    EXPECT_EQ(m_secondaryChosen.size(), 2u);
    // show() leaves these two alone, so without the reset the second pass would see the first
    // pass's two choices and its swap.
    m_secondaryChosen.clear();
    m_swaps = 0;
  }
}

// The column's grid is 28-pixel boxes with gaps of 4, giving a step of 32. The add button is
// treated as one more item after the last colour. With ten colours it has index 10, so row 10 / 3
// = 3 and column 10 % 3 = 1, at offset (32, 96) from the first swatch.
TEST_F(PalettePanelTest, TheColumnHoldsRowsOfThreeAndTheAddButtonLast) {
  show(Qt::Vertical);
  EXPECT_EQ(m_panel->width(), 120);
  EXPECT_EQ(m_panel->height(), 500);
  ASSERT_NE(m_panel->colorsLabel(), nullptr);
  EXPECT_EQ(m_panel->colorsLabel()->text(), "Colors");
  EXPECT_EQ(m_panel->colorsLabel()->font().bold(), true);
  EXPECT_EQ(m_panel->colorsLabel()->font().pixelSize(), 11);

  const std::vector<ColorSwatch*>& swatches = m_panel->paletteSwatches();
  EXPECT_EQ(colorsOf(swatches), defaultPalette());
  // Swatches and the add button have different types, so they are gathered as plain widgets and
  // one loop can check them as a single run.
  std::vector<QWidget*> items(swatches.begin(), swatches.end());
  items.push_back(m_panel->addButton());
  const QRect first = inWindow(items.front());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    const QRect box = inWindow(items[i]);
    EXPECT_EQ(box.size(), QSize(28, 28));
    const int row = static_cast<int>(i) / 3;
    const int col = static_cast<int>(i) % 3;
    EXPECT_EQ(box.topLeft(), first.topLeft() + QPoint(col * 32, row * 32));
  }
  // Inside the panel, with at least its inner margin of 8 on both sides.
  const QRect panel = inWindow(m_panel);
  // Three boxes and two gaps take 3 x 28 + 2 x 4 = 92 pixels of the 120. Adding 92 to the first
  // left edge gives the position just past the row, so the panel's inclusive right() gets + 1
  // before the margin of 8 is taken off.
  EXPECT_GE(first.left(), panel.left() + 8);
  EXPECT_LE(first.left() + 92, panel.right() + 1 - 8);
  EXPECT_GT(first.top(), inWindow(m_panel->colorsLabel()).bottom());

  // isHidden() tells whether the section itself was hidden, independent of whether its parents are
  // on screen, which isVisible() would mix in.
  EXPECT_TRUE(m_panel->recentSection()->isHidden());
  EXPECT_TRUE(m_panel->recentSwatches().empty());
  EXPECT_EQ(markedOf(swatches), std::vector<std::uint32_t>{kBlack});
}

TEST_F(PalettePanelTest, RecentColoursAppearUnderTheirLabelOnceThereAreAny) {
  show(Qt::Vertical);
  // Four colours are the smallest number that shows the wrap, since three go in a row.
  m_input.recent = {kRed, kBlue, 0xFF123456, 0xFF654321};
  setInput();
  ASSERT_FALSE(m_panel->recentSection()->isHidden());
  EXPECT_EQ(m_panel->recentLabel()->text(), "Recent");
  EXPECT_TRUE(m_panel->recentLabel()->font().bold());
  const std::vector<ColorSwatch*>& recent = m_panel->recentSwatches();
  EXPECT_EQ(colorsOf(recent), m_input.recent);
  const QRect first = inWindow(recent[0]);
  EXPECT_EQ(first.size(), QSize(24, 24));
  EXPECT_GT(first.top(), inWindow(m_panel->addButton()).bottom());
  EXPECT_GT(first.top(), inWindow(m_panel->recentLabel()).bottom());
  // A wrapping flow too: three of them fit in the column's width, the fourth starts a row.
  EXPECT_EQ(inWindow(recent[2]).top(), first.top());
  EXPECT_GT(inWindow(recent[3]).top(), first.bottom());
  EXPECT_EQ(inWindow(recent[3]).left(), first.left());
  EXPECT_LE(inWindow(recent[2]).right(), inWindow(m_panel).right() - 8);

  // Emptying the list must hide the section again, label included; the test starts without recent
  // colours, so both directions are covered.
  m_input.recent.clear();
  setInput();
  EXPECT_TRUE(m_panel->recentSection()->isHidden());
}

TEST_F(PalettePanelTest, TheStripShowsOneRowAndARecentRowWithoutAHeading) {
  show(Qt::Horizontal);
  EXPECT_EQ(m_panel->width(), 700);
  // The strip has no heading for the palette at all, so the accessor gives null and must be
  // checked before use. The label for recent colours does exist in this form, with a colon and in
  // normal weight.
  EXPECT_EQ(m_panel->colorsLabel(), nullptr);
  const std::vector<ColorSwatch*>& swatches = m_panel->paletteSwatches();
  EXPECT_EQ(colorsOf(swatches), defaultPalette());
  const QRect first = inWindow(swatches.front());
  // Starts one gap before the first swatch so that the first pass needs no special case: left + 4
  // is then the first swatch's own left edge. Afterwards left holds the position just past the
  // previous box, and each item must begin 4 pixels further on.
  int left = first.left() - 4;
  std::vector<QWidget*> items(swatches.begin(), swatches.end());
  items.push_back(m_panel->addButton());
  for (QWidget* item : items) {
    const QRect box = inWindow(item);
    EXPECT_EQ(box.size(), QSize(32, 32));
    EXPECT_EQ(box.top(), first.top());
    EXPECT_EQ(box.left(), left + 4);
    left = box.right() + 1;
  }
  EXPECT_TRUE(m_panel->recentSection()->isHidden());
  // Taken before the recent colours arrive, as the base for the growth check at the end.
  const int heightWithoutRecent = m_panel->height();

  m_input.recent = {kRed, kBlue};
  setInput();
  ASSERT_FALSE(m_panel->recentSection()->isHidden());
  EXPECT_EQ(m_panel->recentLabel()->text(), "Recent:");
  EXPECT_FALSE(m_panel->recentLabel()->font().bold());
  EXPECT_EQ(m_panel->recentLabel()->font().pixelSize(), 11);
  const std::vector<ColorSwatch*>& recent = m_panel->recentSwatches();
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(inWindow(recent[0]).size(), QSize(24, 24));
  EXPECT_EQ(inWindow(recent[1]).top(), inWindow(recent[0]).top());
  EXPECT_GT(inWindow(recent[0]).left(), inWindow(m_panel->recentLabel()).right());
  EXPECT_GT(inWindow(recent[0]).top(), first.bottom());
  // The strip grows by the recent row and everything stays inside it.
  EXPECT_GT(m_panel->height(), heightWithoutRecent + 24);
  EXPECT_LE(inWindow(recent[0]).bottom(), inWindow(m_panel).bottom());
}

// Gives count different opaque colours. The multiplier is odd, so its products stay distinct in
// the low 24 bits: i = 0 is black, i = 1 is 0xFF030507. From i = 85 the product needs more than 24
// bits, but the excess lands in the alpha byte, which is already 0xFF, so the colours remain
// opaque.
std::vector<std::uint32_t> manyColors(int count) {
  std::vector<std::uint32_t> colors;
  for (int i = 0; i < count; ++i)
    colors.push_back(0xFF000000u | static_cast<std::uint32_t>(i * 0x030507));
  return colors;
}

TEST_F(PalettePanelTest, LargePalettesAreShownDenserAndBackAgain) {
  // The counts sit on both sides of the steps in size. In the column, 30 colours still get
  // 28-pixel boxes and 31 get 20, 96 keep 20 and 97 get 16. perRow is the number of boxes a row
  // holds, the add button included.
  const struct {
    Qt::Orientation axis;
    int count;
    int side;
    int perRow;
  } cases[] = {{Qt::Vertical, 30, 28, 3},    {Qt::Vertical, 31, 20, 4},
               {Qt::Vertical, 96, 20, 4},    {Qt::Vertical, 97, 16, 5},
               {Qt::Vertical, 256, 16, 5},   {Qt::Horizontal, 30, 32, 31},
               {Qt::Horizontal, 64, 24, 23}, {Qt::Horizontal, 256, 24, 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Starts from the ten default colours, so every case checks the change of a living panel to a
    // denser form, not just its first build.
    show(c.axis);
    m_input.colors = manyColors(c.count);
    setInput();
    const std::vector<ColorSwatch*>& swatches = m_panel->paletteSwatches();
    ASSERT_EQ(swatches.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(swatches[0]->size(), QSize(c.side, c.side));
    EXPECT_EQ(m_panel->addButton()->size(), QSize(c.side, c.side));
    // Index perRow is the first swatch of the second row and exists only if there are more colours
    // than that. With 30 colours at 31 per row there is no second row; the branch below checks
    // that the last swatch is still level with the first.
    if (c.perRow < c.count) {
      EXPECT_EQ(inWindow(swatches[static_cast<std::size_t>(c.perRow) - 1]).top(),
                inWindow(swatches[0]).top());
      EXPECT_GT(inWindow(swatches[static_cast<std::size_t>(c.perRow)]).top(),
                inWindow(swatches[0]).top());
      EXPECT_EQ(inWindow(swatches[static_cast<std::size_t>(c.perRow)]).left(),
                inWindow(swatches[0]).left());
    } else {
      EXPECT_EQ(inWindow(swatches.back()).top(), inWindow(swatches[0]).top());
    }
    if (c.axis == Qt::Horizontal && c.count > 30) {
      // Three rows in sight at most, inside the strip.
      const int rows = std::min(3, (c.count + 1 + c.perRow - 1) / c.perRow);
      // A row is a 24-pixel swatch plus a gap of 4, and the last row's gap is taken off again.
      // Three rows give 8 + 84 - 4 + 8 + 1 = 97. The formula holds for 24-pixel swatches, hence
      // the condition of more than 30 colours.
      EXPECT_EQ(m_panel->height(), 8 + rows * 28 - 4 + 8 + 1);
    }
    // Back to ten colours, back to the swatches' first size.
    m_input.colors = defaultPalette();
    setInput();
    // The swatch is fetched anew, because going from many colours to ten changes how many swatches
    // there are.
    EXPECT_EQ(m_panel->paletteSwatches()[0]->size(),
              c.axis == Qt::Vertical ? QSize(28, 28) : QSize(32, 32));
  }
}

TEST_F(PalettePanelTest, MarksFollowTheCurrentColourInBothListsComparingAllBits) {
  for (Qt::Orientation axis : {Qt::Vertical, Qt::Horizontal}) {
    SCOPED_TRACE(axis == Qt::Vertical ? "column" : "strip");
    show(axis, {kBlue, kRed, 0xFF00FF00}, kRed);
    // The current colour is in both lists here, and both copies are marked; a mark in one list
    // does not take it from the other.
    EXPECT_EQ(markedOf(m_panel->paletteSwatches()), std::vector<std::uint32_t>{kRed});
    EXPECT_EQ(markedOf(m_panel->recentSwatches()), std::vector<std::uint32_t>{kRed});

    // The same red, half transparent, is another colour.
    m_input.currentColor = 0x80FF0000;
    setInput();
    EXPECT_TRUE(markedOf(m_panel->paletteSwatches()).empty());
    EXPECT_TRUE(markedOf(m_panel->recentSwatches()).empty());

    m_input.currentColor = kBlue;
    // Red and blue change places while the count stays at three. The mark has to go by the colour
    // a swatch now shows, not by what it showed before.
    m_input.recent = {kRed, kBlue, 0xFF00FF00};
    setInput();
    EXPECT_EQ(markedOf(m_panel->paletteSwatches()), std::vector<std::uint32_t>{kBlue});
    EXPECT_EQ(colorsOf(m_panel->recentSwatches()), m_input.recent);
    EXPECT_EQ(markedOf(m_panel->recentSwatches()), std::vector<std::uint32_t>{kBlue});
  }
}

TEST_F(PalettePanelTest, BordersAreThreeUnitsOfPrimaryWhenMarkedElseOneOfLightGrey) {
  show(Qt::Vertical, {kRed}, kRed);
  settle();
  // Reads five pixels inward from the left edge at half height, away from the corners. A border of
  // n pixels shows as n border colours followed by the swatch's colour. grab() gives device
  // pixels, so the counts fit a display scale of 1.
  const auto edgePixels = [](ColorSwatch* swatch) {
    const QImage image = swatch->grab().toImage();
    const int middle = image.height() / 2;
    std::vector<QRgb> pixels;
    for (int x = 0; x < 5; ++x)
      pixels.push_back(image.pixel(x, middle));
    return pixels;
  };
  const QRgb primary = testTheme().primary().rgba();
  const QRgb grey = ColorSwatch::kBorderColor;
  ColorSwatch* red = m_panel->paletteSwatches()[2];
  // Stops the test if the palette's order has changed; the pixel comparison would otherwise fail
  // for a reason that has nothing to do with borders.
  ASSERT_EQ(red->color(), kRed);
  EXPECT_EQ(edgePixels(red), (std::vector<QRgb>{primary, primary, primary, kRed, kRed}));
  EXPECT_EQ(edgePixels(m_panel->recentSwatches()[0]),
            (std::vector<QRgb>{primary, primary, primary, kRed, kRed}));
  ColorSwatch* blue = m_panel->paletteSwatches()[4];
  ASSERT_EQ(blue->color(), kBlue);
  EXPECT_EQ(edgePixels(blue), (std::vector<QRgb>{grey, kBlue, kBlue, kBlue, kBlue}));
}

TEST_F(PalettePanelTest, ClicksReportTheSwatchColourOrTheAddButton) {
  for (Qt::Orientation axis : {Qt::Vertical, Qt::Horizontal}) {
    SCOPED_TRACE(axis == Qt::Vertical ? "column" : "strip");
    show(axis, {0xFF123456});
    clickOn(m_panel->paletteSwatches()[2]);
    clickOn(m_panel->recentSwatches()[0]);
    // The vector holds this pass's clicks alone, since show() cleared it, and both lists report
    // through the same callback in click order.
    EXPECT_EQ(m_chosen, (std::vector<std::uint32_t>{kRed, 0xFF123456}));
    EXPECT_EQ(m_adds, 0);
    clickOn(m_panel->addButton());
    EXPECT_EQ(m_adds, 1);
    EXPECT_EQ(m_chosen.size(), 2u);
    // The panel reports and changes nothing itself.
    EXPECT_EQ(markedOf(m_panel->paletteSwatches()), std::vector<std::uint32_t>{kBlack});
  }
}

TEST_F(PalettePanelTest, TheSameInputAgainChangesAndRepaintsNothing) {
  show(Qt::Vertical, {kRed, kBlue});
  // Lets the first painting finish before the counters are attached, so that they start from a
  // quiet panel.
  settle();
  PaintCounter panelPaints(m_panel);
  PaintCounter swatchPaints(m_panel->paletteSwatches()[0]);
  // A copy of the pointers, not a reference to the panel's list. With a reference the comparisons
  // below would compare the list with itself.
  const std::vector<ColorSwatch*> before = m_panel->recentSwatches();
  // A new copy of the input is sent each time, so the panel has to compare values; recognising the
  // same object would not be enough.
  for (int i = 0; i < 50; ++i)
    m_panel->setInput(PalettePanelInput(m_input));
  settle();
  EXPECT_EQ(panelPaints.count(), 0);
  EXPECT_EQ(swatchPaints.count(), 0);
  EXPECT_EQ(m_panel->recentSwatches(), before);

  // New colours of the same count are shown by the swatches there are.
  m_input.recent = {kBlue, kRed};
  setInput();
  EXPECT_EQ(m_panel->recentSwatches(), before);
  EXPECT_EQ(colorsOf(m_panel->recentSwatches()), m_input.recent);
  EXPECT_EQ(swatchPaints.count(), 0);
}

TEST_F(PalettePanelTest, TheAddButtonIsAnOutlinedSquareWithAPlus) {
  show(Qt::Vertical);
  // This pointer belongs to the first window and is not valid after the second show(), so the
  // button is asked for again there. The icon size is the product rounded to whole pixels: 15.68
  // gives 16 and 17.92 gives 18.
  IconButton* add = m_panel->addButton();
  EXPECT_EQ(add->iconName(), "add");
  EXPECT_EQ(add->iconPixelSize(), 16);  // 0.56 x 28
  EXPECT_EQ(add->variant(), IconButton::Variant::Outlined);
  show(Qt::Horizontal);
  EXPECT_EQ(m_panel->addButton()->iconPixelSize(), 18);  // 0.56 x 32
  EXPECT_EQ(m_panel->addButton()->size(), QSize(32, 32));
}

}  // namespace
}  // namespace mosalint
