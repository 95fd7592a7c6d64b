// The selection in the editor, driven by real mouse and key events: the rectangle and the wand
// with Shift and Alt, the selected cells lifted, dragged, moved by the arrows, put down or back,
// undone; select all, deselect, clearing, flips and turns from the More menu; the marching ants.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <vector>

#include "app/views/pixel_canvas.h"
#include "support/cell_art.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::Art;
using testing::artOf;
using testing::sendMouse;
using testing::settle;

// Colours are written alpha first, then red, green and blue, so both are fully opaque.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kGrey = 0xFF808080;

// 7 x 5 cells: '#' black, 'o' grey.
const Art kPicture = {
    "##.....", "#o.....", ".......", ".....oo", ".....o.",
};

// Fixture that drives the editor by mouse and keys and compares the whole canvas as rows of text.
// Grid and selection are drawn apart, since a selected cell may be empty and a painted one
// unselected.
class SelectionTest : public testing::EditorHarness {
 protected:
  // Frame 0 holds kPicture; a second frame, given no cells, is there so that tests can see the
  // arrow keys, a frame change or a crop act on more than one frame. Frame 0 is made current
  // before the rebuild, because the tests expect to start on it.
  SelectionTest() {
    const PixelData picture = testing::gridOf(kPicture, kBlack, kGrey);
    useDocument(testing::DocumentBuilder(7, 5).frame(picture.pixels()).frame().animation());
    state().document().selectFrame(0);
    m_screen.rebuild();
    settle();
  }

  QPointF at(Cell cell) const { return cellInView(cell.col, cell.row); }
  // Sends one press, one move and one release. As Qt reports real events, the move names no button
  // of its own but has the left one held, and the release has none held any more. The modifiers go
  // with all three, so Shift or Alt counts as down for the whole gesture.
  void drag(Cell from, Cell to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(view(), QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton,
              modifiers);
    sendMouse(view(), QEvent::MouseMove, at(to), Qt::NoButton, Qt::LeftButton, modifiers);
    sendMouse(view(), QEvent::MouseButtonRelease, at(to), Qt::LeftButton, Qt::NoButton, modifiers);
    settle();
  }
  // A drag that ends where it began, so a move event at the same point comes between press and
  // release.
  void click(Cell cell, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    drag(cell, cell, modifiers);
  }

  // The colour passed to artOf is drawn '#', another painted colour 'o' and an empty cell '.'.
  // Cells of a floating piece are not in the grid, so they are missing here until the piece is put
  // down.
  Art shown() const { return artOf(grid(), kBlack); }
  // Draws the selection as '#' on '.', for the 7 x 5 canvas of the constructor; the loops do not
  // follow a change of size.
  Art selected() const {
    Art rows;
    for (int row = 0; row < 5; ++row) {
      std::string line;
      for (int col = 0; col < 7; ++col)
        line += state().document().selection().contains({col, row}) ? '#' : '.';
      rows.push_back(line);
    }
    return rows;
  }
  int undoCount() const { return state().document().history().undoCount(); }
  PixelCanvas* canvas() const { return m_screen.canvas(); }
};

TEST_F(SelectionTest, DraggedRectangleSelectsAndItsCellsAreMovedUndoneAsOneEntry) {
  key(Qt::Key_S);
  ASSERT_EQ(state().tools().currentId(), CommandId::SelectRectangleSelect);
  drag({0, 0}, {1, 1});
  EXPECT_EQ(selected(), (Art{"##.....", "##.....", ".......", ".......", "......."}));
  EXPECT_EQ(undoCount(), 0) << "selecting is no history entry";
  // The canvas shows the outline, and the ants march.
  ASSERT_NE(canvas()->input().selectionOutline, nullptr);
  EXPECT_TRUE(canvas()->antsTimer().isActive());

  // Dragged from inside: lifted and moved by whole cells, the cells beneath left empty.
  sendMouse(view(), QEvent::MouseButtonPress, at({1, 1}), Qt::LeftButton, Qt::LeftButton);
  // The first move goes one cell and the second goes on from there; what counts in the end is the
  // distance from the pressed cell.
  sendMouse(view(), QEvent::MouseMove, at({2, 1}), Qt::NoButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseMove, at({4, 2}), Qt::NoButton, Qt::LeftButton);
  settle();
  ASSERT_NE(state().document().floatingPiece(), nullptr);
  // While the piece floats, its old cells are already empty in the grid, and the piece reaches the
  // canvas as an image of its own.
  EXPECT_EQ(shown(), (Art{".......", ".......", ".......", ".....oo", ".....o."}));
  EXPECT_FALSE(canvas()->input().floating.image.isNull());
  // Grabbed at column 1, row 1 and held at column 4, row 2, the piece has moved by 3 and 1, so its
  // corner goes from (0, 0) to (3, 1).
  EXPECT_EQ(canvas()->input().floating.origin, (Cell{3, 1}));
  sendMouse(view(), QEvent::MouseButtonRelease, at({4, 2}), Qt::LeftButton, Qt::NoButton);
  settle();

  key(Qt::Key_Return);
  EXPECT_EQ(state().document().floatingPiece(), nullptr);
  EXPECT_FALSE(state().playback().isActive()) << "Enter put the piece down and did not play";
  EXPECT_EQ(shown(), (Art{".......", "...##..", "...#o..", ".....oo", ".....o."}));
  EXPECT_EQ(undoCount(), 1);
  // The selection travels with the piece and still covers its four cells, the grey one included.
  EXPECT_EQ(selected(), (Art{".......", "...##..", "...##..", ".......", "......."}));

  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown(), kPicture);
  EXPECT_EQ(undoCount(), 0);
}

