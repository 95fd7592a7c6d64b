/*
 * Writes a sprite sheet's PNG alone, or its PNG and JSON description as a pair that replaces both
 * targets or neither.
 */
#include "interchange/export_files.h"

#include <QFileInfo>
#include <string>

namespace mosalint {

std::optional<QString> writeSheetFiles(const SpriteSheet& sheet, const QString& imagePath,
                                       const QString& dataPath) {
  if (dataPath.isEmpty()) return writeExportFile(sheet, imagePath);
  const QString image =
      AtomicFileWriter::namedDescriptor(imagePath) ? QString() : QFileInfo(imagePath).fileName();
  // Built before writing starts, since the second callback only borrows this string.
  const std::string data = sheet.dataJson(image.toStdString());
  return AtomicFileWriter::writeTogether(
      {{imagePath, [&sheet](const ChunkWriter& out) { sheet.write(out); }},
       {dataPath, [&data](const ChunkWriter& out) { out(data); }}});
}

}  // namespace mosalint
