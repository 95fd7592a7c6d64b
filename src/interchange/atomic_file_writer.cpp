#include "interchange/atomic_file_writer.h"

#include <QSaveFile>
#include <exception>
#include <stdexcept>

#include "core/project/project_io.h"

namespace mosalint {

namespace {

QString failure(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
}

}  // namespace

std::optional<QString> AtomicFileWriter::write(const QString& path, QByteArrayView bytes) {
  return write(path, [bytes](const ChunkWriter& writeChunk) {
    writeChunk(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
  });
}

std::optional<QString> AtomicFileWriter::write(
    const QString& path, const std::function<void(const ChunkWriter&)>& produce) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return failure(path, file.errorString());
  // A failed write stops the producer at once instead of letting it run to the end.
  const ChunkWriter writeChunk = [&file](std::string_view chunk) {
    const auto size = static_cast<qint64>(chunk.size());
    if (file.write(chunk.data(), size) != size) {
      throw std::runtime_error(file.errorString().toStdString());
    }
  };
  try {
    produce(writeChunk);
  } catch (const std::exception& error) {
    file.cancelWriting();
    return failure(path, QString::fromUtf8(error.what()));
  }
  if (!file.commit()) return failure(path, file.errorString());
  return std::nullopt;
}

std::optional<QString> AtomicFileWriter::writeProject(const QString& path, const Project& project) {
  return write(
      path, [&project](const ChunkWriter& writeChunk) { writeProjectJson(project, writeChunk); });
}

}  // namespace mosalint