TEST_F(SelectionTest, ArrowsMoveTheSelectedCellsOnlyWhileThereIsASelection) {
  key(Qt::Key_Right);
  EXPECT_EQ(state().document().frameIndex(), 1) << "no selection: the arrows change frames";
  key(Qt::Key_Left);
  ASSERT_EQ(state().document().frameIndex(), 0);

  key(Qt::Key_S);
  // Takes the two black cells of the top row and leaves the row below unselected, so the piece has
  // something to land on.
  drag({0, 0}, {1, 0});
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  EXPECT_EQ(state().document().frameIndex(), 0);
  ASSERT_NE(state().document().floatingPiece(), nullptr);
  EXPECT_EQ(state().document().floatingPiece()->origin(), (Cell{1, 1}));
  // From column 1 to column 11, past the right edge of a canvas 7 wide: a floating piece may lie
  // outside, and Shift+Left brings it back with no cell lost.
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(state().document().floatingPiece()->origin(), (Cell{11, 1})) << "Shift: ten cells";
  key(Qt::Key_Left, Qt::ShiftModifier);
  key(Qt::Key_Return);
  // Put down at (1, 1), the two black cells replace the grey one there: "#o....." becomes
  // "###....".
  EXPECT_EQ(shown(), (Art{".......", "###....", ".......", ".....oo", ".....o."}));
  EXPECT_EQ(undoCount(), 1) << "the lift and all its moves";
}

TEST_F(SelectionTest, EscapePutsTheLiftedCellsBackThenDropsTheSelection) {
  key(Qt::Key_S);
  drag({0, 0}, {1, 1});
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  ASSERT_NE(state().document().floatingPiece(), nullptr);
  // The first Escape ends the lift without a history entry and keeps the selection; it takes a
  // second one to drop that.
  key(Qt::Key_Escape);
  EXPECT_EQ(state().document().floatingPiece(), nullptr);
  EXPECT_EQ(shown(), kPicture);
  EXPECT_EQ(undoCount(), 0);
  EXPECT_FALSE(state().document().selection().isEmpty()) << "put back, still selected";
  key(Qt::Key_Escape);
  EXPECT_TRUE(state().document().selection().isEmpty());
  EXPECT_FALSE(canvas()->antsTimer().isActive()) << "no selection, no ants";
}

TEST_F(SelectionTest, AntsMarchOnlyWhileTheEditorIsInSight) {
  key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(canvas()->antsTimer().isActive());
  const int before = canvas()->antsPhase();
  // Steps the ants by hand, so the test need not wait for the timer.
  canvas()->stepAnts();
  EXPECT_NE(canvas()->antsPhase(), before);
  m_screen.hide();
  settle();
  EXPECT_FALSE(canvas()->antsTimer().isActive());
  m_screen.show();
  settle();
  EXPECT_TRUE(canvas()->antsTimer().isActive());
}

TEST_F(SelectionTest, WandWithShiftAddsAndWithAltTakesAway) {
  key(Qt::Key_W);
  ASSERT_EQ(state().tools().currentId(), CommandId::SelectMagicWand);
  click({0, 0});
  // The wand takes the connected cells of the clicked colour: three black ones, without the grey
  // one at (1, 1).
  EXPECT_EQ(selected(), (Art{"##.....", "#......", ".......", ".......", "......."}));
  click({5, 3}, Qt::ShiftModifier);
  // The grey corner is added, but not the grey cell at (1, 1), which has the same colour and does
  // not touch it.
  EXPECT_EQ(selected(), (Art{"##.....", "#......", ".......", ".....##", ".....#."}));
  // The selection outlives the change of tool, so the rectangle can take away from what the wand
  // chose. Of the top row just the first two cells were selected, which leaves (0, 1) and the
  // corner.
  key(Qt::Key_S);
  drag({0, 0}, {6, 0}, Qt::AltModifier);
  EXPECT_EQ(selected(), (Art{".......", "#......", ".......", ".....##", ".....#."}));
}

