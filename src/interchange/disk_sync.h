#pragma once

#include <QString>

namespace mosalint {

/// Puts on disk what the file at path holds, or for a folder the names in it (a file just
/// created or renamed there), so that a power cut right after cannot take them back. Best effort:
/// some file systems refuse it for folders, and nothing is reported. On Windows it does nothing:
/// NTFS journals a folder's names itself, and a file is flushed only through a handle that may
/// write it.
void syncToDisk(const QString& path);

}  // namespace mosalint
