#include "interchange/disk_sync.h"

#include <QFile>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mosalint {

void syncToDisk(const QString& path) {
#ifdef _WIN32
  Q_UNUSED(path);
#else
  // A descriptor opened for reading is enough to sync a file, and the only kind a folder has.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

}  // namespace mosalint
