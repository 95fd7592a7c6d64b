/*
 * Checks that an ordinary file ends up either fully written or just as it was, without leftovers
 * beside it. Contents reach the writer as bytes or through a callback that passes on chunks and
 * may throw; success is an empty optional, failure a message with the path and the reason.
 * Ordinary files are replaced and keep their mode and owner, while pipes, devices and open
 * descriptors are written into as they are. Checks that need device nodes or a mount are left out
 * where the process may not make them.
 */
#include "interchange/atomic_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/project/project.h"
#include "core/project/project_io.h"
#include "support/fifo_receiver.h"
#include "support/file_helpers.h"

// Failure output shows the text, not its UTF-16 units.
void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace mosalint {
namespace {

using testing::contents;
using testing::writeFile;

TEST(AtomicFileWriter, WritesAndReplaces) {
  QTemporaryDir folder;
  const QString path = folder.filePath("out.bin");
  EXPECT_EQ(AtomicFileWriter::write(path, QByteArrayView("first")), std::nullopt);
  EXPECT_EQ(contents(path), "first");
  EXPECT_EQ(AtomicFileWriter::write(path, QByteArrayView("second, longer")), std::nullopt);
  EXPECT_EQ(contents(path), "second, longer");
  // The target must be the sole file listed, so a leftover with an ordinary name would show here.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"out.bin"});
}

TEST(AtomicFileWriter, FailureHalfwayKeepsTheOldFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath("project.json");
  writeFile(path, "old project");
  const std::optional<QString> error =
      AtomicFileWriter::write(path, [](const ChunkWriter& writeChunk) {
        // A large first chunk is handed over before the throw, so the writer already holds part of
        // the new contents when it has to give up.
        writeChunk(std::string(100000, 'x'));
        // The text of the exception becomes the reason at the end of the message.
        throw std::runtime_error("No space left on device");
      });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->toStdString(),
            "Cannot write \"" + path.toStdString() + "\": No space left on device");
  EXPECT_EQ(contents(path), "old project");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"project.json"});
}

TEST(AtomicFileWriter, UnwritableTargetsGiveTheSystemsReason) {
  QTemporaryDir folder;
  // Neither path can take a file: the first is itself a folder, and the second lies in a folder
  // that does not exist, which the writer must not create.
  const std::pair<QString, const char*> targets[] = {
      {folder.path(), "Is a directory"},
      {folder.filePath("missing/out.png"), "No such file or directory"}};
  for (const auto& [path, reason] : targets) {
    // An empty optional is unequal to any string, so this also fails if the write is reported as a
    // success.
    EXPECT_EQ(AtomicFileWriter::write(path, QByteArrayView("x")),
              "Cannot write \"" + path + "\": " + reason);
  }
  EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}

// The same kind of device node as path's, made in folder (so a writer that replaced it could
// never touch the system's own); empty when this process may not make device nodes.
QString deviceLike(const QTemporaryDir& folder, const char* name, const char* path) {
  struct stat device {};
  if (::stat(path, &device) != 0) return {};
  const QString copy = folder.filePath(name);
  // A device node's behaviour comes from its type and device number, so st_rdev is all that must
  // be copied. Making one takes privileges that ordinary users lack, hence the empty result.
  if (::mknod(QFile::encodeName(copy).constData(), S_IFCHR | 0666, device.st_rdev) != 0) return {};
  return copy;
}

// Uses lstat, so a symbolic link put in the path's place would be seen as a link and not as what
// it points to. The word struct is needed because the function stat hides the type of the same
// name.
struct stat statOf(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
  return status;
}

TEST(AtomicFileWriter, FifoIsWrittenIntoNotReplaced) {
  QTemporaryDir folder;
  const QString fifo = folder.filePath("pipe");
  // Opening a FIFO for writing waits until it has a reader, so the receiver has to be there before
  // the write.
  testing::FifoReceiver receiver(fifo);
  EXPECT_EQ(AtomicFileWriter::write(fifo, QByteArrayView("through the pipe")), std::nullopt);
  EXPECT_EQ(receiver.received(), "through the pipe");
  EXPECT_TRUE(receiver.isStillAFifo());
  // QDir::System is needed for the FIFO to be listed at all, since QDir leaves out such special
  // files otherwise.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"pipe"});
}

