// The palette as a user works with it in the editor: files loaded and saved through the More
// menu and the (scripted) file dialogs, the swatches' menus, dragging a swatch, the commands of
// the More menu, and undo of each; through real widgets and input events.
#include "core/editor/palette_commands.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "app/dialogs/load_error_dialog.h"
#include "app/panels/palette_panel.h"
#include "app/panels/top_bar.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/popup_menu.h"
#include "core/model/default_colors.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/file_helpers.h"
#include "support/swatch_colors.h"

namespace mosalint {
namespace {

using Colors = std::vector<std::uint32_t>;
using testing::clickInWindow;
using testing::DocumentBuilder;
using testing::settle;

// Colours are 0xAARRGGBB: the top byte is alpha, so FF is opaque, and a plain 0 stands for a cell
// without ink.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
// The tests address swatches by their place in this ten-colour list: 0 black, 1 white, 2 red, 3
// green, 4 blue, up to 9. Reordering the default palette changes what their clicks mean.
const Colors kDefault(kDefaultPalette.begin(), kDefaultPalette.end());

// MOSALINT_FIXTURES is joined to the path by the preprocessor, so the build has to define it as a
// quoted string literal.
QString fixture(const char* name) {
  return QStringLiteral(MOSALINT_FIXTURES "/palette/") + QString::fromUtf8(name);
}

// Each test acts through window events or the scripted dialogs and then looks at two sides:
// palette() is what the document holds, shownPalette() what the panel's swatches show. Comparing
// both catches a panel that did not follow the document.
class EditorPaletteTest : public testing::EditorHarness {
 protected:
  PalettePanel* panel() const { return m_screen.palettePanel(); }
  // This is a reference into the current document. Copy it before anything that changes the
  // palette or replaces the document, if the old colours are still needed afterwards.
  const Colors& palette() const { return state().document().colors().palette(); }
  Colors shownPalette() const { return testing::colorsOf(panel()->paletteSwatches()); }
  ColorSwatch* swatch(std::size_t index) const { return panel()->paletteSwatches().at(index); }
  // Mouse events are sent to the window handle, which expects positions in the window, so the
  // widget's centre is mapped from its own coordinates first.
  QPoint inWindow(QWidget* widget) const {
    return widget->mapTo(&m_screen, widget->rect().center());
  }

  /// Chooses the More menu's entry of this label with clicks.
  void chooseFromMore(const QString& label) {
    testing::clickOn(m_screen.topBar()->moreButton());
    testing::clickMenuEntry(m_screen, m_screen.topBar()->openMenu(), label);
  }

  /// A right click with Shift on a swatch, then a click on its menu's entry of this label.
  void chooseFromSwatchMenu(ColorSwatch* target, const QString& label) {
    QTest::mouseClick(m_screen.windowHandle(), Qt::RightButton, Qt::ShiftModifier,
                      inWindow(target));
    settle();
    PopupMenu* menu = panel()->swatchMenu();
    // An ASSERT here leaves only this helper, not the calling test. The caller carries on with the
    // entry unchosen, and its own expectations may then fail as well.
    ASSERT_NE(menu, nullptr);
    for (std::size_t i = 0; i < menu->entries().size(); ++i) {
      if (menu->entries()[i].label != label) continue;
      ASSERT_TRUE(menu->entries()[i].enabled) << label.toStdString();
      // The entry's rectangle is in the menu's coordinates and has to be mapped to the window
      // before the click.
      clickInWindow(&m_screen,
                    menu->mapTo(&m_screen, menu->entryRect(static_cast<int>(i)).center()));
      return;
    }
    FAIL() << "no entry " << label.toStdString();
  }

