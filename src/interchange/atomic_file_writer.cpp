#include "interchange/atomic_file_writer.h"

#include <QFile>
#include <exception>
#include <stdexcept>

#include "core/project/project_io.h"

#ifdef _WIN32
#include <QSaveFile>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace mosalint {

namespace {

QString failure(const QString& path, const QString& reason) {
  if (path == AtomicFileWriter::kStandardOutput) {
    return QStringLiteral("Cannot write to standard output: %1").arg(reason);
  }
  return QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
}

// A failure of the system, carrying its reason.
struct SystemError {
  int code;
};

#ifndef _WIN32

QString reasonOf(int code) {
  return QString::fromLocal8Bit(std::strerror(code));
}

// Writes all of chunk to fd, through short writes and interruptions.
void writeAll(int fd, std::string_view chunk) {
  while (!chunk.empty()) {
    const ssize_t written = ::write(fd, chunk.data(), chunk.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw SystemError{errno};
    }
    chunk.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The file a path leads to: symbolic links followed, a dangling one to the file it would
// create. Paths that lead nowhere yet are returned as they are.
std::string resolveTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved != nullptr) {
      std::string target(resolved);
      std::free(resolved);
      return target;
    }
    // Dangling: follow one step by hand.
    std::string next(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), next.data(), next.size());
    if (length < 0) return path;
    next.resize(static_cast<std::size_t>(length));
    if (!next.starts_with('/')) {
      const std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    }
    path = std::move(next);
  }
  return path;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return m_fd; }
  // Closes now, reporting the failure a close can bring (a delayed write error).
  void close() {
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) throw SystemError{errno};
  }

 private:
  int m_fd;
};

// Holds SIGPIPE back from this thread while it lives, so writing to a pipe whose reader has gone
// fails with "Broken pipe" instead of ending the program; a SIGPIPE raised meanwhile is taken.
class SigpipeHeldBack {
 public:
  SigpipeHeldBack() {
    sigemptyset(&m_pipe);
    sigaddset(&m_pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    m_wasPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
  }
  ~SigpipeHeldBack() {
    if (!m_wasPending) {
      const timespec now{};
      while (sigtimedwait(&m_pipe, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
  }
  SigpipeHeldBack(const SigpipeHeldBack&) = delete;
  SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

 private:
  sigset_t m_pipe;
  sigset_t m_previous;
  bool m_wasPending = false;
};

// Writes straight into an open file that is not to be replaced (a FIFO, a device, standard
// output).
void writeDirectly(int fd, const std::function<void(const ChunkWriter&)>& produce) {
  const SigpipeHeldBack heldBack;
  produce([fd](std::string_view chunk) { writeAll(fd, chunk); });
}

// Creates a new file beside target for the content that will replace it. New files get the
// usual permissions (0666 less the umask); one that replaces a file starts private.
FileDescriptor createTemporary(const std::string& target, bool replacing, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + "." + std::to_string(QRandomGenerator::global()->generate() % 1000000);
    const int fd =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0) throw SystemError{errno};
      return FileDescriptor(fd);
    }
  }
  throw SystemError{EEXIST};
}

void writeReplacing(const std::string& target, const struct stat* existing,
                    const std::function<void(const ChunkWriter&)>& produce) {
  std::string temporary;
  FileDescriptor file = createTemporary(target, existing != nullptr, temporary);
  try {
    if (existing) {
      // Only root can give a file away; the owner goes first, as it clears set-id bits.
      if (::geteuid() == 0 && ::fchown(file.get(), existing->st_uid, existing->st_gid) != 0) {
        throw SystemError{errno};
      }
      if (::fchmod(file.get(), existing->st_mode & 07777) != 0) throw SystemError{errno};
    }
    produce([&file](std::string_view chunk) { writeAll(file.get(), chunk); });
    if (::fsync(file.get()) != 0) throw SystemError{errno};
    file.close();
    if (::rename(temporary.c_str(), target.c_str()) != 0) throw SystemError{errno};
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

void writePath(const QString& path, const std::function<void(const ChunkWriter&)>& produce) {
  if (path == AtomicFileWriter::kStandardOutput) {
    writeDirectly(STDOUT_FILENO, produce);
    return;
  }
  const std::string target = resolveTarget(QFile::encodeName(path).toStdString());
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) throw SystemError{EISDIR};
    if (!S_ISREG(existing.st_mode)) {
      FileDescriptor file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
      if (file.get() < 0) throw SystemError{errno};
      writeDirectly(file.get(), produce);
      file.close();
      return;
    }
    // A file the user may not write is not replaced either (root may write any).
    if (::access(target.c_str(), W_OK) != 0) throw SystemError{errno};
    writeReplacing(target, &existing, produce);
  } else if (errno == ENOENT) {
    writeReplacing(target, nullptr, produce);
  } else {
    throw SystemError{errno};
  }
}

#else

QString reasonOf(int code) {
  return qt_error_string(code);
}

void writePath(const QString& path, const std::function<void(const ChunkWriter&)>& produce) {
  if (path == AtomicFileWriter::kStandardOutput) {
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) throw std::runtime_error("cannot be opened");
    produce([&out](std::string_view chunk) {
      const auto size = static_cast<qint64>(chunk.size());
      if (out.write(chunk.data(), size) != size) {
        throw std::runtime_error(out.errorString().toStdString());
      }
    });
    return;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error(file.errorString().toStdString());
  try {
    produce([&file](std::string_view chunk) {
      const auto size = static_cast<qint64>(chunk.size());
      if (file.write(chunk.data(), size) != size) {
        throw std::runtime_error(file.errorString().toStdString());
      }
    });
  } catch (...) {
    file.cancelWriting();
    throw;
  }
  if (!file.commit()) throw std::runtime_error(file.errorString().toStdString());
}

#endif

}  // namespace

std::optional<QString> AtomicFileWriter::write(const QString& path, QByteArrayView bytes) {
  return write(path, [bytes](const ChunkWriter& writeChunk) {
    writeChunk(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
  });
}

std::optional<QString> AtomicFileWriter::write(
    const QString& path, const std::function<void(const ChunkWriter&)>& produce) {
  try {
    writePath(path, produce);
  } catch (const SystemError& error) {
    return failure(path, reasonOf(error.code));
  } catch (const std::exception& error) {
    return failure(path, QString::fromUtf8(error.what()));
  }
  return std::nullopt;
}

std::optional<QString> AtomicFileWriter::writeProject(const QString& path, const Project& project) {
  return write(
      path, [&project](const ChunkWriter& writeChunk) { writeProjectJson(project, writeChunk); });
}

}  // namespace mosalint