TEST_F(SelectionTest, SelectAllDeselectAndDeleteByTheirKeys) {
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selected(), Art(5, "#######"));
  key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(state().document().selection().isEmpty());

  key(Qt::Key_W);
  click({5, 3});
  key(Qt::Key_Delete);
  // Drawn with grey as the main colour, so the signs swap: '#' is grey and 'o' black. The grey
  // cell at (1, 1) was not selected and stays.
  EXPECT_EQ(artOf(grid(), kGrey), (Art{"oo.....", "o#.....", ".......", ".......", "......."}));
  EXPECT_EQ(undoCount(), 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(artOf(grid(), kGrey), (Art{"oo.....", "o#.....", ".......", ".....##", ".....#."}));
}

TEST_F(SelectionTest, FlipsAndTurnsFromTheMoreMenuAreOneEntryEach) {
  key(Qt::Key_S);
  drag({0, 0}, {1, 1});
  struct Case {
    const char* label;
    Art expected;
  };
  // Each case starts from the result of the one before, so the order matters. For example, the
  // clockwise turn takes "o#" over "##" to "#o" over "##", and the counterclockwise turn brings it
  // back. Just the first two columns are painted in these rows.
  const std::vector<Case> cases = {
      {"Flip Horizontal", {"##.....", "o#....."}},
      {"Flip Vertical", {"o#.....", "##....."}},
      {"Rotate 90\u00B0 Clockwise", {"#o.....", "##....."}},
      {"Rotate 90\u00B0 Counterclockwise", {"o#.....", "##....."}},
  };
  int entries = 0;
  for (const Case& c : cases) {
    // The label is decoded as UTF-8 because of its degree sign.
    ASSERT_TRUE(chooseFromMoreMenu(QString::fromUtf8(c.label))) << c.label;
    ++entries;
    const Art rows = shown();
    // Rows 0 and 1 hold the turned cells; the grey corner further down is outside the selection
    // and is not compared.
    EXPECT_EQ((Art{rows[0], rows[1]}), c.expected) << c.label;
    EXPECT_EQ(undoCount(), entries) << c.label;
    EXPECT_EQ(state().document().floatingPiece(), nullptr) << c.label;
  }
}

TEST_F(SelectionTest, CropToSelectionKeepsTheSelectedBoundsOfEveryFrameAsOneEntry) {
  EXPECT_FALSE(chooseFromMoreMenu(QStringLiteral("Crop Canvas to Selection")))
      << "nothing selected: nothing to crop to";
  key(Qt::Key_W);
  click({5, 3});  // the grey corner: its bounds are columns 5 to 6, rows 3 to 4
  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Crop Canvas to Selection")));
  const AnimationData& frames = state().document().animation();
  EXPECT_EQ(frames.width(), 2);
  EXPECT_EQ(frames.height(), 2);
  EXPECT_EQ(frames.frameCount(), 2);
  // The wand selected three cells, yet the crop keeps their whole 2 x 2 bounds, with the empty
  // cell at the lower right.
  EXPECT_EQ(shown(), (Art{"oo", "o."}));
  EXPECT_EQ(undoCount(), 1);
  EXPECT_TRUE(state().document().selection().isEmpty()) << "the crop leaves no selection";
  EXPECT_EQ(canvas()->input().selectionOutline, nullptr);

  // Undone, the whole canvas is back and the old selection does not come back with it.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(state().document().animation().width(), 7);
  EXPECT_EQ(shown(), kPicture);
  EXPECT_TRUE(state().document().selection().isEmpty());
  // Shows by behaviour, too, that the selection is gone: with one, this key would lift cells and
  // stay on the frame.
  key(Qt::Key_Right);
  EXPECT_EQ(state().document().frameIndex(), 1) << "no selection: the arrows change frames";
}

TEST_F(SelectionTest, ChangingTheFramePutsTheFloatingPieceDown) {
  key(Qt::Key_S);
  drag({0, 0}, {1, 1});
  key(Qt::Key_Down);
  ASSERT_NE(state().document().floatingPiece(), nullptr);
  // The frame is changed through the document itself, not by a key, so putting the piece down must
  // not depend on the widgets.
  ASSERT_TRUE(state().document().selectFrame(1));
  EXPECT_EQ(state().document().floatingPiece(), nullptr);
  state().document().selectFrame(0);
  m_screen.rebuild();
  // The piece went down in frame 0, where it was lifted, one row lower than before.
  EXPECT_EQ(shown(), (Art{".......", "##.....", "#o.....", ".....oo", ".....o."}));
}