  // The path goes straight to the scripted dialog, and the wait lets the file work finish before
  // the caller looks at the result. A refused file also passes through here without failing: the
  // caller checks the outcome.
  void loadPalette(const QString& path) {
    chooseFromMore("Load Palette");
    ASSERT_EQ(m_dialogs->pendingCount(), 1);
    ASSERT_TRUE(m_dialogs->answer(path));
    waitForFiles();
  }
};

TEST_F(EditorPaletteTest, AGimpPaletteLoadedThroughTheFileDialogShowsItsSwatches) {
  loadPalette(fixture("Tango.gpl"));
  const ScriptedFileDialogs::Request& request = m_dialogs->lastRequest();
  EXPECT_EQ(request.title, "Load Palette");
  ASSERT_FALSE(request.filters.empty());
  // The first filter gathers the extensions of all the palette formats; the single formats follow
  // it, starting with GIMP's.
  EXPECT_EQ(request.filters.front().name, "Palette files");
  EXPECT_EQ(request.filters.front().extensions,
            (QStringList{"gpl", "pal", "hex", "act", "ase", "txt", "png", "gif"}));
  EXPECT_EQ(request.filters[1].name, "GIMP palette");

  ASSERT_EQ(palette().size(), 27u);
  EXPECT_EQ(palette().front(), 0xFFFCE94Fu);
  EXPECT_EQ(shownPalette(), palette());
  EXPECT_TRUE(swatch(26)->isVisible());
  // Swatches are 28 pixels a side at 27 colours; the 256-colour palette in the next test gets 16.
  EXPECT_EQ(swatch(0)->size(), QSize(28, 28));
  EXPECT_EQ(snack(), "Loaded palette: Tango.gpl (27 colors)");
  EXPECT_TRUE(state().document().hasUnsavedChanges());

  // One history entry: Ctrl+Z brings the palette before it back.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shownPalette(), kDefault);
  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(shownPalette().size(), 27u);
}

TEST_F(EditorPaletteTest, A256ColourPaletteIsShownWholeInDenserRowsThatScroll) {
  loadPalette(fixture("ramp256.act"));
  ASSERT_EQ(panel()->paletteSwatches().size(), 256u);
  EXPECT_EQ(swatch(0)->size(), QSize(16, 16));
  // Five a row.
  EXPECT_EQ(swatch(4)->y(), swatch(0)->y());
  // Swatches 0 to 4 fill the first row, so number 5 must start the second, below number 0 and at
  // the same x. At five a row, 256 swatches take 52 rows, at least 832 pixels of 16-pixel
  // swatches.
  EXPECT_GT(swatch(5)->y(), swatch(0)->y());
  EXPECT_EQ(swatch(5)->x(), swatch(0)->x());
  // Taller than the panel: the column scrolls to its end.
  EXPECT_GT(panel()->paletteArea()->height(), panel()->height());
}

TEST_F(EditorPaletteTest, ALoadedPaletteIsSavedInTheProjectAndComesBackWithIt) {
  QTemporaryDir folder;
  loadPalette(fixture("ramp256.act"));
  // A copy, because palette() refers into the document that is replaced below.
  const Colors loaded = palette();
  ASSERT_EQ(loaded.size(), 256u);
  pressButton(CommandId::SaveProject);
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  // The name is given without an extension; the project is read back further down as ramps.json,
  // so saving must have added it.
  ASSERT_TRUE(m_dialogs->answer(folder.filePath("ramps")));
  waitForFiles();
  ASSERT_EQ(snack(), "Project saved!");

  // A fresh document has the default palette. Checking that first proves that the 256 colours seen
  // after loading come from the file and are not left over.
  m_screen.replaceDocument(DocumentBuilder(2, 2).frame().document());
  ASSERT_EQ(palette(), kDefault);
  pressButton(CommandId::LoadProject);
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  ASSERT_TRUE(m_dialogs->answer(folder.filePath("ramps.json")));
  waitForFiles();
  EXPECT_EQ(palette(), loaded);
  EXPECT_EQ(shownPalette(), loaded);
}

TEST_F(EditorPaletteTest, ARefusedFileShowsWhyAndChangesNothing) {
  loadPalette(fixture("Visibone.gpl"));
  ModalDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  auto* title = dialog->findChild<QLabel*>("dialogTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Invalid Palette File");
  auto* message = dialog->findChild<QLabel*>("loadErrorMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(),
            "The file has more than 256 colours (line 267 holds colour 257); at most 256 can be "
            "loaded.");
  EXPECT_EQ(palette(), kDefault);
  // A refused file must not reach the document at all: no history entry and no unsaved mark,
  // besides the unchanged palette.
  EXPECT_FALSE(state().document().history().canUndo());
  EXPECT_FALSE(state().document().hasUnsavedChanges());
}

TEST_F(EditorPaletteTest, SavePaletteWritesTheFormatOfTheNameChosen) {
  QTemporaryDir folder;
  const struct {
    const char* answer;
    // The extension typed picks the format. A name without one gets .gpl, the extension of the
    // first filter offered, so "colors" is written as colors.gpl.
    const char* written;
    // Only the beginning of each file is compared. The last entry passes its length of 12 because
    // its bytes include zeros; without the length, the QByteArray would end at the first zero,
    // after "ASEF".
    QByteArray start;
  } saves[] = {{"colors.hex", "colors.hex", "000000\nffffff\nff0000\n"},
               {"colors.pal", "colors.pal", "JASC-PAL\r\n0100\r\n10\r\n0 0 0\r\n"},
               {"colors", "colors.gpl", "GIMP Palette\nName: colors\n#\n  0   0   0\t#000000\n"},
               {"colors.ase", "colors.ase", QByteArray("ASEF\0\x01\0\0\0\0\0\x0a", 12)}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.answer);
    chooseFromMore("Save Palette");
    ASSERT_EQ(m_dialogs->pendingCount(), 1);
    EXPECT_EQ(m_dialogs->lastRequest().kind, ScriptedFileDialogs::Request::Kind::Save);
    ASSERT_EQ(m_dialogs->lastRequest().filters.size(), 4u);
    EXPECT_EQ(m_dialogs->lastRequest().filters[0].extensions, QStringList{"gpl"});
    ASSERT_TRUE(m_dialogs->answer(folder.filePath(save.answer)));
    waitForFiles();
    EXPECT_TRUE(testing::contents(folder.filePath(save.written)).startsWith(save.start));
    EXPECT_EQ(snack(), QStringLiteral("Palette saved: ") + save.written);
  }
  // Saving changes nothing to undo.
  EXPECT_FALSE(state().document().history().canUndo());
}

TEST_F(EditorPaletteTest, AFormatThatCannotKeepAColourSaysSoAndWritesNothing) {
  QTemporaryDir folder;
  // The second colour has alpha 0x80, which the hex format cannot keep. The command goes directly
  // to the document, so the screen is rebuilt by hand afterwards.
  state().document().apply(std::make_unique<SetPalette>(Colors{kBlack, 0x80FF0000}));
  m_screen.rebuild();
  chooseFromMore("Save Palette");
  ASSERT_TRUE(m_dialogs->answer(folder.filePath("see-through.hex")));
  waitForFiles();
  // The refusal comes before any file is created, so not even an empty one may be left behind. The
  // message counts colours from one: index 1 is "Colour 2".
  EXPECT_FALSE(QFile::exists(folder.filePath("see-through.hex")));
  EXPECT_TRUE(snack().startsWith("Save error: Colour 2 (#80FF0000) is not opaque"))
      << snack().toStdString();
}

TEST_F(EditorPaletteTest, ReplaceInAllFramesFromASwatchsMenuPaintsTheDrawingColoursCells) {
  useDocument(
      DocumentBuilder(2, 2).frame({kRed, kBlack, kRed, 0}).frame({0, kRed, 0, 0}).animation());
  // The drawing colour is red: its cells become the blue swatch's colour.
  testing::clickOn(swatch(2));
  ASSERT_EQ(state().tools().drawingColor(), kRed);
  // The drawing colour is what gets replaced, and the swatch whose menu is used gives the new
  // colour. Red has two cells in the first frame and one in the second, which makes the 3 in the
  // message.
  chooseFromSwatchMenu(swatch(4), "Replace in All Frames");
  EXPECT_EQ(state().document().animation().frame(0).cel(0)->pixels(),
            (Colors{kBlue, kBlack, kBlue, 0}));
  EXPECT_EQ(state().document().animation().frame(1).cel(0)->pixels(), (Colors{0, kBlue, 0, 0}));
  EXPECT_EQ(snack(), "Replaced 3 cells of #FF0000 with #0000FF.");
  // Both frames change in a single history entry, so one Ctrl+Z must restore them together.
  EXPECT_EQ(state().document().history().undoCount(), 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(state().document().animation().frame(1).cel(0)->pixels(), (Colors{0, kRed, 0, 0}));
  EXPECT_EQ(state().document().animation().frame(0).cel(0)->pixels(),
            (Colors{kRed, kBlack, kRed, 0}));
}

TEST_F(EditorPaletteTest, ReplacingStopsPlaybackWhosePicturesShowTheOldCells) {
  useDocument(DocumentBuilder(2, 1).frame({kBlack, 0}).frame({kBlack, kBlack}).animation());
  // Return starts playback. The drawing colour is still the initial black, so the replacement
  // below turns the black cells red.
  key(Qt::Key_Return);
  ASSERT_TRUE(state().playback().isActive());
  chooseFromSwatchMenu(swatch(2), "Replace in All Frames");
  EXPECT_FALSE(state().playback().isActive());
  EXPECT_EQ(state().document().animation().frame(1).cel(0)->pixels(), (Colors{kRed, kRed}));
}

TEST_F(EditorPaletteTest, ReplaceInFrameAfterAnEyedropperPickChangesTheCurrentFrameOnly) {
  // A colour that is not in the palette, picked from the canvas.
  constexpr std::uint32_t kOlive = 0xFF6B6B20;
  useDocument(DocumentBuilder(2, 1).frame({kOlive, kOlive}).frame({kOlive, 0}).animation());
  key(Qt::Key_I);
  clickInWindow(&m_screen, cellInWindow(0, 0));
  // The colour to replace comes from the drawing colour alone, so it need not have a swatch in the
  // palette.
  ASSERT_EQ(state().tools().drawingColor(), kOlive);
  chooseFromSwatchMenu(swatch(2), "Replace in Frame");
  EXPECT_EQ(state().document().animation().frame(0).cel(0)->pixels(), (Colors{kRed, kRed}));
  // The second frame holds the same olive and must keep it; a replacement across all frames would
  // have reported 3 cells instead of 2.
  EXPECT_EQ(state().document().animation().frame(1).cel(0)->pixels(), (Colors{kOlive, 0}));
  EXPECT_EQ(snack(), "Replaced 2 cells of #6B6B20 with #FF0000.");
}

TEST_F(EditorPaletteTest, TheMenuOfTheDrawingColoursOwnSwatchCannotReplace) {
  QTest::mouseClick(m_screen.windowHandle(), Qt::RightButton, Qt::ShiftModifier,
                    inWindow(swatch(0)));
  settle();
  PopupMenu* menu = panel()->swatchMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->entries().size(), 3u);
  EXPECT_EQ(menu->entries()[0].label, "Replace in Frame");
  // Swatch 0 is black, the same as the initial drawing colour, so replacing would change black
  // into black. Both replace entries are disabled, while removing stays possible.
  EXPECT_FALSE(menu->entries()[0].enabled);
  EXPECT_FALSE(menu->entries()[1].enabled);
  EXPECT_EQ(menu->entries()[2].label, "Remove from Palette");
  EXPECT_TRUE(menu->entries()[2].enabled);
  key(Qt::Key_Escape);
  EXPECT_EQ(panel()->swatchMenu(), nullptr);
}

TEST_F(EditorPaletteTest, RemoveFromPaletteAndUndo) {
  chooseFromSwatchMenu(swatch(3), "Remove from Palette");
  Colors expected = kDefault;
  expected.erase(expected.begin() + 3);
  EXPECT_EQ(shownPalette(), expected);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shownPalette(), kDefault);
}