TEST(AtomicFileWriter, DeviceNodesAreWrittenIntoNotReplaced) {
  QTemporaryDir folder;
  const QString null = deviceLike(folder, "null", "/dev/null");
  if (null.isEmpty()) GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
  // Noted before the write: a plain file renamed over the node would lose both the character
  // device type and this number.
  const dev_t device = statOf(null).st_rdev;
  EXPECT_EQ(AtomicFileWriter::write(null, QByteArrayView("gone")), std::nullopt);
  EXPECT_TRUE(S_ISCHR(statOf(null).st_mode));
  EXPECT_EQ(statOf(null).st_rdev, device);
}

TEST(AtomicFileWriter, FullDiskGivesTheSystemsReason) {
  QTemporaryDir folder;
  // A device that is always full, written directly.
  const QString full = deviceLike(folder, "full", "/dev/full");
  if (full.isEmpty()) GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
  // /dev/full can be opened and then fails each write with ENOSPC, so the error arises while
  // writing and not on opening.
  EXPECT_EQ(AtomicFileWriter::write(full, QByteArrayView("x")),
            "Cannot write \"" + full + "\": No space left on device");
  EXPECT_TRUE(S_ISCHR(statOf(full).st_mode));
}

TEST(AtomicFileWriter, FullFileSystemKeepsTheOldFile) {
  QTemporaryDir folder;
  const QByteArray mountPoint = QFile::encodeName(folder.path());
  // Covers the temporary folder with a 64 KiB file system: the old file fits, the 1 MiB written
  // below cannot. Mounting needs privileges, so the test is skipped without them.
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  const QString path = folder.filePath("project.json");
  writeFile(path, "old project");
  const std::optional<QString> error = AtomicFileWriter::write(path, QByteArray(1024 * 1024, 'x'));
  // Contents and listing are taken while the tmpfs is still mounted, since both vanish with it;
  // they are compared after the unmount.
  const QByteArray kept = contents(path);
  const QStringList entries = QDir(folder.path()).entryList(QDir::Files);
  ::umount2(mountPoint.constData(), MNT_DETACH);
  EXPECT_EQ(error, "Cannot write \"" + path + "\": No space left on device");
  EXPECT_EQ(kept, "old project");
  EXPECT_EQ(entries, QStringList{"project.json"});
}

