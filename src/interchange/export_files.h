#pragma once

#include <QString>
#include <optional>

#include "core/util/chunk_writer.h"
#include "interchange/atomic_file_writer.h"
#include "interchange/export_sheet.h"

// Writing prepared exports to files, shared by mosalint-cli and the editor.
namespace mosalint {

/// Writes a prepared export (anything with write(const ChunkWriter&)) to path as
/// AtomicFileWriter::write does: nothing on success, else why it failed, and any file that was
/// there is left as it was.
template <typename Export>
[[nodiscard]] std::optional<QString> writeExportFile(const Export& exported, const QString& path) {
  return AtomicFileWriter::write(path,
                                 [&exported](const ChunkWriter& out) { exported.write(out); });
}

/// Writes the sheet's picture to imagePath and, unless dataPath is empty, its description to
/// dataPath, which names the picture as it sits beside it (a picture written into a descriptor has
/// no name). Neither file is replaced unless both are written. Nothing on success, else why it
/// failed.
[[nodiscard]] std::optional<QString> writeSheetFiles(const SpriteSheet& sheet,
                                                     const QString& imagePath,
                                                     const QString& dataPath);

}  // namespace mosalint