TEST_F(EditorPaletteTest, TheLastColourCannotBeRemoved) {
  state().document().apply(std::make_unique<SetPalette>(Colors{kRed}));
  m_screen.rebuild();
  settle();
  QTest::mouseClick(m_screen.windowHandle(), Qt::RightButton, Qt::ShiftModifier,
                    inWindow(swatch(0)));
  settle();
  ASSERT_NE(panel()->swatchMenu(), nullptr);
  // Entry 2 is "Remove from Palette". It is disabled at one colour, so the menu cannot empty the
  // palette.
  EXPECT_FALSE(panel()->swatchMenu()->entries()[2].enabled);
}

TEST_F(EditorPaletteTest, ADraggedSwatchTakesThePlaceItIsDroppedOn) {
  QWidget* window = &m_screen;
  const QPoint from = inWindow(swatch(1));
  const QPoint to = inWindow(swatch(7));
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
  // The pointer travels in four equal steps, the last one landing exactly on the target, so the
  // panel sees a movement and not one jump at release.
  for (int step = 1; step <= 4; ++step)
    QTest::mouseMove(window->windowHandle(), from + (to - from) * step / 4);
  settle();
  // The marker exists only while the drag is on: it is visible here and null again after the
  // release.
  ASSERT_NE(panel()->dropMarker(), nullptr);
  EXPECT_TRUE(panel()->dropMarker()->isVisible());
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, to);
  settle();
  EXPECT_EQ(panel()->dropMarker(), nullptr);
  // White went to the eighth place; the drag chose no colour.
  EXPECT_EQ(shownPalette(), (Colors{kBlack, kRed, 0xFF00FF00, kBlue, 0xFFFFFF00, 0xFFFF00FF,
                                    0xFF00FFFF, 0xFFFFFFFF, 0xFFFFA500, 0xFF800080}));
  EXPECT_EQ(state().tools().drawingColor(), kBlack);
  // The whole drag is one history entry, however many moves it took. White leaves index 1 and
  // lands at 7, so the colours from 2 to 7 each move one place forward.
  EXPECT_EQ(state().document().history().undoCount(), 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shownPalette(), kDefault);
}

