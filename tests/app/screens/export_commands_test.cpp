// The exports of the More menu as a user meets them: the entry chosen by its keys, the options
// dialog answered by keys, the save dialog scripted, and the file read back by decoders that
// share no code with the writers (Qt's image readers, QJsonDocument).
#include "app/screens/export_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <optional>

#include "app/dialogs/animation_export_dialog.h"
#include "app/dialogs/sheet_export_dialog.h"
#include "app/widgets/busy_layer.h"
#include "app/widgets/number_field.h"
#include "app/widgets/progress_overlay.h"
#include "support/animation_reader.h"
#include "support/apng_read_back.h"
#include "support/editor_harness.h"
#include "support/file_helpers.h"

namespace mosalint {
namespace {

using testing::settle;
using Kind = ScriptedFileDialogs::Request::Kind;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00C000;
// The one colour with partial alpha (0x80). It tells formats that keep alpha from GIF, which
// cannot.
constexpr std::uint32_t kHalfBlue = 0x800000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Three frames of 3 x 2, each unlike the others, at frame rate 5: 200 ms each.
AnimationData walk() {
  // Cells are listed row by row, three to a row. Step 1 has red at (0, 0) and white at (2, 1);
  // Step 2 has green at (1, 0) and white at (1, 1); Step 3 has half blue at (2, 0) and white at
  // (0, 1). A swapped frame, row or column would therefore show.
  std::vector<AnimationFrame> frames;
  frames.emplace_back("Step 1", PixelData(3, 2, {kRed, 0, 0, 0, 0, kWhite}));
  frames.emplace_back("Step 2", PixelData(3, 2, {0, kGreen, 0, 0, kWhite, 0}));
  frames.emplace_back("Step 3", PixelData(3, 2, {0, 0, kHalfBlue, kWhite, 0, 0}));
  return AnimationData(3, 2, 5, std::move(frames));
}

class ExportCommandsTest : public testing::EditorHarness {
 protected:
  ExportCommandsTest() {
    // A fixed clock makes the suggested file names predictable: this moment gives 20250102-030405.
    m_screen.file().setClock([] { return QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)); });
    useDocument(walk());
    // Marked after the document is set, so the tests can check that an export leaves the unsaved
    // flag as it was.
    state().document().markUnsaved();
  }

  QString path(const QString& name) const { return m_folder.filePath(name); }
  QStringList writtenFiles() const {
    // Hidden files are listed too, so a temporary file left behind by a write would make the
    // comparisons fail.
    return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
  }
  void typeInto(NumberField* field, const QString& text) {
    field->edit()->setFocus();
    // The old text is selected and deleted first, so what is typed replaces the value instead of
    // being added to it.
    field->edit()->selectAll();
    QTest::keyClick(field->edit(), Qt::Key_Delete);
    QTest::keyClicks(field->edit(), text);
    settle();
  }
  static bool hasLabel(ModalDialog* dialog, const QString& text) {
    // findChildren searches nested widgets as well, so the label may sit at any depth, but its
    // text must match exactly.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  }

  // Chooses the More menu's entry and answers its dialog by keys: the scale typed over the one
  // selected at first, Tab, the loop count, Enter; then waits while the export is prepared.
  void exportAnimation(const QString& label, const QString& scale, const QString& loops) {
    // A failed ASSERT here leaves this helper but not the test that called it. The test goes on to
    // its next step, where saveAs reports that no save dialog is open.
    ASSERT_TRUE(chooseFromMoreMenu(label));
    auto* dialog = openDialog<AnimationExportDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(hasLabel(dialog, label)) << "the dialog's title";
    ASSERT_EQ(QApplication::focusWidget(), dialog->scaleField()->edit());
    // The focused widget is asked for again before each key, because Tab moves the focus. The keys
    // go where a user's would, not to a field chosen by the test.
    QTest::keyClicks(QApplication::focusWidget(), scale);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeInto(dialog->loopField(), loops);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    waitForFiles();
  }
  // As exportAnimation, for the sprite sheet; data unticked by Space when false.
  void exportSheet(const QString& scale, const QString& columns, bool data) {
    ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Export Sprite Sheet")));
    auto* dialog = openDialog<SheetExportDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), scale);
    typeInto(dialog->columnsField(), columns);
    // The box starts ticked, so it is left alone when the data file is wanted. typeInto has just
    // put the focus in the columns field, and one Tab leads from there to the box.
    if (!data) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    waitForFiles();
  }
  // Answers the save dialog the export opened with a path, and waits for the write.
  void saveAs(const QString& name, const char* suggested) {
    ASSERT_EQ(m_dialogs->pendingCount(), 1) << "the save dialog is open";
    EXPECT_EQ(m_dialogs->lastRequest().kind, Kind::Save);
    EXPECT_EQ(m_dialogs->lastRequest().suggestedName, QString::fromLatin1(suggested));
    // The name may lack a suffix: for "walk" the export adds its own, and the tests then read
    // walk.gif, walk.webp or walk.png.
    m_dialogs->answer(path(name));
    waitForFiles();
  }

  // Google Test builds a new fixture for each test, so each has an empty folder of its own, which
  // is deleted with the fixture.
  QTemporaryDir m_folder;
};

