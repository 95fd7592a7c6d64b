/*
 * Runs the command-line exports to GIF, WebP, APNG and sprite sheet, reads the written bytes back
 * with a decoder, and compares pixels, delays, loop counts and messages with values spelled out
 * here. The first tests export a fixture project of two frames, and later ones also write projects
 * of their own into a temporary folder. Bytes come either from the output file or, with "-" as the
 * output, from the run's standard output. The exit code tells the outcomes apart: 0 for a finished
 * export, 1 for one refused because of the project or its size, 2 for a usage error.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli_run.h"
#include "core/project/project_io.h"
#include "support/animation_reader.h"
#include "support/apng_read_back.h"

namespace mosalint {
namespace {

// The fixture's two frames of 2 x 2 cells at 12 frames per second.
constexpr std::uint32_t kFirstFrame[] = {0xFF000000u, 0u, 0x80FF0000u, 0xFFFFFFFFu};
// Cells are 0xAARRGGBB. The last one has a colour but alpha 0, so it counts as empty just like the
// plain 0 in the first frame; gifShown and straight both turn it into 0.
constexpr std::uint32_t kSecondFrame[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x00FFFFFFu};

using Animation = testing::DecodedAnimation;

Animation readAnimation(const QByteArray& bytes, const char* format) {
  return testing::decodeAnimation(bytes, format);
}

// Every pixel of a frame enlarged scale times, as shown gives it; an empty cell only needs to be
// fully transparent.
void expectCells(const QImage& image, const std::uint32_t (&cells)[4], int scale,
                 QRgb (*shown)(std::uint32_t)) {
  // A failed ASSERT leaves only this helper, not the test that called it. It keeps the loop below
  // from indexing past the four cells when the picture is larger than expected.
  ASSERT_EQ(image.size(), QSize(2 * scale, 2 * scale));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Integer division takes a pixel back to its cell, row first. At scale 3, pixel (4, 1) gives
      // 1 / 3 * 2 + 4 / 3 = 1, the upper right cell.
      const QRgb expected = shown(cells[y / scale * 2 + x / scale]);
      const QRgb pixel = image.pixel(x, y);
      EXPECT_EQ(expected == 0 ? qAlpha(pixel) : pixel, expected) << x << "," << y;
    }
  }
}

// GIF has no partial transparency, so a cell with any alpha above 0 is expected opaque in its own
// colour: 0x80FF0000 becomes 0xFFFF0000. Alpha 0 gives 0, which makes expectCells compare the
// alpha alone.
QRgb gifShown(std::uint32_t cell) {
  return (cell >> 24) == 0 ? 0u : (cell | 0xFF000000u);
}

// For the formats that keep alpha: 0x80FF0000 is expected unchanged, while 0x00FFFFFF becomes 0
// because the colour of a fully transparent pixel need not survive.
QRgb straight(std::uint32_t cell) {
  return (cell >> 24) == 0 ? 0u : cell;
}

TEST(CliExportGif, EveryFrameWithItsDelayAndLoopCount) {
  QTemporaryDir folder;
  const QString out = folder.filePath("sprite.gif");
  const CliRun run = cli(
      {"export-gif", fixture("sprite.mosalint.json"), "-o", out, "--scale", "3", "--loop", "2"});
  // The test stops here on failure, since there would be no file to decode, and shows what the
  // command wrote to its error stream.
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "");
  const Animation gif = readAnimation(contents(out), "gif");
  // The count is of repeats after the first play, so two plays read as 1. Without --loop the piped
  // export below reads as -1, which is endless.
  EXPECT_EQ(gif.loopCount, 1);
  EXPECT_EQ(gif.delays, (std::vector<int>{80, 80}));  // 83 ms: 8 hundredths
  ASSERT_EQ(gif.frames.size(), 2u);
  expectCells(gif.frames[0], kFirstFrame, 3, gifShown);
  expectCells(gif.frames[1], kSecondFrame, 3, gifShown);

  // With "-" the picture itself goes to standard output, so any other text printed there would
  // damage it. Leaving out --scale gives one pixel per cell, hence the scale of 1 below.
  const CliRun piped = cli({"export-gif", fixture("sprite.mosalint.json"), "-o", "-"});
  ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
  const Animation repeating = readAnimation(piped.out, "gif");
  EXPECT_EQ(repeating.loopCount, -1);
  ASSERT_EQ(repeating.frames.size(), 2u);
  expectCells(repeating.frames[1], kSecondFrame, 1, gifShown);
}

TEST(CliExportWebp, EveryFrameWithFullAlpha) {
  QTemporaryDir folder;
  const QString out = folder.filePath("sprite.webp");
  const CliRun run =
      cli({"export-webp", fixture("sprite.mosalint.json"), "-o", out, "--scale", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const Animation webp = readAnimation(contents(out), "webp");
  EXPECT_EQ(webp.loopCount, -1);
  // WebP stores delays in milliseconds, so 1000 / 12 = 83 is kept, where the GIF had to round to
  // 80.
  EXPECT_EQ(webp.delays, (std::vector<int>{83, 83}));
  ASSERT_EQ(webp.frames.size(), 2u);
  expectCells(webp.frames[0], kFirstFrame, 3, straight);
  expectCells(webp.frames[1], kSecondFrame, 3, straight);

  // One play has no repeat and so reads as 0. This run also writes over the file of the first
  // export, which shows that an existing output is replaced.
  ASSERT_EQ(
      cli({"export-webp", fixture("sprite.mosalint.json"), "-o", out, "--loop", "1"}).exitCode, 0);
  EXPECT_EQ(readAnimation(contents(out), "webp").loopCount, 0);
}

// A canvas an APNG read back gives, side x side pixels, as an image.
QImage imageOf(const std::vector<std::uint32_t>& canvas, int side) {
  // This format holds colour and alpha separately, so half-transparent cells pass through setPixel
  // exactly; a premultiplied format could round their colours. A canvas with fewer than side *
  // side pixels makes at() throw instead of reading past its end.
  QImage image(side, side, QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x)
      image.setPixel(x, y, canvas.at(std::size_t(y * side + x)));
  }
  return image;
}

TEST(CliExportApng, EveryFrameExactWithItsDelayAndPlays) {
  QTemporaryDir folder;
  const QString out = folder.filePath("sprite.png");
  const CliRun run =
      cli({"export-apng", fixture("sprite.mosalint.json"), "-o", out, "--scale", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "");
  const testing::ApngReadBack apng = testing::readApng(contents(out));
  ASSERT_EQ(apng.error, "");
  // APNG stores the number of plays rather than repeats, with 0 for endless. That is why --loop 2
  // reads as 2 further down, while the same option gave 1 for the GIF.
  EXPECT_EQ(apng.plays, 0);
  EXPECT_EQ(apng.delaysMs, (std::vector<int>{83, 83}));
  ASSERT_EQ(apng.canvases.size(), 2u);
  // The side is 2 cells times scale 3.
  expectCells(imageOf(apng.canvases[0], 6), kFirstFrame, 3, straight);
  expectCells(imageOf(apng.canvases[1], 6), kSecondFrame, 3, straight);

  const CliRun piped =
      cli({"export-apng", fixture("sprite.mosalint.json"), "-o", "-", "--loop", "2"});
  ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
  const testing::ApngReadBack twice = testing::readApng(piped.out);
  ASSERT_EQ(twice.error, "");
  EXPECT_EQ(twice.plays, 2);
  ASSERT_EQ(twice.canvases.size(), 2u);
  expectCells(imageOf(twice.canvases[1], 2), kSecondFrame, 1, straight);
}

TEST(CliExportSheet, FramesInOnePictureWithTheirDescription) {
  QTemporaryDir folder;
  const QString out = folder.filePath("sheet.png");
  const QString data = folder.filePath("sheet.json");
  const CliRun run = cli({"export-sheet", fixture("sprite.mosalint.json"), "-o", out, "--columns",
                          "1", "--scale", "2", "--data", data});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QImage sheet = QImage(out).convertToFormat(QImage::Format_ARGB32);
  // One column stacks the frames: each is 2 cells times scale 2, so 4 x 4 pixels, and two of them
  // make a sheet 4 wide and 8 high. The second frame therefore starts at y = 4, both in the
  // picture and in the data.
  ASSERT_EQ(sheet.size(), QSize(4, 8));
  expectCells(sheet.copy(0, 0, 4, 4), kFirstFrame, 2, straight);
  expectCells(sheet.copy(0, 4, 4, 4), kSecondFrame, 2, straight);

  const QJsonObject root = QJsonDocument::fromJson(contents(data)).object();
  const QJsonArray frames = root["frames"].toArray();
  ASSERT_EQ(frames.size(), 2);
  // The filename entry carries the frame's name. This one has an accented letter and a check mark,
  // which must survive the way from the project file into the JSON.
  EXPECT_EQ(frames[0].toObject()["filename"].toString(), QString::fromUtf8("H\u00e9ros \u2713"));
  EXPECT_EQ(frames[1].toObject()["frame"].toObject(),
            (QJsonObject{{"x", 0}, {"y", 4}, {"w", 4}, {"h", 4}}));
  EXPECT_EQ(frames[1].toObject()["duration"].toInt(), 83);
  // Only the file name is stored, without its folder, so the reference still holds when picture
  // and description are moved together.
  EXPECT_EQ(root["meta"].toObject()["image"].toString(), "sheet.png");
  EXPECT_EQ(root["meta"].toObject()["size"].toObject(), (QJsonObject{{"w", 4}, {"h", 8}}));

  // By default the frames stand in one row; the description may go to standard output.
  const CliRun row =
      cli({"export-sheet", fixture("sprite.mosalint.json"), "-o", out, "--data", "-"});
  ASSERT_EQ(row.exitCode, 0) << row.err.toStdString();
  EXPECT_EQ(QImage(out).size(), QSize(4, 2));
  EXPECT_EQ(QJsonDocument::fromJson(row.out)["meta"]["size"].toObject(),
            (QJsonObject{{"w", 4}, {"h", 2}}));
}

// Saves the frames through projectToJson and returns the path. The file is flushed and closed when
// it goes out of scope at the return, before a command reads it. EXPECT is used because ASSERT
// works only in functions that return void.
QString writeProject(const QTemporaryDir& folder, const char* name, int width, int height,
                     std::vector<LayerData> frames) {
  const QString path = folder.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(
      projectToJson(Project("test", width, height, std::move(frames), {}, {}))));
  return path;
}

TEST(CliAnimationExport, RefusalsAreOneLineAndLeaveNoFile) {
  QTemporaryDir folder;
  // 30 x 10 opaque cells, no two alike: i fills the blue byte and runs on into green, so cell 299
  // is 0xFF00012B. That is 45 colours more than the 255 a GIF frame may hold.
  std::vector<std::uint32_t> colorful(300);
  for (std::uint32_t i = 0; i < 300; ++i)
    colorful[i] = 0xFF000000u | i;
  // The empty first frame makes the refusal name frame 2, counted from 1. The line break in that
  // frame's name must appear as \n in the message, or the error would spread over two lines.
  const QString manyColors =
      writeProject(folder, "colors.json", 30, 10,
                   {LayerData("Frame 1", true, 1.0, std::vector<std::uint32_t>(300, 0)),
                    LayerData("Walk\ncycle", true, 1.0, colorful)});
  // A width of 2048 reaches the limits in small steps. Times 8 it is 16384, allowed in general but
  // one more than WebP takes; times 9 it is 18432, too large for every format. A sheet puts both
  // frames in one row, so scale 5 already gives 2 * 2048 * 5 = 20480.
  const QString wide = writeProject(folder, "wide.json", 2048, 1,
                                    {LayerData("a", true, 1.0, std::vector<std::uint32_t>(2048)),
                                     LayerData("b", true, 1.0, std::vector<std::uint32_t>(2048))});
  const QString out = folder.filePath("out");
  struct Refusal {
    QStringList arguments;
    std::string line;
  };
  const Refusal refusals[] = {
      {{"export-gif", manyColors},
       "error: Too many colors for GIF: frame 2 \"Walk\\ncycle\" has 300 colors; a GIF frame "
       "holds at most 255.\n"},
      {{"export-gif", wide, "--scale", "9"},
       "error: Output too large: 18432\u00D79 pixels. At most 16384 pixels on a side and 256 "
       "megapixels in all can be exported.\n"},
      {{"export-webp", wide, "--scale", "8"},
       "error: Output too large for WebP: 16384\u00D78 pixels. A WebP picture has at most 16383 "
       "pixels on a side.\n"},
      {{"export-apng", wide, "--scale", "9"},
       "error: Output too large: 18432\u00D79 pixels. At most 16384 pixels on a side and 256 "
       "megapixels in all can be exported.\n"},
      {{"export-sheet", wide, "--scale", "5"},
       "error: Output too large: 20480\u00D75 pixels. At most 16384 pixels on a side and 256 "
       "megapixels in all can be exported.\n"},
      {{"export-sheet", wide, "--columns", "3", "--data", out + ".json"},
       "error: No sheet of 3 columns: 2 frames are exported.\n"},
  };
  for (const Refusal& refusal : refusals) {
    // All cases share one output path, so a file left behind by one of them would also fail those
    // after it. The path must not exist until this loop is done; the check of an existing file
    // comes later for that reason.
    const CliRun run = cli(refusal.arguments + QStringList{"-o", out});
    EXPECT_EQ(run.exitCode, 1) << refusal.arguments.join(' ').toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.toStdString(), refusal.line);
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(out + ".json"));
  }
  // A refused export leaves an existing file as it was.
  QFile previous(out);
  ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
  previous.write("previous");
  // Closing writes the bytes out, so the export meets a complete file.
  previous.close();
  EXPECT_EQ(cli({"export-gif", manyColors, "-o", out}).exitCode, 1);
  EXPECT_EQ(contents(out), "previous");
  // The same frame fits a sheet, a WebP and an APNG, which keep every colour.
  EXPECT_EQ(cli({"export-webp", manyColors, "-o", out}).exitCode, 0);
  EXPECT_EQ(cli({"export-apng", manyColors, "-o", out}).exitCode, 0);
  EXPECT_EQ(cli({"export-sheet", manyColors, "-o", out}).exitCode, 0);
}

// Four frames of 2 x 1 cells, the first cell of each its own colour, with durations of their own
// (frame 2 shows the rate's 100 ms) and three tags, one of each direction.
constexpr std::uint32_t kTaggedColors[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
constexpr int kTaggedDurations[] = {40, 100, 250, 30};

// Writes the project as JSON text, with frames named F0 to F3 that playedOf can recognise by name
// or by first pixel. EXPECT stands in for ASSERT here too, as the function returns a value.
QString writeTaggedProject(const QTemporaryDir& folder) {
  const QString path = folder.filePath("tagged.json");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  QString frames;
  for (int i = 0; i < 4; ++i) {
    // The second frame has no duration in the file, so its delay must come from the frame rate:
    // 1000 / 10 = 100 ms, the value kTaggedDurations holds for it.
    const QString duration =
        i == 1 ? QString() : QStringLiteral("\"duration\": %1, ").arg(kTaggedDurations[i]);
    // Each frame has one list of two cells: its own colour as a decimal number, then an empty 0.
    // The chained arg calls each fill the lowest marker still left, so no inserted text may
    // contain a marker such as %4 itself.
    frames += QStringLiteral(
                  "%1{\"name\": \"F%2\", \"visible\": true, \"opacity\": 1.0, %3"
                  "\"cels\": [[%4, 0]]}")
                  .arg(i == 0 ? "" : ",")
                  .arg(i)
                  .arg(duration)
                  .arg(kTaggedColors[i]);
  }
  // Tag ends count from 0 and both belong to the tag, so "run" from 1 to 3 covers three frames.
  file.write(
      QStringLiteral("{\"meta\": {\"version\": 3}, \"name\": \"tagged\", \"width\": 2, "
                     "\"height\": 1, \"frames\": [%1], \"layerStack\": [{\"name\": \"Layer 1\", "
                     "\"visible\": true, \"opacity\": 1.0, \"locked\": false}], \"tags\": ["
                     "{\"name\": \"run\", \"from\": 1, \"to\": 3, \"direction\": \"forward\", "
                     "\"color\": \"#12ab9f\"},"
                     "{\"name\": \"back\", \"from\": 0, \"to\": 2, \"direction\": \"reverse\", "
                     "\"color\": \"#000000\"},"
                     "{\"name\": \"bounce\", \"from\": 0, \"to\": 3, \"direction\": "
                     "\"pingpong\", \"color\": \"#ffffff\"}], "
                     "\"palette\": [], \"recentColors\": [], \"frameRate\": 10}")
          .arg(frames)
          .toUtf8());
  return path;
}

// Which of the tagged project's frames each exported frame is, by its first pixel, and its delay.
struct Played {
  std::vector<int> frames;
  std::vector<int> delays;
};

// Only an exact match counts. Anything else gives -1, which is in no expected list, so a blended
// or altered pixel fails the comparison instead of passing as the nearest frame.
int taggedFrameOf(std::uint32_t pixel) {
  const auto* found = std::find(std::begin(kTaggedColors), std::end(kTaggedColors), pixel);
  return found == std::end(kTaggedColors) ? -1 : int(found - std::begin(kTaggedColors));
}

// For export-sheet the bytes must be the JSON description, since the sheet is one picture with no
// delays; for the other commands they are the exported picture. Any name that is not APNG, sheet
// or GIF is decoded as WebP.
Played playedOf(const QString& command, const QByteArray& bytes) {
  Played played;
  if (command == "export-apng") {
    const testing::ApngReadBack apng = testing::readApng(bytes);
    EXPECT_EQ(apng.error, "");
    for (const auto& canvas : apng.canvases)
      played.frames.push_back(taggedFrameOf(canvas.at(0)));
    played.delays = apng.delaysMs;
  } else if (command == "export-sheet") {
    const QJsonArray frames = QJsonDocument::fromJson(bytes)["frames"].toArray();
    for (const QJsonValue frame : frames) {
      // Dropping the first letter of the name leaves the index: "F2" gives 2.
      played.frames.push_back(frame["filename"].toString().mid(1).toInt());
      played.delays.push_back(frame["duration"].toInt());
    }
  } else {
    const Animation animation = readAnimation(bytes, command == "export-gif" ? "gif" : "webp");
    for (const QImage& image : animation.frames)
      played.frames.push_back(taggedFrameOf(image.pixel(0, 0)));
    played.delays = animation.delays;
  }
  return played;
}

TEST(CliAnimationExport, ATagExportsItsFramesInTheOrderItPlaysThem) {
  QTemporaryDir folder;
  const QString project = writeTaggedProject(folder);
  const QString out = folder.filePath("out");
  // "bounce" runs up to 3 and back to 1. When the animation repeats, 1 is followed by 0 again, so
  // the ends are not held for two frames in a row.
  const std::pair<const char*, std::vector<int>> tags[] = {
      {"run", {1, 2, 3}}, {"back", {2, 1, 0}}, {"bounce", {0, 1, 2, 3, 2, 1}},  // neither end twice
  };
  for (const char* command : {"export-gif", "export-webp", "export-apng", "export-sheet"}) {
    for (const auto& [tag, frames] : tags) {
      SCOPED_TRACE(std::string(command) + " --tag " + tag);
      // Every round writes to the same path, so the exit code is asserted before reading: after a
      // failed run the file could still be that of the round before.
      QStringList arguments = {command, project, "-o", out, "--tag", tag};
      if (QString(command) == "export-sheet") arguments << "--data" << out + ".json";
      const CliRun run = cli(arguments);
      ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
      // Every duration is a whole number of hundredths: the GIF says nothing.
      EXPECT_EQ(run.err, "");
      const Played played =
          playedOf(command, contents(QString(command) == "export-sheet" ? out + ".json" : out));
      EXPECT_EQ(played.frames, frames);
      // Delays belong to the frames and come back with them: "bounce" expects 40, 100, 250, 30,
      // 250, 100.
      std::vector<int> delays;
      for (const int frame : frames)
        delays.push_back(kTaggedDurations[frame]);
      EXPECT_EQ(played.delays, delays);
    }
  }
  // The sheet's data names the exported frames' one tag, forward, as they stand in its order.
  const CliRun sheet = cli({"export-sheet", project, "-o", out, "--data", "-", "--tag", "bounce"});
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
  // In the project the tag ends at frame 3, but its six played frames stand in the sheet as 0 to
  // 5. Had the direction stayed "pingpong", a player using this data would bounce frames that are
  // already laid out there and back.
  EXPECT_EQ(QJsonDocument::fromJson(sheet.out)["meta"]["frameTags"].toArray(),
            (QJsonArray{QJsonObject{
                {"name", "bounce"}, {"from", 0}, {"to", 5}, {"direction", "forward"}}}));
  // Columns are counted against the tag's frames, and the refusal says so.
  const CliRun tooWide =
      cli({"export-sheet", project, "-o", out, "--tag", "run", "--columns", "4"});
  EXPECT_EQ(tooWide.exitCode, 1);
  // The whole project has four frames, so four columns are too many only because "run" leaves
  // three.
  EXPECT_EQ(tooWide.err, "error: No sheet of 4 columns: 3 frames are exported.\n");
  // Without --tag every frame, with every tag.
  const CliRun all = cli({"export-sheet", project, "-o", out, "--data", "-"});
  ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
  EXPECT_EQ(playedOf("export-sheet", all.out).frames, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(QJsonDocument::fromJson(all.out)["meta"]["frameTags"].toArray().size(), 3);
}

TEST(CliAnimationExport, AnUnknownTagIsAUsageErrorNamingIt) {
  QTemporaryDir folder;
  const QString tagged = writeTaggedProject(folder);
  const QString out = folder.filePath("out");
  struct Case {
    QString project;
    const char* tag;
    std::string message;
  };
  // Tag names are matched with their case, so "Run" does not find "run". A line break in the
  // wanted name is shown as \n, and a project without tags gets its own wording instead of an
  // empty list.
  const Case cases[] = {
      {tagged, "Run",
       "mosalint-cli: --tag \"Run\" names no tag of the project; its tags are \"run\", "
       "\"back\", \"bounce\"\n"},
      {tagged, "a\nb",
       "mosalint-cli: --tag \"a\\nb\" names no tag of the project; its tags are \"run\", "
       "\"back\", \"bounce\"\n"},
      {fixture("sprite.mosalint.json"), "run",
       "mosalint-cli: --tag \"run\": the project has no tags\n"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"export-gif", "export-webp", "export-apng", "export-sheet"}) {
      SCOPED_TRACE(std::string(command) + " --tag " + c.tag);
      const CliRun run = cli({command, c.project, "-o", out, "--tag", c.tag});
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.out, "");
      // The usage text follows the message, so only the beginning is compared.
      EXPECT_TRUE(run.err.startsWith(QByteArray::fromStdString(c.message)))
          << run.err.toStdString();
      EXPECT_TRUE(run.err.contains("usage: mosalint-cli validate FILE"));
      EXPECT_FALSE(QFile::exists(out));
    }
  }
}

TEST(CliExportGif, RoundedDurationsAreSaidOnce) {
  QTemporaryDir folder;
  const QString out = folder.filePath("out.gif");
  // 12 frames a second: 83 ms, shown as 8 hundredths.
  const CliRun run = cli({"export-gif", fixture("sprite.mosalint.json"), "-o", out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The full error output is compared, so both rounded frames together must give just one note. It
  // goes to the error stream and leaves the exit code at 0, which keeps a GIF piped to standard
  // output intact.
  EXPECT_EQ(run.err,
            "note: GIF delays are in hundredths of a second, at least 2: frame durations were "
            "rounded to them.\n");
  // A refused export says only why.
  const CliRun refused = cli(
      {"export-gif", fixture("sprite.mosalint.json"), "-o", out, "--scale", "64", "--tag", "none"});
  // The fixture has no tags, so this ends as a usage error, and the rounding note stays out
  // although the same durations would have been rounded.
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_FALSE(refused.err.contains("note:"));
}

TEST(CliAnimationExport, MistakesAreUsageErrors) {
  const QString project = fixture("sprite.mosalint.json");
  // Each entry breaks one rule: a missing output or option value, a number out of range or too
  // big, an option of another command, or picture and data both sent to standard output. Numbers
  // must be bare digits, so a space, a plus sign or a line break around them is refused, not
  // trimmed. The relative names such as x.gif are never written as long as every entry is refused.
  const QStringList mistakes[] = {
      {"export-gif", project},
      {"export-gif", project, "-o", "x.gif", "--scale", "0"},
      {"export-gif", project, "-o", "x.gif", "--scale", "65"},
      {"export-webp", project, "-o", "x.webp", "--scale", "two"},
      {"export-webp", project, "-o", "x.webp", "--scale"},
      {"export-gif", project, "-o", "x.gif", "--scale", " 3"},
      {"export-gif", project, "-o", "x.gif", "--scale", "3 "},
      {"export-webp", project, "-o", "x.webp", "--scale", "+3"},
      {"export-sheet", project, "-o", "x.png", "--scale", "3\n"},
      {"export-gif", project, "-o", "x.gif", "--loop", " 2"},
      {"export-sheet", project, "-o", "x.png", "--columns", "2 "},
      {"export-gif", project, "-o", "x.gif", "--loop", "0"},
      {"export-webp", project, "-o", "x.webp", "--loop", "65536"},
      {"export-apng", project},
      {"export-apng", project, "-o", "x.png", "--scale", "65"},
      {"export-apng", project, "-o", "x.png", "--loop", "0"},
      {"export-apng", project, "-o", "x.png", "--columns", "2"},
      {"export-gif", project, "-o", "x.gif", "--columns", "2"},
      {"export-sheet", project, "-o", "x.png", "--loop", "2"},
      {"export-sheet", project, "-o", "x.png", "--columns", "0"},
      {"export-sheet", project, "-o", "x.png", "--columns", "-1"},
      {"export-sheet", project, "-o", "x.png", "--columns", "99999999999"},
      {"export-sheet", project, "-o", "x.png", "--data"},
      {"export-sheet", project, "-o", "-", "--data", "-"},
      {"export-apng", project, "-o", "x.png", "--tag"},
      {"export-png", project, "-o", "x.png", "--tag", "run"},
  };
  // Nothing may reach standard output here, since a caller could be piping it into a file; message
  // and usage both belong on the error stream.
  for (const QStringList& arguments : mistakes) {
    const CliRun run = cli(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.startsWith("mosalint-cli: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("usage: mosalint-cli validate FILE"));
    EXPECT_EQ(run.out, "");
  }
  // Asking for help prints to standard output, unlike the usage shown after a mistake. The pieces
  // are matched to the letter, including the line break and indentation in the last one, so
  // rewrapping the help text means changing this list.
  const CliRun help = cli({"--help"});
  for (const char* line : {"mosalint-cli export-gif FILE -o OUT.gif [--scale N] [--loop N]",
                           "mosalint-cli export-webp FILE -o OUT.webp [--scale N] [--loop N]",
                           "mosalint-cli export-apng FILE -o OUT.png [--scale N] [--loop N]",
                           "mosalint-cli export-sheet FILE -o OUT.png [--columns N] [--scale N]",
                           "every\n              other cell is written opaque"}) {
    EXPECT_TRUE(help.out.contains(line)) << line;
  }
}

}  // namespace
}  // namespace mosalint