TEST_F(EditorPaletteTest, AShortWobbleIsStillAClick) {
  const QPoint at = inWindow(swatch(2));
  QTest::mousePress(m_screen.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  // One pixel each way is too short to begin a drag, so the release still counts as a click and
  // makes red the drawing colour without moving the swatch.
  QTest::mouseMove(m_screen.windowHandle(), at + QPoint(1, 1));
  QTest::mouseRelease(m_screen.windowHandle(), Qt::LeftButton, Qt::NoModifier, at + QPoint(1, 1));
  settle();
  EXPECT_EQ(state().tools().drawingColor(), kRed);
  EXPECT_EQ(shownPalette(), kDefault);
}

TEST_F(EditorPaletteTest, TheMoreMenusPaletteCommandsAreEachOneUndoableChange) {
  // The lightness order is a perceived one: HSL lightness would rate blue, red, green and yellow
  // all at one half. In the hue order black and white, having no hue, come first; purple and
  // magenta share the hue of 300 degrees, and the darker purple leads.
  const struct {
    const char* label;
    Colors after;
  } commands[] = {
      {"Sort Palette by Lightness",
       {kBlack, 0xFF800080, kBlue, kRed, 0xFFFF00FF, 0xFFFFA500, 0xFF00FF00, 0xFF00FFFF, 0xFFFFFF00,
        0xFFFFFFFF}},
      {"Sort Palette by Hue",
       {kBlack, 0xFFFFFFFF, kRed, 0xFFFFA500, 0xFFFFFF00, 0xFF00FF00, 0xFF00FFFF, kBlue, 0xFF800080,
        0xFFFF00FF}},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.label);
    chooseFromMore(command.label);
    EXPECT_EQ(shownPalette(), command.after);
    // Undoing each sort gives the next command the default order to start from and leaves nothing
    // undoable before the colour is added below.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shownPalette(), kDefault);
  }
  // The drawing colour, once it is new, goes at the end.
  state().tools().setDrawingColor(0xFF123456);
  chooseFromMore("Add Color to Palette");
  EXPECT_EQ(shownPalette().size(), 11u);
  EXPECT_EQ(shownPalette().back(), 0xFF123456u);
  // Adding the same colour again only shows a message. It makes no history entry, so the count
  // below stays at the 1 from the first addition.
  chooseFromMore("Add Color to Palette");
  EXPECT_EQ(snack(), "#123456 is already in the palette.");
  EXPECT_EQ(state().document().history().undoCount(), 1);
}

