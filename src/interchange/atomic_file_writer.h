#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/util/chunk_writer.h"

namespace mosalint {

class Project;

/// Writes a file through a temporary file in the target's folder that then replaces the target,
/// so a failed or interrupted write leaves any previous file as it was. The new file keeps the
/// old one's permission bits (and, for root, its owner and group); a symbolic link is written
/// through to the file it names. A target that exists and is not a regular file (a FIFO, a
/// device) is opened and written directly, never replaced; the path "-" and the paths that name
/// an open descriptor (see namedDescriptor) are written through
/// that descriptor as it is, so a pipe gets the bytes and a descriptor opened for appending
/// appends. Each function returns nothing on success and otherwise the reason, naming the file
/// and giving the system's own words ("No space left on device").
class AtomicFileWriter {
 public:
  /// The path that names standard output.
  static constexpr const char* kStandardOutput = "-";

  /// Hands a file's content, piece by piece, to its ChunkWriter.
  using Producer = std::function<void(const ChunkWriter&)>;

  /// One file of writeTogether: its path and what produces its content.
  struct FileContent {
    QString path;
    Producer produce;
  };

  /// Writes bytes to path.
  [[nodiscard]] static std::optional<QString> write(const QString& path, QByteArrayView bytes);

  /// Writes what produce hands to its ChunkWriter; an exception thrown by produce abandons the
  /// write (its text is the reason) and leaves the old file untouched.
  [[nodiscard]] static std::optional<QString> write(const QString& path, const Producer& produce);

  /// Writes several files as one: every file that is replaced is written to its temporary first,
  /// then the targets written directly (a FIFO, a device, a descriptor), and only when all of
  /// them are written do the temporaries replace their files. A failure anywhere leaves every
  /// replaced file as it was; what was already written into a direct target stays written.
  [[nodiscard]] static std::optional<QString> writeTogether(const std::vector<FileContent>& files);

  /// Streams the project's JSON text to path without holding all of it in memory.
  [[nodiscard]] static std::optional<QString> writeProject(const QString& path,
                                                           const Project& project);

  /// The open descriptor path names: 1 for "-" and /dev/stdout, 0 for /dev/stdin, 2 for
  /// /dev/stderr, N for /dev/fd/N and /proc/self/fd/N; nothing for any other path (on Windows,
  /// for any path but "-").
  static std::optional<int> namedDescriptor(const QString& path);
};

}  // namespace mosalint