TEST(AtomicFileWriter, ReplacedFileKeepsItsModeAndOwner) {
  // Root may give files away and is not held back by permission bits, so it checks the owner and
  // gets through even on 0444. Other users check the refusal instead.
  const bool root = ::geteuid() == 0;
  QTemporaryDir folder;
  for (const mode_t mode : {0640, 0600, 0755, 0444}) {
    // Each mode gets a file named by its octal digits, such as 640.png.
    const QString path = folder.filePath(QString::number(mode, 8) + ".png");
    writeFile(path, "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chmod(name.constData(), mode), 0);
    if (root) {
      // Ids other than root's own, so that a new file merely created by root cannot pass for one
      // that took over the old owner.
      ASSERT_EQ(::chown(name.constData(), 1234, 5678), 0);
    }
    const std::optional<QString> error = AtomicFileWriter::write(path, QByteArrayView("new"));
    // 0200 is the owner's write bit; of the four modes only 0444 lacks it.
    if (!root && (mode & 0200) == 0) {
      // Not the user's to change: refused, left as it was.
      EXPECT_EQ(error, "Cannot write \"" + path + "\": Permission denied");
      EXPECT_EQ(contents(path), "old");
      continue;
    }
    EXPECT_EQ(error, std::nullopt) << std::oct << mode;
    EXPECT_EQ(contents(path), "new") << std::oct << mode;
    const struct stat status = statOf(path);
    // 07777 keeps the permission, set-id and sticky bits and drops the file type, which st_mode
    // also holds.
    EXPECT_EQ(status.st_mode & 07777, mode);
    if (root) {
      EXPECT_EQ(status.st_uid, 1234u);
      EXPECT_EQ(status.st_gid, 5678u);
    }
  }
}

TEST(AtomicFileWriter, SymbolicLinksAreWrittenThrough) {
  QTemporaryDir folder;
  const QString target = folder.filePath("target.png");
  const QString link = folder.filePath("link.png");
  writeFile(target, "old");
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_EQ(AtomicFileWriter::write(link, QByteArrayView("new")), std::nullopt);
  // A new file renamed over the link's own path would leave a plain file here and the target with
  // its old contents.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(contents(target), "new");
  // A link to a file not there yet creates that file.
  const QString dangling = folder.filePath("dangling.png");
  // A relative link counts from the folder the link is in, so the new file must appear beside the
  // link and not in the working directory.
  ASSERT_TRUE(QFile::link("made.png", dangling));
  EXPECT_EQ(AtomicFileWriter::write(dangling, QByteArrayView("made")), std::nullopt);
  EXPECT_TRUE(QFileInfo(dangling).isSymLink());
  EXPECT_EQ(contents(folder.filePath("made.png")), "made");
}

TEST(AtomicFileWriter, StreamsAProjectThatReadsBack) {
  QTemporaryDir folder;
  // The name has letters outside ASCII, so the path must be encoded alike when it is written and
  // when it is loaded below.
  const QString path = folder.filePath("\u00e9t\u00e9.mosalint.json");
  std::vector<LayerData> frames;
  frames.emplace_back("Frame 1", true, 1.0, std::vector<std::uint32_t>(64 * 64, 0xFF336699u));
  const Project project("pixel_art", 64, 64, std::move(frames), {"ff000000"}, {}, 8);
  ASSERT_EQ(AtomicFileWriter::writeProject(path, project), std::nullopt);
  const QByteArray written = contents(path);
  // The streamed file must equal projectToBytes byte for byte, so that the two ways of writing a
  // project cannot drift apart.
  const std::vector<std::uint8_t> expected = projectToBytes(project);
  EXPECT_EQ(written, QByteArray(reinterpret_cast<const char*>(expected.data()),
                                static_cast<qsizetype>(expected.size())));
  const Project loaded = projectFromFile(QFile::encodeName(path).toStdString());
  EXPECT_EQ(loaded.frames()[0].pixels(), project.frames()[0].pixels());
}

TEST(AtomicFileWriter, PathsNamingAnOpenDescriptorAreKnown) {
  // A descriptor is named by "-", by a standard stream's path, or by a descriptor folder followed
  // by digits alone. Signs, trailing characters, a relative path and another process's folder give
  // none. Neither does 1234567890, although it would fit in an int.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"-", 1},
      {"/dev/stdout", 1},
      {"/dev/stderr", 2},
      {"/dev/stdin", 0},
      {"/dev/fd/7", 7},
      {"/dev/fd/0", 0},
      {"/proc/self/fd/12", 12},
      {"/dev/fd/", std::nullopt},
      {"/dev/fd/x", std::nullopt},
      {"/dev/fd/-1", std::nullopt},
      {"/dev/fd/+1", std::nullopt},
      {"/dev/fd/1a", std::nullopt},
      {"/dev/fd/1/", std::nullopt},
      {"/dev/fd/1234567890", std::nullopt},
      {"/proc/1/fd/1", std::nullopt},
      {"dev/stdout", std::nullopt},
      {"/dev/stdout2", std::nullopt},
      {"out.png", std::nullopt},
  };
  for (const auto& [path, descriptor] : cases)
    EXPECT_EQ(AtomicFileWriter::namedDescriptor(path), descriptor) << path;
}

// Reads what arrives through a pipe's read end until every writer has closed it.
QByteArray drain(int readEnd) {
  QByteArray received;
  char buffer[4096];
  // read gives 0 once no write end is open and -1 on an error, and both end the loop. The caller
  // must close its own write end first, or this waits forever.
  for (ssize_t count; (count = ::read(readEnd, buffer, sizeof buffer)) > 0;)
    received.append(buffer, count);
  ::close(readEnd);
  return received;
}