TEST_F(EditorPaletteTest, PaletteFromTheFramesTakesTheirColoursOrSaysHowManyThereAre) {
  Colors many;
  // With i up to 300 (0x12C), the low bits never touch 0x100000, so the 300 colours are all
  // distinct and none equals red or blue. Together with those two, the frames have 302.
  for (std::uint32_t i = 1; i <= 300; ++i)
    many.push_back(0xFF100000u | i);
  useDocument(DocumentBuilder(20, 20).frame({0, kRed, kBlue, kRed}).frame(many).animation());
  chooseFromMore("Palette from Frame");
  // Colours are listed as they are first met: the empty cell is skipped and the second red adds
  // nothing.
  EXPECT_EQ(shownPalette(), (Colors{kRed, kBlue}));
  EXPECT_EQ(snack(), "Palette from frame: 2 colors");
  chooseFromMore("Palette from All Frames");
  EXPECT_EQ(snack(), "The frames have 302 colors; a palette holds at most 256.");
  EXPECT_EQ(shownPalette(), (Colors{kRed, kBlue}));
  // One undo reaches the default palette, which shows that the refused command over all frames
  // left no history entry of its own.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shownPalette(), kDefault);
}

TEST_F(EditorPaletteTest, ARecentColoursMenuAddsItToThePalette) {
  state().tools().setDrawingColor(0xFF123456);
  // Setting the drawing colour on the tools is followed by choosing it through the screen's
  // colours, after which the panel has its one recent swatch.
  m_screen.colors().chooseColor(0xFF123456);
  ASSERT_EQ(panel()->recentSwatches().size(), 1u);
  // A recent swatch opens its menu through the same swatchMenu() as a palette swatch, but this one
  // offers "Add to Palette", which appends the colour at the end.
  chooseFromSwatchMenu(panel()->recentSwatches()[0], "Add to Palette");
  EXPECT_EQ(shownPalette().back(), 0xFF123456u);
}

}  // namespace
}  // namespace mosalint
