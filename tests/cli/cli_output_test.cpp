// Where the command line's outputs go: never over the input, never both into one file, through
// a descriptor a path names, and both files of a sprite sheet or neither. POSIX only: the cases
// are links, inodes, descriptor paths and device nodes.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_run.h"

namespace mosalint {
namespace {

// Opens for writing only, which empties a file that is already there but keeps its inode, so links
// made to it still lead to the new bytes. It returns void because ASSERT_TRUE needs that. A failed
// open leaves this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Runs mosalint-cli with its standard output appended to the file at path.
CliRun cliAppendingTo(const QString& path, const QStringList& arguments) {
  QProcess process;
  // Append hands the child a descriptor that adds to the end. Truncate would empty the file before
  // the program starts, and the test that uses its own input here would lose that input.
  process.setStandardOutputFile(path, QIODevice::Append);
  process.start(QStringLiteral(MOSALINT_CLI_PATH), arguments);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
  // out stays empty because the output went to the file. Callers read the file itself.
  return {process.exitCode(), {}, process.readAllStandardError()};
}

// A device that is always full, made in folder; empty when this process may not make one.
QString fullDevice(const QTemporaryDir& folder) {
  // The new node takes its device number from /dev/full, so each write to it fails with "No space
  // left on device" although its path lies in the test's own folder. Making a device node usually
  // needs privileges, and callers must skip when the result is empty.
  struct stat full {};
  const QString device = folder.filePath("full");
  if (::stat("/dev/full", &full) != 0 ||
      ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, full.st_rdev) != 0) {
    return {};
  }
  return device;
}

TEST(CliOutput, AnOutputThatIsTheInputOrTheOtherOutputIsAUsageError) {
  QTemporaryDir folder;
  // The child process starts in the current directory of the test, so the relative paths below
  // name files in this folder both here and in mosalint-cli.
  QDir::setCurrent(folder.path());
  const QByteArray project = contents(fixture("sprite.mosalint.json"));
  writeFile("p.json", project);
  ASSERT_TRUE(QFile::link("p.json", "link.json"));
  // A hard link is a second name for the same inode. Resolving paths leaves p.json and hard.json
  // different, so only comparing the files' identity finds the match.
  ASSERT_EQ(::link("p.json", "hard.json"), 0);
  writeFile("s.png", "old sheet");
  // The link's target does not exist yet, so neither name has an inode to compare. The case with
  // dangling.png is caught only by following the link to the path it would create.
  ASSERT_TRUE(QFile::link("new.png", "dangling.png"));
  ASSERT_TRUE(QDir().mkdir("sub"));
  // A real picture, so the import below has nothing wrong with it except where its output goes.
  QImage(2, 2, QImage::Format_ARGB32).save("picture.png");
  const QByteArray picture = contents("picture.png");
  struct Case {
    QStringList arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"export-png", "p.json", "-o", "p.json"},
       "-o \"p.json\" and the input \"p.json\" are the same file"},
      {{"export-png", "p.json", "-o", "link.json"},
       "-o \"link.json\" and the input \"p.json\" are the same file"},
      {{"export-gif", "p.json", "-o", "hard.json"},
       "-o \"hard.json\" and the input \"p.json\" are the same file"},
      {{"export-webp", "link.json", "-o", "./p.json"},
       "-o \"./p.json\" and the input \"link.json\" are the same file"},
      {{"export-apng", "p.json", "-o", "link.json"},
       "-o \"link.json\" and the input \"p.json\" are the same file"},
      {{"export-sheet", "p.json", "-o", "s.png", "--data", "p.json"},
       "--data \"p.json\" and the input \"p.json\" are the same file"},
      {{"export-sheet", "p.json", "-o", "s.png", "--data", "s.png"},
       "-o \"s.png\" and --data \"s.png\" are the same file"},
      {{"export-sheet", "p.json", "-o", "new.png", "--data", "sub/../new.png"},
       "-o \"new.png\" and --data \"sub/../new.png\" are the same file"},
      {{"export-sheet", "p.json", "-o", "new.png", "--data", "dangling.png"},
       "-o \"new.png\" and --data \"dangling.png\" are the same file"},
      {{"export-sheet", "p.json", "-o", "-", "--data", "/dev/stdout"},
       "-o - and --data \"/dev/stdout\" are the same file"},
      {{"import", "picture.png", "-o", "picture.png"},
       "-o \"picture.png\" and the input \"picture.png\" are the same file"},
  };
  for (const Case& c : cases) {
    const CliRun run = cli(c.arguments);
    const std::string trace = c.arguments.join(' ').toStdString();
    EXPECT_EQ(run.exitCode, 2) << trace;
    // The message must be the complete first line, as the newline is part of the match. The usage
    // text follows it.
    EXPECT_TRUE(run.err.startsWith(QByteArray("mosalint-cli: ") + c.message + "\n"))
        << trace << "\n"
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("usage: mosalint-cli validate FILE")) << trace;
    EXPECT_EQ(run.out, "") << trace;
  }
  // Refusal has to come before any output is opened: the input, the old sheet and the picture keep
  // their bytes, and new.png was created neither by its own name nor through the dangling link.
  EXPECT_EQ(contents("p.json"), project);
  EXPECT_EQ(contents("s.png"), "old sheet");
  EXPECT_EQ(contents("picture.png"), picture);
  EXPECT_FALSE(QFile::exists("new.png"));

  // Standard output appended to the input.
  const CliRun appended = cliAppendingTo("p.json", {"export-png", "p.json", "-o", "-"});
  EXPECT_EQ(appended.exitCode, 2);
  EXPECT_TRUE(
      appended.err.startsWith("mosalint-cli: -o - and the input \"p.json\" are the same file\n"))
      << appended.err.toStdString();
  // Since the descriptor appends, even one byte of PNG written before the check would show at the
  // end of p.json.
  EXPECT_EQ(contents("p.json"), project);

  // Files that are only alike are not one file.
  writeFile("copy.json", project);
  EXPECT_EQ(cli({"export-png", "p.json", "-o", "copy.json"}).exitCode, 0);
  EXPECT_EQ(cli({"export-sheet", "p.json", "-o", "s.png", "--data", "s.json"}).exitCode, 0);
  // Leaves the folder before QTemporaryDir removes it, so that later tests do not run in a deleted
  // directory.
  QDir::setCurrent(QDir::tempPath());
}

