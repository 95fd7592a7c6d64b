#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

#include "core/util/chunk_writer.h"

namespace mosalint {

class Project;

/// Writes a file through a temporary file in the target's folder that then replaces the target,
/// so a failed or interrupted write leaves any previous file as it was. The new file keeps the
/// old one's permission bits (and, for root, its owner and group); a symbolic link is written
/// through to the file it names. A target that exists and is not a regular file (a FIFO, a
/// device, standard output) is opened and written directly, never replaced, and the path "-"
/// is standard output. Each function returns nothing on success and otherwise the reason,
/// naming the file and giving the system's own words ("No space left on device").
class AtomicFileWriter {
 public:
  /// The path that names standard output.
  static constexpr const char* kStandardOutput = "-";

  /// Writes bytes to path.
  [[nodiscard]] static std::optional<QString> write(const QString& path, QByteArrayView bytes);

  /// Writes what produce hands to its ChunkWriter; an exception thrown by produce abandons the
  /// write (its text is the reason) and leaves the old file untouched.
  [[nodiscard]] static std::optional<QString> write(
      const QString& path, const std::function<void(const ChunkWriter&)>& produce);

  /// Streams the project's JSON text to path without holding all of it in memory.
  [[nodiscard]] static std::optional<QString> writeProject(const QString& path,
                                                           const Project& project);
};

}  // namespace mosalint
