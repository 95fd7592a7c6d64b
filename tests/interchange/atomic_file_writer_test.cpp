#include "interchange/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/project/project.h"
#include "core/project/project_io.h"

namespace mosalint {
namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(AtomicFileWriter, WritesAndReplaces) {
  QTemporaryDir folder;
  const QString path = folder.filePath("out.bin");
  EXPECT_EQ(AtomicFileWriter::write(path, QByteArrayView("first")), std::nullopt);
  EXPECT_EQ(contents(path), "first");
  EXPECT_EQ(AtomicFileWriter::write(path, QByteArrayView("second, longer")), std::nullopt);
  EXPECT_EQ(contents(path), "second, longer");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"out.bin"});
}

TEST(AtomicFileWriter, FailureHalfwayKeepsTheOldFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath("project.json");
  writeFile(path, "old project");
  const std::optional<QString> error =
      AtomicFileWriter::write(path, [](const ChunkWriter& writeChunk) {
        writeChunk(std::string(100000, 'x'));
        throw std::runtime_error("No space left on device");
      });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->toStdString(),
            "Cannot write \"" + path.toStdString() + "\": No space left on device");
  EXPECT_EQ(contents(path), "old project");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"project.json"});
}

TEST(AtomicFileWriter, UnwritableTargetsSayWhy) {
  QTemporaryDir folder;
  // The target is a folder, and a file in a folder that does not exist.
  for (const QString& path : {folder.path(), folder.filePath("missing/out.png")}) {
    const std::optional<QString> error = AtomicFileWriter::write(path, QByteArrayView("x"));
    ASSERT_TRUE(error.has_value()) << path.toStdString();
    EXPECT_TRUE(error->startsWith("Cannot write \"" + path + "\": ")) << error->toStdString();
    EXPECT_GT(error->size(), QString("Cannot write \"" + path + "\": ").size());
  }
  EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}

TEST(AtomicFileWriter, StreamsAProjectThatReadsBack) {
  QTemporaryDir folder;
  const QString path = folder.filePath("\u00e9t\u00e9.mosalint.json");
  std::vector<LayerData> frames;
  frames.emplace_back("Frame 1", true, 1.0, std::vector<std::uint32_t>(64 * 64, 0xFF336699u));
  const Project project("pixel_art", 64, 64, std::move(frames), {"ff000000"}, {}, 8);
  ASSERT_EQ(AtomicFileWriter::writeProject(path, project), std::nullopt);
  const QByteArray written = contents(path);
  const std::vector<std::uint8_t> expected = projectToBytes(project);
  EXPECT_EQ(written, QByteArray(reinterpret_cast<const char*>(expected.data()),
                                static_cast<qsizetype>(expected.size())));
  const Project loaded = projectFromFile(QFile::encodeName(path).toStdString());
  EXPECT_EQ(loaded.frames()[0].pixels(), project.frames()[0].pixels());
}

}  // namespace
}  // namespace mosalint