TEST(CliOutput, APathNamingADescriptorIsWrittenThroughIt) {
  const QString project = fixture("sprite.mosalint.json");
  // The test reads standard output and standard error through pipes.
  for (const char* target : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    const CliRun png = cli({"export-png", project, "-o", target});
    EXPECT_EQ(png.exitCode, 0) << target << ": " << png.err.toStdString();
    EXPECT_EQ(QImage::fromData(png.out, "png").size(), QSize(2, 2)) << target;
  }
  const CliRun gif = cli({"export-gif", project, "-o", "/dev/stdout"});
  EXPECT_EQ(gif.exitCode, 0) << gif.err.toStdString();
  EXPECT_TRUE(gif.out.startsWith("GIF89a"));
  const CliRun sheet = cli({"export-sheet", project, "-o", "/dev/stdout", "--data", "/dev/stderr"});
  EXPECT_EQ(sheet.exitCode, 0);
  EXPECT_EQ(QImage::fromData(sheet.out, "png").size(), QSize(4, 2));
  // Standard error carries the JSON here. Any other text mixed into it would stop it from parsing,
  // and the size would come back empty instead of 4 x 2.
  EXPECT_EQ(QJsonDocument::fromJson(sheet.err)["meta"]["size"].toObject(),
            (QJsonObject{{"w", 4}, {"h", 2}}))
      << sheet.err.toStdString();

  // A descriptor opened for appending appends.
  QTemporaryDir folder;
  const QString log = folder.filePath("log");
  writeFile(log, "first line\n");
  // On Linux, opening /dev/stdout afresh gives a new file position at 0 without the append flag,
  // which would overwrite "first line". Writing through the inherited descriptor keeps it.
  const CliRun appended = cliAppendingTo(log, {"export-png", project, "-o", "/dev/stdout"});
  EXPECT_EQ(appended.exitCode, 0) << appended.err.toStdString();
  const QByteArray written = contents(log);
  EXPECT_TRUE(written.startsWith("first line\n\x89PNG")) << written.left(20).toStdString();
  // "first line" and its newline are 11 bytes, so the PNG begins at offset 11.
  EXPECT_EQ(QImage::fromData(written.mid(11), "png").size(), QSize(2, 2));
}

TEST(CliOutput, ASheetAndItsDataAreReplacedTogetherOrNotAtAll) {
  QTemporaryDir folder;
  const QString full = fullDevice(folder);
  if (full.isEmpty()) GTEST_SKIP() << "cannot make a device node here";
  const QString sheet = folder.filePath("s.png");
  const QString data = folder.filePath("s.json");
  // The full device stands once for the data and once for the picture, so the failure strikes
  // either output while the other one could have been written.
  const QStringList cases[] = {{"-o", sheet, "--data", full}, {"-o", full, "--data", data}};
  for (const QStringList& outputs : cases) {
    // Both files are written anew for each case, so the second does not depend on what the first
    // left.
    writeFile(sheet, "old sheet");
    writeFile(data, "old data");
    const CliRun run = cli(QStringList{"export-sheet", fixture("sprite.mosalint.json")} + outputs);
    EXPECT_EQ(run.exitCode, 1) << outputs.join(' ').toStdString();
    EXPECT_EQ(run.err.toStdString(),
              "error: Cannot write \"" + full.toStdString() + "\": No space left on device\n");
    EXPECT_EQ(contents(sheet), "old sheet");
    EXPECT_EQ(contents(data), "old data");
  }
  // No temporary file may stay behind. The device node is not in the list, because QDir::Files
  // leaves out device files unless QDir::System is given.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"s.json", "s.png"}));
}

TEST(CliOutput, TheSheetsDataNamesThePictureAsItSitsBesideIt) {
  QTemporaryDir folder;
  const QString data = folder.filePath("d.json");
  const std::pair<QString, QString> cases[] = {
      {"-", ""},  // standard output has no name
      {"/dev/stdout", ""},
      {"/dev/fd/1", ""},
      {folder.filePath("sheet.png"), "sheet.png"},
  };
  for (const auto& [output, image] : cases) {
    const CliRun run =
        cli({"export-sheet", fixture("sprite.mosalint.json"), "-o", output, "--data", data});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The default "none" separates a missing image name from an empty one: an output without a
    // name must still have the key, holding "".
    EXPECT_EQ(
        QJsonDocument::fromJson(contents(data))["meta"]["image"].toString(QStringLiteral("none")),
        image)
        << output.toStdString();
    // Only the sheet.png case leaves a file to read. For "-" and the /dev/ paths the picture is in
    // the captured output.
    const QByteArray picture =
        output.startsWith('/') && !output.startsWith("/dev/") ? contents(output) : run.out;
    EXPECT_EQ(QImage::fromData(picture, "png").size(), QSize(4, 2)) << output.toStdString();
  }
}

}  // namespace
}  // namespace mosalint

#endif  // _WIN32