// One animated format read back: Qt decodes every frame, each with its delay.
struct AnimationCase {
  const char* entry;
  const char* suggested;
  // Used twice: as the format name for the decoder and as the suffix expected on the written file.
  const char* format;
  const char* snack;
  // GIF keeps no partial alpha.
  std::uint32_t halfBlueShown;
};

TEST_F(ExportCommandsTest, AnAnimatedExportWritesEveryFrameWithItsDelayAndChangesNothing) {
  const AnimationCase cases[] = {
      {"Export GIF", "20250102-030405.gif", "gif", "GIF exported!", 0xFF0000FF},
      {"Export WebP", "20250102-030405.webp", "webp", "WebP exported!", kHalfBlue},
  };
  for (const AnimationCase& c : cases) {
    SCOPED_TRACE(c.entry);
    // Taken before the export and compared after it, so that any change to the document on the way
    // would be noticed.
    const std::uint64_t revision = state().document().document().revision();
    exportAnimation(QString::fromLatin1(c.entry), "2", "3");
    saveAs(QStringLiteral("walk"), c.suggested);
    EXPECT_EQ(snack(), QString::fromLatin1(c.snack));

    const QString file = path(QStringLiteral("walk.") + c.format);
    const testing::DecodedAnimation read =
        testing::decodeAnimation(testing::contents(file), c.format);
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(read.delays, (std::vector<int>{200, 200, 200})) << "the rate's interval";
    EXPECT_EQ(read.loopCount, 2) << "three plays in all: two repeats";
    const AnimationData& document = state().document().animation();
    for (int frame = 0; frame < 3; ++frame) {
      const QImage& image = read.frames[static_cast<std::size_t>(frame)];
      ASSERT_EQ(image.size(), QSize(6, 4)) << "scale 2";
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
          // At scale 2 each cell covers 2 x 2 pixels, so halving finds the cell behind a pixel:
          // pixel (5, 3) belongs to cell (2, 1).
          const std::uint32_t cell = document.frame(frame).cel(0)->getPixel(x / 2, y / 2);
          const std::uint32_t expected = cell == kHalfBlue   ? c.halfBlueShown
                                         : (cell >> 24) == 0 ? 0u
                                                             : cell;
          const QRgb pixel = image.pixel(x, y);
          // A fully transparent pixel may decode with any colour behind its zero alpha, so both
          // sides are reduced to 0 before they are compared.
          EXPECT_EQ(qAlpha(pixel) == 0 ? 0u : pixel, expected)
              << "frame " << frame << " pixel " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(state().document().document().revision(), revision);
    EXPECT_TRUE(state().document().hasUnsavedChanges()) << "an export is no save";
    // Ends this round's message, so the next format's check does not meet it.
    testing::endTimer(m_screen.snackBar()->timer());
  }
}

TEST_F(ExportCommandsTest, TheApngHoldsEveryFrameExactlyWithItsAlphaAndDelay) {
  exportAnimation(QStringLiteral("Export APNG"), "2", "3");
  saveAs(QStringLiteral("walk"), "20250102-030405.png");
  EXPECT_EQ(snack(), "APNG exported!");
  const testing::ApngReadBack read = testing::readApng(testing::contents(path("walk.png")));
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(QSize(read.width, read.height), QSize(6, 4));
  // APNG stores the total number of plays, so the 3 that was typed is read back as 3, where Qt's
  // reader counts the repeats after the first play and gives 2.
  EXPECT_EQ(read.plays, 3);
  EXPECT_EQ(read.delaysMs, (std::vector<int>{200, 200, 200}));
  ASSERT_EQ(read.canvases.size(), 3u);
  const AnimationData& document = state().document().animation();
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<std::uint32_t>& canvas = read.canvases[static_cast<std::size_t>(frame)];
    // Six by four pixels in row order, so pixel (x, y) is at y * 6 + x and the last one, (5, 3),
    // is at 23.
    ASSERT_EQ(canvas.size(), 24u);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const std::uint32_t cell = document.frame(frame).cel(0)->getPixel(x / 2, y / 2);
        EXPECT_EQ(canvas[static_cast<std::size_t>(y * 6 + x)], (cell >> 24) == 0 ? 0u : cell)
            << "frame " << frame << " pixel " << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(state().document().hasUnsavedChanges());
}

TEST_F(ExportCommandsTest, AFramesOwnDurationIsItsDelay) {
  AnimationData timed = walk();
  // Frame 0 gets no duration of its own and keeps the 200 ms of the frame rate. The 1 ms of frame
  // 2 must survive in both formats, as they store delays finely enough.
  timed.frame(1).setDurationMs(250);
  timed.frame(2).setDurationMs(1);
  useDocument(std::move(timed));
  exportAnimation(QStringLiteral("Export WebP"), "1", "0");
  saveAs(QStringLiteral("timed"), "20250102-030405.webp");
  EXPECT_EQ(testing::decodeAnimation(testing::contents(path("timed.webp")), "webp").delays,
            (std::vector<int>{200, 250, 1}));
  testing::endTimer(m_screen.snackBar()->timer());
  exportAnimation(QStringLiteral("Export APNG"), "1", "0");
  saveAs(QStringLiteral("timed"), "20250102-030405.png");
  EXPECT_EQ(testing::readApng(testing::contents(path("timed.png"))).delaysMs,
            (std::vector<int>{200, 250, 1}));
}

TEST_F(ExportCommandsTest, AGifSaysSoWhenItRoundedADuration) {
  struct Case {
    int durationMs;
    const char* snack;
  };
  // 250 ms is exactly 25 hundredths, so nothing is said. 1 ms lies below the minimum of 2
  // hundredths, and 205 ms is 20.5 hundredths, so both are rounded and the message has to say so.
  const Case cases[] = {
      {250, "GIF exported!"},
      {1,
       "GIF exported! GIF delays are in hundredths of a second, at least 2: frame durations were "
       "rounded to them."},
      {205,
       "GIF exported! GIF delays are in hundredths of a second, at least 2: frame durations were "
       "rounded to them."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.durationMs);
    AnimationData timed = walk();
    timed.frame(1).setDurationMs(c.durationMs);
    useDocument(std::move(timed));
    exportAnimation(QStringLiteral("Export GIF"), "1", "0");
    saveAs(QStringLiteral("timed"), "20250102-030405.gif");
    EXPECT_EQ(snack(), QString::fromLatin1(c.snack));
    testing::endTimer(m_screen.snackBar()->timer());
  }
}

TEST_F(ExportCommandsTest, WhileTheFileIsWrittenTheOverlaySaysSoAndNothingReachesTheDocument) {
  // A FIFO is written into, and the write waits until it is read.
  const QString target = path("pipe.gif");
  ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
  exportAnimation(QStringLiteral("Export GIF"), "1", "0");
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  // Answered directly and not through saveAs, which waits for the write to end. This write cannot
  // end before the reader below has opened the pipe.
  m_dialogs->answer(target);
  settle();
  ASSERT_TRUE(m_screen.file().isBusy());
  BusyLayer* layer = m_screen.busyLayer();
  // Ends the delay before the overlay appears, so the test need not sit through it.
  testing::endTimer(layer->delayTimer());
  EXPECT_EQ(layer->overlay()->text(), "Exporting\u2026");
  EXPECT_TRUE(layer->overlay()->isShowing());
  EXPECT_FALSE(m_screen.commands().canRun(CommandId::ExportSheet));
  const std::uint64_t revision = state().document().document().revision();
  // This key would otherwise step to the next frame, so an index still at 0 shows that it was held
  // back.
  key(Qt::Key_Right);
  EXPECT_EQ(state().document().frameIndex(), 0) << "the keys wait while the file is written";

  // The reader needs its own thread: readAll blocks until the writer closes the pipe, while this
  // thread has to wait for the export to finish. The path is captured by value, so the thread has
  // its own copy.
  std::future<QByteArray> received = std::async(std::launch::async, [target] {
    QFile reader(target);
    return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray();
  });
  waitForFiles();
  EXPECT_EQ(snack(), "GIF exported!");
  EXPECT_FALSE(layer->overlay()->isShowing());
  EXPECT_EQ(testing::decodeAnimation(received.get(), "gif").frames.size(), 3u);
  EXPECT_EQ(state().document().document().revision(), revision);
}

TEST_F(ExportCommandsTest, LoopingForeverIsTheLoopCountZero) {
  exportAnimation(QStringLiteral("Export GIF"), "1", "0");
  saveAs(QStringLiteral("forever"), "20250102-030405.gif");
  const testing::DecodedAnimation read =
      testing::decodeAnimation(testing::contents(path("forever.gif")), "gif");
  ASSERT_EQ(read.frames.size(), 3u);
  EXPECT_EQ(read.frames[0].size(), QSize(3, 2));
  // Qt reports an endless animation as -1, which is what a typed loop count of 0 has to become.
  EXPECT_EQ(read.loopCount, -1);
}

TEST_F(ExportCommandsTest, TheSheetHoldsEveryFrameAndItsDataFileDescribesThem) {
  exportSheet("2", "2", true);
  saveAs(QStringLiteral("walk"), "20250102-030405.png");
  EXPECT_EQ(snack(), "Sprite sheet exported!");
  EXPECT_EQ(writtenFiles(), (QStringList{"walk.json", "walk.png"}));

  QImage sheet(path("walk.png"));
  ASSERT_EQ(sheet.size(), QSize(12, 8)) << "two columns and two rows of 6 x 4";
  sheet = sheet.convertToFormat(QImage::Format_ARGB32);
  const AnimationData& document = state().document().animation();
  // With two columns the third frame wraps to the second row. Its index 2 gives column 0 and row
  // 1, so at 6 x 4 pixels a frame it starts at (0, 4).
  const QPoint places[] = {{0, 0}, {6, 0}, {0, 4}};
  for (int frame = 0; frame < 3; ++frame) {
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const std::uint32_t cell = document.frame(frame).cel(0)->getPixel(x / 2, y / 2);
        const QRgb pixel = sheet.pixel(places[frame] + QPoint(x, y));
        EXPECT_EQ(qAlpha(pixel) == 0 ? 0u : pixel, (cell >> 24) == 0 ? 0u : cell)
            << "frame " << frame << " pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(qAlpha(sheet.pixel(6, 4)), 0) << "the cell after the last frame is empty";

  QJsonParseError error;
  const QJsonDocument data = QJsonDocument::fromJson(testing::contents(path("walk.json")), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonArray frames = data.object().value("frames").toArray();
  ASSERT_EQ(frames.size(), 3);
  for (int frame = 0; frame < 3; ++frame) {
    const QJsonObject entry = frames[frame].toObject();
    EXPECT_EQ(entry.value("filename").toString(), QStringLiteral("Step %1").arg(frame + 1));
    const QJsonObject place = entry.value("frame").toObject();
    EXPECT_EQ(QPoint(place.value("x").toInt(), place.value("y").toInt()), places[frame]);
    EXPECT_EQ(QSize(place.value("w").toInt(), place.value("h").toInt()), QSize(6, 4));
    EXPECT_EQ(entry.value("duration").toInt(), 200);
  }
  const QJsonObject meta = data.object().value("meta").toObject();
  // The data file names its picture without a folder, so the pair can be moved together and still
  // match.
  EXPECT_EQ(meta.value("image").toString(), "walk.png");
  EXPECT_EQ(meta.value("size").toObject().value("w").toInt(), 12);
  EXPECT_EQ(meta.value("size").toObject().value("h").toInt(), 8);
}

TEST_F(ExportCommandsTest, AnUntickedDataFileLeavesTheSheetAlone) {
  exportSheet("1", "3", false);
  // The name already has its suffix here, and the listing below shows that it is not added twice.
  saveAs(QStringLiteral("strip.png"), "20250102-030405.png");
  EXPECT_EQ(writtenFiles(), QStringList{"strip.png"});
  // Three columns of 3 x 2 frames at scale 1 make one row, 9 pixels wide and 2 high.
  EXPECT_EQ(QImage(path("strip.png")).size(), QSize(9, 2));
}

TEST_F(ExportCommandsTest, TheDataFileTakesThePicturesNameAndNeverAProjects) {
  // The picture's suffix is replaced in either letter case, and only the last one: walk.cycle.png
  // keeps ".cycle". A dot in a folder's name is no suffix. When the rest of the name ends in
  // ".mosalint", in either case, ".sheet" is put in, so that the result is never a name ending in
  // ".mosalint.json".
  const struct {
    const char* picture;
    const char* data;
  } cases[] = {
      {"/work/walk.png", "/work/walk.json"},
      {"/work/walk.PNG", "/work/walk.json"},
      {"/work.v2/walk", "/work.v2/walk.json"},
      {"/work/walk.cycle.png", "/work/walk.cycle.json"},
      {"/work/walk.mosalint.png", "/work/walk.mosalint.sheet.json"},
      {"/work/walk.Mosalint.png", "/work/walk.Mosalint.sheet.json"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExportCommands::dataFileBeside(QString::fromLatin1(c.picture)),
              QString::fromLatin1(c.data))
        << c.picture;
  }
}

// A scale that makes too large a picture, in each format: refused before anything is asked.
TEST_F(ExportCommandsTest, ATooLargeExportIsRefusedWithItsReasonAndNothingIsAskedOrWritten) {
  std::vector<AnimationFrame> frames;
  // One frame of 300 x 300 at scale 64 is 19200 pixels on a side. That is over the limit of 16384,
  // and its 368 million pixels are over the limit for the whole picture too.
  frames.emplace_back("Frame 1", PixelData(300, 300));
  useDocument(AnimationData(300, 300, 8, std::move(frames)));
  const QString refusal = QStringLiteral(
      "Export error: Output too large: 19200\u00D719200 pixels. At most 16384 pixels on a side "
      "and 256 megapixels in all can be exported.");
  for (const char* entry : {"Export GIF", "Export WebP", "Export APNG"}) {
    SCOPED_TRACE(entry);
    exportAnimation(QString::fromLatin1(entry), "64", "0");
    EXPECT_EQ(snack(), refusal);
    EXPECT_EQ(m_dialogs->requests().size(), 0u) << "no save dialog for a refused export";
    testing::endTimer(m_screen.snackBar()->timer());
  }
  // A sheet of one frame in one column is as large as that frame, so the same message is expected.
  exportSheet("64", "1", true);
  EXPECT_EQ(snack(), refusal);
  EXPECT_EQ(m_dialogs->requests().size(), 0u);
  EXPECT_TRUE(writtenFiles().isEmpty());
  EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(ExportCommandsTest, CancellingTheSaveDialogWritesNothing) {
  exportAnimation(QStringLiteral("Export WebP"), "1", "0");
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  // No path is the answer of a cancelled dialog. The export must end without a message and leave
  // the file commands free for the sheet export that follows.
  m_dialogs->answer(std::nullopt);
  settle();
  EXPECT_FALSE(m_screen.file().isBusy());
  EXPECT_EQ(snack(), "");
  exportSheet("1", "3", true);
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  m_dialogs->answer(std::nullopt);
  settle();
  EXPECT_EQ(snack(), "");
  EXPECT_TRUE(writtenFiles().isEmpty());
  EXPECT_TRUE(state().document().hasUnsavedChanges());
}

TEST_F(ExportCommandsTest, AFailedWriteSaysWhyAndKeepsTheWork) {
  exportAnimation(QStringLiteral("Export GIF"), "1", "0");
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  // The folder "missing" was never created, so the file cannot be opened for writing.
  m_dialogs->answer(path("missing/walk.gif"));
  waitForFiles();
  EXPECT_TRUE(snack().startsWith("Export error: ")) << snack().toStdString();
  EXPECT_TRUE(snack().contains("walk.gif")) << "the message names the file";
  EXPECT_TRUE(writtenFiles().isEmpty());
  EXPECT_TRUE(state().document().hasUnsavedChanges());
  EXPECT_EQ(state().document().animation().frameCount(), 3);
}

TEST_F(ExportCommandsTest, ADocumentChangedWhileTheSaveDialogIsOpenIsExportedAsItIsThen) {
  exportAnimation(QStringLiteral("Export WebP"), "1", "0");
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  // Replaced from elsewhere meanwhile (a recovery, a test): one frame of another size.
  std::vector<AnimationFrame> frames;
  frames.emplace_back("Frame 1", PixelData(2, 2, {kGreen, kGreen, kGreen, kGreen}));
  // The options were chosen for the three-frame walk, but the file is written from the document
  // current when the path is answered. The decoded file must therefore hold this single 2 x 2
  // frame.
  useDocument(AnimationData(2, 2, 8, std::move(frames)));
  m_dialogs->answer(path("now.webp"));
  waitForFiles();
  EXPECT_EQ(snack(), "WebP exported!");
  const testing::DecodedAnimation read =
      testing::decodeAnimation(testing::contents(path("now.webp")), "webp");
  ASSERT_EQ(read.frames.size(), 1u);
  ASSERT_EQ(read.frames[0].size(), QSize(2, 2));
  EXPECT_EQ(read.frames[0].pixel(1, 1), kGreen);

  // One that the export now refuses is refused when written, and nothing is.
  testing::endTimer(m_screen.snackBar()->timer());
  // The document is 2 x 2 now, so scale 64 gives 128 x 128 and passes the check made before the
  // save dialog. After the swap to 300 x 300 the same scale gives 19200, so the size has to be
  // checked again at the write.
  exportAnimation(QStringLiteral("Export GIF"), "64", "0");
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  std::vector<AnimationFrame> large;
  large.emplace_back("Frame 1", PixelData(300, 300));
  useDocument(AnimationData(300, 300, 8, std::move(large)));
  m_dialogs->answer(path("large.gif"));
  waitForFiles();
  EXPECT_TRUE(snack().startsWith("Export error: Output too large")) << snack().toStdString();
  EXPECT_FALSE(QFile::exists(path("large.gif")));
}

TEST_F(ExportCommandsTest, TheEntriesWaitWhileAFileIsWritten) {
  const CommandId entries[] = {CommandId::ExportGif, CommandId::ExportWebp, CommandId::ExportApng,
                               CommandId::ExportSheet};
  for (const CommandId entry : entries)
    EXPECT_TRUE(m_screen.commands().canRun(entry));
  // The dialog is opened before the write begins, because its menu entry is disabled from then on.
  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Export GIF")));
  auto* dialog = openDialog<AnimationExportDialog>();
  ASSERT_NE(dialog, nullptr);
  std::promise<void> release;
  // This job stays busy until the promise is fulfilled, so the checks below do not depend on
  // timing. share() turns the future into one that can be copied, which lets the lambda holding it
  // be copied as well.
  m_screen.file().writeInBackground(
      [gate = release.get_future().share()](std::atomic<double>&) {
        gate.wait();
        return std::optional<QString>();
      },
      [](std::optional<QString>) {});
  for (const CommandId entry : entries)
    EXPECT_FALSE(m_screen.commands().canRun(entry));
  // Called directly, past the disabled menu entries: the export methods must themselves refuse
  // while a file is busy, and they open no dialog.
  EXPECT_EQ(m_screen.exports().exportAnimation(AnimationFormat::Webp), nullptr);
  EXPECT_EQ(m_screen.exports().exportSheet(), nullptr);
  // A dialog opened before answers while the file is written: that export starts nothing.
  dialog->exportChoice();
  settle();
  EXPECT_EQ(snack(), "Export error: another file is being read or written");
  EXPECT_EQ(openDialog(), nullptr);
  // The job must be released before the wait below, which would otherwise wait for a job that
  // never ends.
  release.set_value();
  waitForFiles();
  for (const CommandId entry : entries)
    EXPECT_TRUE(m_screen.commands().canRun(entry));
  EXPECT_EQ(m_dialogs->requests().size(), 0u);
}

}  // namespace
}  // namespace mosalint
