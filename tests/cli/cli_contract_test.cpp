/*
 * Runs mosalint-cli with chosen arguments and compares its exit code, standard output and standard
 * error with fixed expectations. Code 0 means the work was done, 1 that a file, frame or output
 * could not be used, and 2 that the arguments themselves were wrong. Input comes from stored
 * fixtures, from files written into a QTemporaryDir that is deleted when the test ends, or from
 * bytes piped to the command. Output files are then read back as pictures, as raw bytes or through
 * the project reader. The last test skips the command line and checks the project reader and
 * writer against each other, so a change in wording or file layout shows up here as a failed
 * comparison.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli_run.h"
#include "core/project/color_code.h"
#include "core/project/project_io.h"
#include "support/fifo_receiver.h"

namespace mosalint {
namespace {

// Success is silent on standard error, and "ok" with its line break is the whole of standard
// output, so a script can compare the output exactly.
TEST(CliValidate, PrintsOkForALoadableFile) {
  for (const char* name : {"sprite.mosalint.json", "version1_layers.json"}) {
    const CliRun run = cli({"validate", fixture(name)});
    EXPECT_EQ(run.exitCode, 0) << name;
    EXPECT_EQ(run.out, "ok\n") << name;
    EXPECT_EQ(run.err, "") << name;
  }
}

// Pairs a fixture's file name with the complete text expected on standard error, final line break
// included. The text is compared whole, not as a prefix.
struct Refusal {
  const char* file;
  const char* line;
};

// Runs each of five unusable files through seven commands, 35 runs in all. The refusal has to be
// the same whichever command loads the file, so the load error cannot depend on what was to be
// done with the project.
TEST(CliValidate, RefusedFilesPrintTheLoadErrorLine) {
  const Refusal refusals[] = {
      {"too_large.json", "size: Canvas too large: 4096\u00D716. Maximum size is 2048\u00D72048.\n"},
      {"empty.json", "format: File is empty. Please select a valid project file.\n"},
      {"truncated.json",
       "format: Invalid JSON format: Missing a comma or ']' after an array element.\n"},
      {"not_utf8.json", "format: Invalid JSON format: Invalid encoding in string.\n"},
      {"short_frame.json",
       "corrupt: Frame \"Frame 1\" pixels length (1) does not match canvas size (16\u00D716 = "
       "256). "
       "File may be corrupt.\n"},
  };
  QTemporaryDir folder;
  const QString out = folder.filePath("out");
  // The first entry is the command and the rest are its options. The project file is missing here
  // because the loop puts it between the two.
  const QStringList commands[] = {{"validate"},
                                  {"info"},
                                  {"export-png", "-o", out},
                                  {"export-gif", "-o", out},
                                  {"export-webp", "-o", out},
                                  {"export-apng", "-o", out},
                                  {"export-sheet", "-o", out, "--data", out + ".json"}};
  for (const Refusal& refusal : refusals) {
    for (const QStringList& command : commands) {
      // Builds the argument list around the file: {"export-gif", "-o", out} becomes export-gif,
      // the fixture's path, -o, out. For validate and info, mid(1) is empty and nothing follows
      // the path.
      const CliRun run = cli(QStringList{command.front(), fixture(refusal.file)} + command.mid(1));
      EXPECT_EQ(run.exitCode, 1) << refusal.file;
      EXPECT_EQ(run.out, "") << refusal.file;
      EXPECT_EQ(run.err.toStdString(), refusal.line)
          << command.front().toStdString() << " " << refusal.file;
    }
  }
  // Checked once after all the runs: a refused project must leave neither a picture nor the
  // sheet's data file behind.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// These failures carry the prefix "error: Unexpected error: " where the refusals above start with
// "size:", "format:" or "corrupt:". The exit code is 1 for both kinds, so only the text tells them
// apart.
TEST(CliValidate, OtherFailuresAreUnexpectedErrors) {
  const Refusal failures[] = {
      {"version_string.json",
       "error: Unexpected error: Wrong type for \"meta.version\": expected integer or null, got "
       "string.\n"},
      {"bad_palette_code.json",
       "error: Unexpected error: Invalid color code \"zz\": expected a hexadecimal number.\n"},
  };
  QTemporaryDir folder;
  for (const Refusal& failure : failures) {
    for (const char* command :
         {"validate", "export-gif", "export-webp", "export-apng", "export-sheet"}) {
      QStringList arguments{command, fixture(failure.file)};
      // Only the export commands get an output path; validate takes a single file and nothing
      // else.
      if (arguments.front() != "validate") arguments << "-o" << folder.filePath("out");
      const CliRun run = cli(arguments);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.toStdString(), failure.line) << command;
    }
  }
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  const CliRun missing = cli({"validate", fixture("no_such_file.json")});
  EXPECT_EQ(missing.exitCode, 1);
  // Only the prefix is compared, which leaves the wording after it free for a file that cannot be
  // opened.
  EXPECT_TRUE(missing.err.startsWith("error: Unexpected error: ")) << missing.err.toStdString();
}

// Three million open brackets would take a reader that recurses once per level far down the stack.
// Expecting the depth message, and not one about an unfinished array, shows that reading ended at
// level 257 and not at the end of the input.
TEST(CliValidate, HostileFileIsRefusedWithoutCrashing) {
  QTemporaryDir folder;
  const QString path = folder.filePath("deep.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(3'000'000, '['));
  // Closing flushes the buffered bytes, so the command finds the whole file when it opens it.
  file.close();
  const CliRun run = cli({"validate", path});
  EXPECT_EQ(run.exitCode, 1);
  const QByteArray tooDeep =
      "format: Invalid JSON format: Arrays and objects nested deeper than 256 levels.\n";
  EXPECT_EQ(run.err, tooDeep);
  // As `yes '[' | mosalint-cli validate /dev/stdin`: refused at the limit, not at the end.
  const CliRun piped = cli({"validate", "/dev/stdin"}, QByteArray("[\n").repeated(4'000'000));
  EXPECT_EQ(piped.exitCode, 1);
  EXPECT_EQ(piped.err, tooDeep);
}

// Writes the bytes to a file in the folder and returns its path. The QFile is closed by its
// destructor on return, so the caller can hand the path straight to a command. EXPECT is used
// because the ASSERT macros return without a value and do not compile in a function that returns
// one.
QString writeTemporary(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
  const QString path = folder.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

// A frame name is quoted in the refusal, so a file could otherwise break the line or send control
// codes to the terminal. Each name is written as JSON escapes, decoded by the reader, and must
// come back as escapes for control characters and for the line and paragraph separators.
TEST(CliValidate, FileSuppliedTextIsPrintedOnOneLine) {
  QTemporaryDir folder;
  struct Case {
    const char* name;     // as the file writes it
    const char* printed;  // as the refusal shows it
  };
  const Case cases[] = {
      // A line break, a tab, a terminal colour escape, a NUL and a C1 control.
      {R"(a\nb\t\u001b[31mred\u0000cut\u009b2J)", R"(a\nb\t\u001b[31mred\u0000cut\u009b2J)"},
      {R"(del\u007f)", R"(del\u007f)"},
      {R"(\u0080first C1)", R"(\u0080first C1)"},
      {R"(last C1\u009f)", R"(last C1\u009f)"},
      {R"(line\u2028separator)", R"(line\u2028separator)"},
      {R"(paragraph\u2029separator)", R"(paragraph\u2029separator)"},
      // Their neighbours are printed as they are.
      {R"(\u00a0\u2027\u202a\u007e)", "\u00a0\u2027\u202a~"},
  };
  for (const Case& c : cases) {
    // The canvas is 2×1 and needs two pixels, but the frame has one. That mismatch is what makes
    // the command print the frame's name.
    const QString path =
        writeTemporary(folder, "names.json",
                       QByteArray(R"({"width": 2, "height": 1, "frames": [{"name": ")") + c.name +
                           R"(", "pixels": [1]}]})");
    const CliRun run = cli({"validate", path});
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.err.toStdString(),
              std::string("corrupt: Frame \"") + c.printed +
                  "\" pixels length (1) does not match canvas size (2\u00D71 = 2). File may be "
                  "corrupt.\n");
  }
}

// Piped input must be judged as a file on disk is: a leading UTF-8 byte order mark is accepted,
// while bytes after the end of the document are refused.
TEST(CliValidate, StandardInputGivesTheFilesAnswer) {
  const QByteArray valid = contents(fixture("sprite.mosalint.json"));
  const CliRun ok = cli({"validate", "/dev/stdin"}, "\xEF\xBB\xBF" + valid);
  EXPECT_EQ(ok.out, "ok\n") << ok.err.toStdString();
  // The length 8 counts the NUL and the seven letters. Without it the QByteArray would end at the
  // NUL and be empty, and nothing would trail the document.
  const CliRun trailing = cli({"validate", "/dev/stdin"}, valid + QByteArray("\0garbage", 8));
  EXPECT_EQ(trailing.exitCode, 1);
  EXPECT_EQ(
      trailing.err,
      "format: Invalid JSON format: The document root must not be followed by other values.\n");
  const CliRun text = cli({"validate", "/dev/stdin"}, "   x");
  EXPECT_EQ(text.err, "format: Invalid JSON format: Invalid value.\n");
}

TEST(CliInfo, PrintsTheProjectAsOneJsonObject) {
  const CliRun run = cli({"info", fixture("sprite.mosalint.json"), "--cells"});
  // ASSERT stops the test here, since the later checks would only add noise about an empty object.
  // The same holds for the array sizes checked before elements are indexed.
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QJsonParseError error;
  const QJsonObject info = QJsonDocument::fromJson(run.out, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
  // Counting the keys makes the test fail when a key is added or dropped, even one whose value is
  // not checked below.
  EXPECT_EQ(info.keys().size(), 10);
  EXPECT_EQ(info["name"].toString(), "pixel_art");
  EXPECT_EQ(info["width"].toInt(), 2);
  EXPECT_EQ(info["height"].toInt(), 2);
  EXPECT_EQ(info["frameRate"].toInt(), 12);
  const QJsonArray frames = info["frames"].toArray();
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0].toObject()["name"].toString(), QString::fromUtf8("H\u00e9ros \u2713"));
  const QJsonArray cells = frames[0].toObject()["cells"].toArray();
  ASSERT_EQ(cells.size(), 4);
  // Cells are 32-bit colour codes with alpha in the top byte: 4278190080 is 0xFF000000 and
  // 2164195328 is 0x80FF0000. They exceed the largest int, 2147483647, so toInt() would not return
  // them; a double holds them exactly.
  EXPECT_EQ(cells[0].toDouble(), 4278190080.0);
  EXPECT_EQ(cells[2].toDouble(), 2164195328.0);
  EXPECT_EQ(cells[3].toDouble(), 4294967295.0);
  // The extra parentheses keep the comma inside the braces from being taken as a separator between
  // macro arguments.
  EXPECT_EQ(info["palette"].toArray(), (QJsonArray{"ff000000", "ffffffff"}));
  EXPECT_EQ(info["recentColors"].toArray(), QJsonArray{"ffff0000"});
  EXPECT_EQ(info["checkerColor1"].toString(), "ffe0e0e0");
  EXPECT_EQ(info["checkerColor2"].toString(), "ffffffff");
}

TEST(CliInfo, DefaultsAndCodesAsStored) {
  const CliRun run = cli({"info", fixture("version1_layers.json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The raw text is compared because a parsed QJsonObject would lose the order of the keys and the
  // difference between 1 and 1.0. The empty palette and the null checker colours show that values
  // the project lacks are listed as such, not filled in.
  EXPECT_EQ(run.out.toStdString(),
            "{\"name\":\"Untitled\",\"width\":2,\"height\":1,\"frameRate\":8,\"frames\":[{\"name\":"
            "\"old\"}],\"layers\":[{\"name\":\"Layer 1\",\"visible\":true,\"opacity\":1.0,"
            "\"locked\":false}],\"palette\":[],\"recentColors\":[],\"checkerColor1\":null,"
            "\"checkerColor2\":"
            "null}\n");
  const CliRun cells = cli({"info", fixture("version1_layers.json"), "--cells"});
  // The second cell, 4, has an alpha of zero and is still listed unchanged, not reduced to 0.
  EXPECT_NE(cells.out.indexOf("\"cells\":[4278190080,4]"), -1) << cells.out.toStdString();
}

TEST(CliInfo, ListsFrameDurationsAndTags) {
  const CliRun run = cli({"info", fixture("timed_tags.json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject info = QJsonDocument::fromJson(run.out).object();
  const QJsonArray frames = info["frames"].toArray();
  ASSERT_EQ(frames.size(), 3);
  EXPECT_EQ(frames[0].toObject()["duration"].toInt(), 40);
  // A frame that follows the frame rate has no duration of its own to list.
  EXPECT_FALSE(frames[1].toObject().contains("duration"));
  EXPECT_EQ(frames[2].toObject()["duration"].toInt(), 65535);
  // Tag ranges count frames from 0 and include both ends: "Walk" covers the first two of the three
  // frames, and "Rest", from 2 to 2, covers just the last. The --frame option of export-png counts
  // from 1 instead.
  EXPECT_EQ(info["tags"].toArray(), (QJsonArray{QJsonObject{{"name", "Walk"},
                                                            {"from", 0},
                                                            {"to", 1},
                                                            {"direction", "pingpong"},
                                                            {"color", "#12AB9F"}},
                                                QJsonObject{{"name", "Rest"},
                                                            {"from", 2},
                                                            {"to", 2},
                                                            {"direction", "reverse"},
                                                            {"color", "#000000"}}}));
}

TEST(CliExportPng, WritesTheChosenFrame) {
  QTemporaryDir folder;
  const QString first = folder.filePath("first.png");
  const QString second = folder.filePath("second.png");
  // Without --frame the first frame is written; the next run asks for frame 2 by its one-based
  // number.
  ASSERT_EQ(cli({"export-png", fixture("sprite.mosalint.json"), "-o", first}).exitCode, 0);
  const CliRun run =
      cli({"export-png", fixture("sprite.mosalint.json"), "-o", second, "--frame", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "");

  const QImage one = QImage(first).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(one.size(), QSize(2, 2));
  EXPECT_EQ(one.pixel(0, 0), 0xFF000000u);
  // The whole value has to be 0, so a fully transparent cell keeps no colour in the picture
  // either.
  EXPECT_EQ(one.pixel(1, 0), 0u);
  EXPECT_EQ(qAlpha(one.pixel(0, 1)), 0x80);
  EXPECT_EQ(one.pixel(1, 1), 0xFFFFFFFFu);
  const QImage two = QImage(second).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(two.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(two.pixel(1, 0), 0xFF00FF00u);
  EXPECT_EQ(two.pixel(0, 1), 0xFF0000FFu);
  EXPECT_EQ(two.pixel(1, 1), 0u);  // 0x00FFFFFF: alpha 0 is fully transparent
}

// The old content is plain text, so any write to the path, even a partial one, would show in the
// final comparison. The first two runs aim at that file; the third aims at a folder that does not
// exist.
TEST(CliExportPng, FailuresKeepTheOldFile) {
  QTemporaryDir folder;
  const QString out = folder.filePath("keep.png");
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("previous");
  file.close();
  // Frame 3 is a valid number that this two-frame project does not have, which can be known only
  // after loading, hence exit code 1. A frame number of 0 is a usage mistake and gives 2.
  const CliRun missingFrame =
      cli({"export-png", fixture("sprite.mosalint.json"), "-o", out, "--frame", "3"});
  EXPECT_EQ(missingFrame.exitCode, 1);
  EXPECT_EQ(missingFrame.err, "error: No frame 3: the project has 2 frames.\n");
  const CliRun refused = cli({"export-png", fixture("too_large.json"), "-o", out});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.startsWith("size: "));
  const CliRun unwritable =
      cli({"export-png", fixture("sprite.mosalint.json"), "-o", folder.filePath("none/x.png")});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_TRUE(unwritable.err.startsWith("error: Cannot write \"")) << unwritable.err.toStdString();
  EXPECT_EQ(contents(out), "previous");
}

TEST(CliExportPng, DashWritesToStandardOutput) {
  const CliRun run = cli({"export-png", fixture("sprite.mosalint.json"), "-o", "-"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Standard output must carry the picture alone: a message printed ahead of it would spoil the
  // PNG signature and the decoding would fail.
  const QImage image = QImage::fromData(run.out, "png");
  EXPECT_EQ(image.size(), QSize(2, 2));
  EXPECT_EQ(run.err, "");
}

TEST(CliExportPng, FifoGetsThePictureAndStaysAFifo) {
  QTemporaryDir folder;
  const QString fifo = folder.filePath("out.png");
  // The receiver has to exist before the command runs, because opening a FIFO for writing normally
  // waits until someone has it open for reading.
  testing::FifoReceiver receiver(fifo);
  const CliRun run = cli({"export-png", fixture("sprite.mosalint.json"), "-o", fifo});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(QImage::fromData(receiver.received(), "png").size(), QSize(2, 2));
  // An export that wrote a new file and renamed it over the target would leave a regular file here
  // and the reader without its data.
  EXPECT_TRUE(receiver.isStillAFifo());
}

TEST(CliExportPng, FullDeviceGivesTheSystemsReason) {
  QTemporaryDir folder;
  // The word struct is needed because stat also names the function called below.
  struct stat full {};
  const QString device = folder.filePath("full");
  // Makes a second node for the device behind /dev/full, where every write fails for lack of
  // space, inside the temporary folder. The real node is thus never the command's target. Creating
  // device nodes usually needs privileges, so the test is skipped where that is not allowed.
  if (::stat("/dev/full", &full) != 0 ||
      ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, full.st_rdev) != 0) {
    GTEST_SKIP() << "cannot make a device node here";
  }
  const CliRun run = cli({"export-png", fixture("sprite.mosalint.json"), "-o", device});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.toStdString(),
            "error: Cannot write \"" + device.toStdString() + "\": No space left on device\n");
}

// Compares the saved project byte for byte, so key order, indentation, the default palette and the
// missing final line break are all fixed. The name is "pixel_art", not one taken from two.png.
TEST(CliImport, WritesTheProjectAnImportSaves) {
  QTemporaryDir folder;
  const QString picture = folder.filePath("two.png");
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0xFFFF0000u);
  image.setPixel(1, 0, 0x800000FFu);
  ASSERT_TRUE(image.save(picture));
  const QString out = folder.filePath("imported.mosalint.json");
  const CliRun run = cli({"import", picture, "-o", out, "--size", "4x2", "--filter", "nearest"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

  // Nearest scaling from 2×1 to 4×2 turns each pixel into a 2×2 block, so both rows read A A B B:
  // for i = 0 to 7, i % 4 < 2 picks the left pixel. The half-transparent blue must come through
  // with its alpha intact.
  const std::string expectedPixels = [] {
    std::string text;
    for (int i = 0; i < 8; ++i) {
      text += (i % 4 < 2 ? "4294901760" : "2147483903");  // 0xFFFF0000, 0x800000FF
      // The eight spaces match the indentation that the raw string below supplies before the first
      // number; the last number gets no comma.
      text += i < 7 ? ",\n        " : "";
    }
    return text;
  }();
  const std::string expected = R"({
  "meta": {
    "version": 2,
    "toolCreator": "Quillverd"
  },
  "name": "pixel_art",
  "width": 4,
  "height": 2,
  "frames": [
    {
      "name": "Frame 1",
      "visible": true,
      "opacity": 1.0,
      "pixels": [
        )" + expectedPixels + R"(
      ]
    }
  ],
  "palette": [
    "ff000000",
    "ffffffff",
    "ffff0000",
    "ff00ff00",
    "ff0000ff",
    "ffffff00",
    "ffff00ff",
    "ff00ffff",
    "ffffa500",
    "ff800080"
  ],
  "recentColors": [],
  "frameRate": 8,
  "checkerColor1": "ffe0e0e0",
  "checkerColor2": "ffffffff"
})";
  EXPECT_EQ(contents(out).toStdString(), expected);
}

// The longer side is brought down to 2048 and the other follows in proportion, rounded: 10 × 2048
// / 3000 = 6.83 gives 7, and 2 × 2048 / 4096 gives 1. Pictures within the limit are not enlarged.
TEST(CliImport, DefaultSizeIsThePicturesLimitedTo2048WithItsShapeKept) {
  struct Case {
    int width, height;
    int cellsWide, cellsHigh;
  };
  const Case cases[] = {
      {3000, 10, 2048, 7},  // 6.83 rounds up
      {10, 3000, 7, 2048},  {4096, 2, 2048, 1}, {2500, 2500, 2048, 2048},
      {2048, 30, 2048, 30},  // within the limit: as it is
      {5, 3, 5, 3},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const QString picture = folder.filePath("picture.bmp");
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(0xFF336699u);
    ASSERT_TRUE(image.save(picture));
    const QString out = folder.filePath("picture.json");
    const CliRun run = cli({"import", picture, "-o", out, "--filter", "linear"});
    // The same file names are used again in each round, so the test must stop here on failure;
    // otherwise the project saved by the round before could be read.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Project project = projectFromFile(QFile::encodeName(out).toStdString());
    EXPECT_EQ(project.width(), c.cellsWide);
    EXPECT_EQ(project.height(), c.cellsHigh);
    // Scaling a single flat colour must return exactly that colour in every cell. A filter that
    // mixed in something from beyond the border would show at the edges.
    EXPECT_EQ(project.frames()[0].pixels(),
              std::vector<std::uint32_t>(std::size_t(c.cellsWide) * c.cellsHigh, 0xFF336699u));
  }
}

TEST(CliImport, PicturesOfOtherFormatsAreRefused) {
  QTemporaryDir folder;
  const QString text = writeTemporary(folder, "text.png", "not a picture");
  const QString tiff = folder.filePath("picture.png");
  // The explicit "tiff" overrides the .png suffix, giving a real picture under a misleading name.
  // The refusal therefore has to come from the content and not from the file name.
  ASSERT_TRUE(QImage(4, 4, QImage::Format_ARGB32).save(tiff, "tiff"));
  for (const QString& picture : {text, tiff}) {
    const CliRun run = cli({"import", picture, "-o", folder.filePath("x.json")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "error: Error decoding image: Unsupported picture format. PNG, JPEG, GIF, BMP and "
              "WebP pictures can be imported.\n");
    EXPECT_FALSE(QFile::exists(folder.filePath("x.json")));
  }
}

// The files named in these lists are not created here. Exit code 2 together with the usage text
// shows that the arguments are judged first; a file that cannot be opened would give 1.
TEST(CliUsage, MistakesExitWithTwoAndTheUsage) {
  // The frame number must be plain ASCII digits from 1 upwards, so signs, spaces and other
  // scripts' digits are refused. In the sizes, "0x4" means width 0 by height 4, and 2049 is one
  // above the limit of 2048.
  const QStringList mistakes[] = {
      {},
      {"frobnicate", "x"},
      {"validate"},
      {"validate", "a.json", "b.json"},
      {"info", "a.json", "--frame", "2"},
      {"export-png", "a.json"},
      {"export-png", "a.json", "-o", "x.png", "--frame", "0"},
      {"export-png", "a.json", "-o", "x.png", "--frame", "two"},
      {"export-png", "a.json", "-o", "x.png", "--frame", "+1"},
      {"export-png", "a.json", "-o", "x.png", "--frame", " 1"},
      {"export-png", "a.json", "-o", "x.png", "--frame", "1 "},
      {"export-png", "a.json", "-o", "x.png", "--frame", "\u0661"},  // an Arabic-Indic 1
      {"export-png", "a.json", "-o", "x.png", "--frame", ""},
      {"import", "p.png", "-o", "x.json", "--size", "0x4"},
      {"import", "p.png", "-o", "x.json", "--size", "2049x4"},
      {"import", "p.png", "-o", "x.json", "--size", "16"},
      {"import", "p.png", "-o", "x.json", "--filter", "cubic"},
      {"palette"},
      {"palette", "a.gpl", "b.gpl"},
      {"palette", "a.gpl", "--from", "p.json"},
      {"palette", "--from"},
      {"palette", "a.gpl", "-o", "x"},
  };
  for (const QStringList& arguments : mistakes) {
    const CliRun run = cli(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains("usage: mosalint-cli validate FILE"))
        << arguments.join(' ').toStdString();
    EXPECT_EQ(run.out, "");
  }
  // Usage that was asked for is a normal result: it goes to standard output with exit code 0.
  const CliRun help = cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("usage: "));
}

TEST(CliPalette, PrintsAPaletteFilesColoursOneCodeALine) {
  const QString folder = QStringLiteral(MOSALINT_FIXTURES "/palette/");
  const CliRun gimp = cli({"palette", folder + "Default.gpl"});
  EXPECT_EQ(gimp.exitCode, 0);
  EXPECT_EQ(gimp.err, "");
  // Each colour ends with a line break, so counting breaks counts colours.
  EXPECT_EQ(gimp.out.count('\n'), 23);
  EXPECT_TRUE(gimp.out.startsWith("#FF0000\n#FF00FF\n#0000FF\n")) << gimp.out.toStdString();
  // A colour that is not opaque has its alpha digits first.
  const CliRun paintNet = cli({"palette", folder + "harbour16.txt"});
  EXPECT_EQ(paintNet.exitCode, 0);
  EXPECT_TRUE(paintNet.out.endsWith("#F7F3E3\n#808A8A86\n")) << paintNet.out.toStdString();
  // The distinct colours of a picture in reading order.
  const CliRun picture = cli({"palette", folder + "harbour16.gif"});
  EXPECT_EQ(picture.exitCode, 0);
  EXPECT_EQ(picture.out.count('\n'), 16);
  EXPECT_TRUE(picture.out.startsWith("#14101E\n#3B2D4F\n")) << picture.out.toStdString();
}

// The codes drop the alpha digits when a colour is opaque: this project's stored "ff000000" is
// printed as #000000. The second project has an empty palette, as info shows, and gets the ten
// colours that an imported project is also given.
TEST(CliPalette, FromAProjectPrintsThePaletteItOpensWith) {
  const CliRun run = cli({"palette", "--from", fixture("sprite.mosalint.json")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "#000000\n#FFFFFF\n");
  // A project without a palette opens with the palette at start.
  const CliRun blank = cli({"palette", "--from", fixture("version1_layers.json")});
  EXPECT_EQ(blank.exitCode, 0);
  EXPECT_EQ(blank.out.count('\n'), 10);
  EXPECT_TRUE(blank.out.startsWith("#000000\n#FFFFFF\n#FF0000\n"));
}

TEST(CliPalette, RefusalsAreOneLineAndExitWithOne) {
  const QString folder = QStringLiteral(MOSALINT_FIXTURES "/palette/");
  QTemporaryDir scratch;
  const QString bad = scratch.filePath("bad.hex");
  testing::writeFile(bad, "ff0000\nnot a colour\n");
  // Each line is compared as a prefix. Entries ending in a line break give the complete message;
  // the shorter ones leave the rest of the message open.
  const struct {
    QStringList arguments;
    QByteArray line;
  } refusals[] = {
      {{"palette", bad},
       "error: Line 2 is not a colour: \"not a colour\". Each line holds one colour as RRGGBB, six "
       "hexadecimal digits.\n"},
      {{"palette", folder + "Visibone.gpl"},
       "error: The file has more than 256 colours (line 267 holds colour 257); at most 256 can be "
       "loaded.\n"},
      {{"palette", scratch.filePath("missing.gpl")}, "error: Cannot open"},
      {{"palette", "--from", fixture("truncated.json")},
       "format: Invalid JSON format: Missing a comma or ']' after an array element.\n"},
      {{"palette", fixture("sprite.mosalint.json")}, "error: This is not a palette file"},
  };
  for (const auto& refusal : refusals) {
    const CliRun run = cli(refusal.arguments);
    EXPECT_EQ(run.exitCode, 1) << refusal.arguments.join(' ').toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.startsWith(refusal.line)) << run.err.toStdString();
    // One line break in total means that even a message checked only by its start stays on one
    // line, and that nothing follows a message given in full.
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  }
}

// Inputs the fuzz targets found faults with, kept in tests/fixtures/fuzz/.
TEST(FuzzFindings, EndInTheirRefusal) {
  const QString folder = QStringLiteral(MOSALINT_FIXTURES "/fuzz/");
  // 0e200 was read as a huge number through undefined behaviour in the JSON library.
  const CliRun reader = cli({"validate", folder + "reader_zero_with_large_exponent.json"});
  EXPECT_EQ(reader.exitCode, 1);
  // The complaint is about the array's syntax, not about the size of the number, so 0e200 itself
  // has been read without an error.
  EXPECT_EQ(reader.err,
            "format: Invalid JSON format: Missing a comma or ']' after an array element.\n");
  // A PNG declaring 4294967295 x 4294967163 pixels overflowed the size check.
  QTemporaryDir out;
  const CliRun picture =
      cli({"import", folder + "picture_size_overflows.png", "-o", out.filePath("x.json")});
  // Both sides fit in 32 bits, but their product is about 1.8 × 10^19, beyond the signed 64-bit
  // maximum of about 9.2 × 10^18. The size has to be refused with both numbers printed in full.
  EXPECT_EQ(picture.exitCode, 1);
  EXPECT_EQ(picture.err.toStdString(),
            "error: Error decoding image: Picture too large: 4294967295\u00D74294967163 pixels. At "
            "most 64 megapixels can be imported.\n");
}

// Loading and writing again must give back the same bytes, so the fixture has to be kept in the
// writer's own layout. A deliberate change to that layout means updating the fixture too.
TEST(ProjectFixture, WriterReproducesTheFixtureByteForByte) {
  const QString path = fixture("sprite.mosalint.json");
  const Project project = projectFromFile(QFile::encodeName(path).toStdString());
  EXPECT_EQ(projectToJson(project), contents(path).toStdString());
}

}  // namespace
}  // namespace mosalint