TEST(AtomicFileWriter, ADescriptorIsWrittenThroughAsItIs) {
  QTemporaryDir folder;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    SCOPED_TRACE(prefix);
    // Into a pipe: there is no file to replace.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const QString pipePath = prefix + QString::number(ends[1]);
    // These few bytes fit in the pipe's buffer, so the write can finish before anyone reads.
    EXPECT_EQ(AtomicFileWriter::write(pipePath, QByteArrayView("through the pipe")), std::nullopt);
    ::close(ends[1]);
    EXPECT_EQ(drain(ends[0]), "through the pipe");

    // Into a file opened for appending: appended, not replaced.
    const QString log = folder.filePath("log");
    writeFile(log, "first line\n");
    // The write has to go through this very descriptor. On Linux, opening its /dev/fd path would
    // open the file afresh at offset 0 without O_APPEND, and the new text would land on the first
    // line.
    const int appending = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(appending, 0);
    // The inode number tells this file from a new one put under the same name.
    const ino_t inode = statOf(log).st_ino;
    EXPECT_EQ(AtomicFileWriter::write(prefix + QString::number(appending),
                                      QByteArrayView("second line\n")),
              std::nullopt);
    ::close(appending);
    EXPECT_EQ(contents(log), "first line\nsecond line\n");
    EXPECT_EQ(statOf(log).st_ino, inode);

    // A descriptor that is not open.
    const int closed = ::dup(0);
    ASSERT_GE(closed, 0);
    ::close(closed);
    // dup gave out a free number and close freed it again, so it names no open descriptor as long
    // as nothing else is opened before the write.
    const QString closedPath = prefix + QString::number(closed);
    EXPECT_EQ(AtomicFileWriter::write(closedPath, QByteArrayView("x")),
              "Cannot write \"" + closedPath + "\": Bad file descriptor");
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"log"});
}

TEST(AtomicFileWriter, FilesWrittenTogetherAreReplacedOnlyWhenAllAreWritten) {
  QTemporaryDir folder;
  const QString full = deviceLike(folder, "full", "/dev/full");
  const QString sheet = folder.filePath("sheet.png");
  const QString data = folder.filePath("sheet.json");
  // Makes a content callback that sends its text as one chunk. It keeps only the pointer, which is
  // enough because the texts passed in are string literals.
  const auto bytes = [](const char* text) { return [text](const ChunkWriter& out) { out(text); }; };
  // Sends something before it fails, so the failure comes midway through the file.
  const auto failing = [](const ChunkWriter& out) {
    out("half");
    throw std::runtime_error("No space left on device");
  };
  struct Case {
    const char* name;
    std::vector<AtomicFileWriter::FileContent> files;
    std::optional<QString> error;
  };
  std::vector<Case> cases;
  // The failure is tried in both places. When the second file fails, the first is already
  // complete, and its old contents must survive all the same.
  cases.push_back({"the second fails",
                   {{sheet, bytes("new sheet")}, {data, failing}},
                   "Cannot write \"" + data + "\": No space left on device"});
  cases.push_back({"the first fails",
                   {{sheet, failing}, {data, bytes("new data")}},
                   "Cannot write \"" + sheet + "\": No space left on device"});
  cases.push_back({"a folder",
                   {{sheet, bytes("new sheet")}, {folder.path(), bytes("x")}},
                   "Cannot write \"" + folder.path() + "\": Is a directory"});
  if (!full.isEmpty()) {
    // A device is written after every file is staged, and before any is replaced.
    cases.push_back({"a full device",
                     {{full, bytes("new data")}, {sheet, bytes("new sheet")}},
                     "Cannot write \"" + full + "\": No space left on device"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are put back for each case, so that what one case leaves behind cannot affect the
    // next.
    writeFile(sheet, "old sheet");
    writeFile(data, "old data");
    EXPECT_EQ(AtomicFileWriter::writeTogether(c.files), c.error);
    EXPECT_EQ(contents(sheet), "old sheet");
    EXPECT_EQ(contents(data), "old data");
    // QDir sorts by name, which puts sheet.json first. The device node, where there is one, is not
    // listed, since QDir::Files alone leaves out devices.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"sheet.json", "sheet.png"}));
  }
  // With no failure, one call replaces the existing file and creates the new one.
  EXPECT_EQ(AtomicFileWriter::writeTogether(
                {{sheet, bytes("new sheet")}, {folder.filePath("new.json"), bytes("new data")}}),
            std::nullopt);
  EXPECT_EQ(contents(sheet), "new sheet");
  EXPECT_EQ(contents(folder.filePath("new.json")), "new data");
}

}  // namespace
}  // namespace mosalint
