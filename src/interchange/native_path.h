#pragma once

#include <QFile>
#include <QString>
#include <filesystem>

namespace mosalint {

/// A path from Qt as the standard library's path to the same file: UTF-16 on Windows, the
/// file system's encoding of the name elsewhere.
inline std::filesystem::path toNativePath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

}  // namespace mosalint