// A PNG as another program puts it on the clipboard: image/png only, straight alpha.
void offerPng(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // A failed ASSERT leaves just this helper, not the test that called it, and needs a function
  // returning void.
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  // The clipboard takes ownership in setMimeData, so this is not deleted here.
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), png);
  QGuiApplication::clipboard()->setMimeData(data);
}

TEST_F(SelectionTest, CopiedCellsArePastedWhereTheyCameFromAndMovedAsOnePiece) {
  key(Qt::Key_S);
  drag({0, 0}, {1, 1});
  key(Qt::Key_C, Qt::ControlModifier);
  const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(offered, nullptr);
  EXPECT_TRUE(offered->hasFormat(QStringLiteral("image/png"))) << "other programs read a PNG";
  EXPECT_EQ(undoCount(), 0) << "copying changes nothing";

  // The copy floats at once over its source, which stays in place. Two steps right and one down
  // bring its corner to (2, 1), so both can be seen side by side.
  key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_NE(state().document().floatingPiece(), nullptr);
  EXPECT_EQ(state().document().floatingPiece()->origin(), (Cell{0, 0}));
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  EXPECT_EQ(shown(), (Art{"##.....", "#o##...", "..#o...", ".....oo", ".....o."}));
  EXPECT_EQ(undoCount(), 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown(), kPicture);

  // Cut: the copy, and the cells cleared as one entry.
  key(Qt::Key_A, Qt::ControlModifier);
  key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(shown(), Art(5, "......."));
  key(Qt::Key_V, Qt::ControlModifier);
  // Put down without a move, the cut cells land exactly where they were, which restores the
  // picture.
  key(Qt::Key_Return);
  EXPECT_EQ(shown(), kPicture);
}

TEST_F(SelectionTest, PictureFromAnotherProgramIsPastedAtTheTopLeftInSightWithItsAlpha) {
  // This format keeps colour and alpha apart, not premultiplied. A new image has undefined pixels,
  // so both are set.
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(200, 100, 50, 128));
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  offerPng(image);
  // A cell under the transparent one keeps its colour.
  key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_NE(state().document().floatingPiece(), nullptr);
  EXPECT_EQ(state().document().floatingPiece()->origin(), (Cell{0, 0}))
      << "the whole canvas is in sight";
  key(Qt::Key_Return);
  // Alpha 128, red 200, green 100 and blue 50 are 80, C8, 64 and 32 in hex. Premultiplied in 8
  // bits on the way, red would become 100 and come back as 199. The opaque black beneath is
  // replaced, not blended in.
  EXPECT_EQ(grid().getPixel(0, 0), 0x80C86432u) << "the exact straight colour";
  EXPECT_EQ(grid().getPixel(1, 0), kBlack);
  EXPECT_EQ(snack(), QString());
}

TEST_F(SelectionTest, ClipboardOfTextOnlyHasNothingToPaste) {
  // Replaces whatever the clipboard held, so no picture from an earlier test can be pasted.
  QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(snack(), QStringLiteral("Nothing to paste"));
  EXPECT_EQ(state().document().floatingPiece(), nullptr);
  EXPECT_EQ(shown(), kPicture);
  EXPECT_EQ(undoCount(), 0);
}

TEST_F(SelectionTest, PictureLargerThanTheCanvasStaysWholeWhileMovedAndIsClippedWhenPutDown) {
  // 10 x 6: column c holds grey in row c % 6 only, else black.
  QImage image(10, 6, QImage::Format_ARGB32);
  // The slanting grey line makes each offset look different, so a wrong shift shows in the rows.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x)
      image.setPixel(x, y, x % 6 == y ? kGrey : kBlack);
  offerPng(image);
  key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_NE(state().document().floatingPiece(), nullptr);
  EXPECT_EQ(state().document().floatingPiece()->cells().width(), 10) << "kept whole";
  // Moved left by three and up by one: other parts come into the canvas.
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  key(Qt::Key_Up);
  EXPECT_EQ(state().document().floatingPiece()->origin(), (Cell{-3, -1}));
  key(Qt::Key_Return);
  // With the corner at (-3, -1), canvas cell (0, 0) shows picture cell (3, 1). In the top row,
  // picture row 1, grey lies at picture column 7, which is canvas column 4: "####o##".
  EXPECT_EQ(shown(), (Art{"####o##", "#####o#", "o#####o", "#o#####", "##o####"}));
  EXPECT_EQ(grid().width(), 7);
  // The bounds name the last column and row, 6 and 4, not a width and height; the parts of the
  // picture outside the canvas are no longer selected.
  EXPECT_EQ(state().document().selection().bounds(), (CellRect{0, 0, 6, 4})) << "clipped";
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown(), kPicture);
}

}  // namespace
}  // namespace mosalint
