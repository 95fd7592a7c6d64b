#include "interchange/atomic_file_writer.h"

#include <QFile>
#include <QLatin1StringView>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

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
void writeDirectly(int fd, const AtomicFileWriter::Producer& produce) {
  const SigpipeHeldBack heldBack;
  produce([fd](std::string_view chunk) { writeAll(fd, chunk); });
}

// Creates a new file beside target for the content that will replace it, and puts its name in
// name once it exists. New files get the usual permissions (0666 less the umask); one that
// replaces a file starts private.
FileDescriptor createTemporary(const std::string& target, bool replacing, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate =
        target + "." + std::to_string(QRandomGenerator::global()->generate() % 1000000);
    const int fd =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd >= 0) {
      name = std::move(candidate);
      return FileDescriptor(fd);
    }
    if (errno != EEXIST) throw SystemError{errno};
  }
  throw SystemError{EEXIST};
}

// The new content of a regular file, written in full to a temporary beside it; commit() puts it
// in the file's place, and a replacement never committed is removed.
class Replacement {
 public:
  Replacement(std::string target, std::optional<struct stat> existing)
      : m_target(std::move(target)), m_existing(existing) {}
  ~Replacement() {
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
  }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  void write(const AtomicFileWriter::Producer& produce) {
    FileDescriptor file = createTemporary(m_target, m_existing.has_value(), m_temporary);
    if (m_existing) {
      // Only root can give a file away; the owner goes first, as it clears set-id bits.
      if (::geteuid() == 0 && ::fchown(file.get(), m_existing->st_uid, m_existing->st_gid) != 0) {
        throw SystemError{errno};
      }
      if (::fchmod(file.get(), m_existing->st_mode & 07777) != 0) throw SystemError{errno};
    }
    produce([&file](std::string_view chunk) { writeAll(file.get(), chunk); });
    if (::fsync(file.get()) != 0) throw SystemError{errno};
    file.close();
  }

  void commit() {
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) throw SystemError{errno};
    m_temporary.clear();
  }

 private:
  std::string m_target;
  std::optional<struct stat> m_existing;
  std::string m_temporary;
};

// One target of a write, found before anything is written: an open descriptor, a file that is
// written into (a FIFO, a device), or a regular file that a replacement takes the place of.
class Target {
 public:
  explicit Target(const QString& path) : m_descriptor(AtomicFileWriter::namedDescriptor(path)) {
    if (m_descriptor) return;
    const std::string resolved = resolveTarget(QFile::encodeName(path).toStdString());
    struct stat existing {};
    if (::stat(resolved.c_str(), &existing) == 0) {
      if (S_ISDIR(existing.st_mode)) throw SystemError{EISDIR};
      if (!S_ISREG(existing.st_mode)) {
        m_directPath = resolved;
        return;
      }
      // A file the user may not write is not replaced either (root may write any).
      if (::access(resolved.c_str(), W_OK) != 0) throw SystemError{errno};
      m_replacement = std::make_unique<Replacement>(resolved, existing);
    } else if (errno == ENOENT) {
      m_replacement = std::make_unique<Replacement>(resolved, std::nullopt);
    } else {
      throw SystemError{errno};
    }
  }

  bool isReplaced() const { return m_replacement != nullptr; }

  // A replaced file: the temporary is written.
  void stage(const AtomicFileWriter::Producer& produce) { m_replacement->write(produce); }

  // A target written directly.
  void writeDirect(const AtomicFileWriter::Producer& produce) const {
    if (m_descriptor) {
      if (::fcntl(*m_descriptor, F_GETFL) < 0) throw SystemError{errno};
      writeDirectly(*m_descriptor, produce);
      return;
    }
    FileDescriptor file(::open(m_directPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) throw SystemError{errno};
    writeDirectly(file.get(), produce);
    file.close();
  }

  // A replaced file: the staged temporary takes its place.
  void commit() { m_replacement->commit(); }

 private:
  std::optional<int> m_descriptor;
  std::string m_directPath;
  std::unique_ptr<Replacement> m_replacement;
};

// The number that ends prefix + digits, or nothing.
std::optional<int> descriptorAfter(const QString& path, QLatin1StringView prefix) {
  if (!path.startsWith(prefix)) return std::nullopt;
  const QStringView digits = QStringView(path).mid(prefix.size());
  if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
  int number = 0;
  for (const QChar digit : digits) {
    if (digit < u'0' || digit > u'9') return std::nullopt;
    number = number * 10 + (digit.unicode() - u'0');
  }
  return number;
}

std::optional<int> descriptorOf(const QString& path) {
  if (path == QLatin1StringView("/dev/stdin")) return STDIN_FILENO;
  if (path == QLatin1StringView("/dev/stdout")) return STDOUT_FILENO;
  if (path == QLatin1StringView("/dev/stderr")) return STDERR_FILENO;
  if (auto number = descriptorAfter(path, QLatin1StringView("/dev/fd/"))) return number;
  return descriptorAfter(path, QLatin1StringView("/proc/self/fd/"));
}

#else

QString reasonOf(int code) {
  return qt_error_string(code);
}

// Writes what produce hands on into device, which is open for writing.
void writeInto(QIODevice& device, const AtomicFileWriter::Producer& produce) {
  produce([&device](std::string_view chunk) {
    const auto size = static_cast<qint64>(chunk.size());
    if (device.write(chunk.data(), size) != size) {
      throw std::runtime_error(device.errorString().toStdString());
    }
  });
}

// One target of a write: standard output, or a file that a QSaveFile replaces.
class Target {
 public:
  explicit Target(const QString& path) {
    if (path != AtomicFileWriter::kStandardOutput) m_file = std::make_unique<QSaveFile>(path);
  }

  bool isReplaced() const { return m_file != nullptr; }

  void stage(const AtomicFileWriter::Producer& produce) {
    if (!m_file->open(QIODevice::WriteOnly)) {
      throw std::runtime_error(m_file->errorString().toStdString());
    }
    try {
      writeInto(*m_file, produce);
    } catch (...) {
      m_file->cancelWriting();
      throw;
    }
  }

  void writeDirect(const AtomicFileWriter::Producer& produce) const {
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) throw std::runtime_error("cannot be opened");
    writeInto(out, produce);
  }

  void commit() {
    if (!m_file->commit()) throw std::runtime_error(m_file->errorString().toStdString());
  }

 private:
  std::unique_ptr<QSaveFile> m_file;
};

std::optional<int> descriptorOf(const QString&) {
  return std::nullopt;
}

#endif

}  // namespace

std::optional<QString> AtomicFileWriter::write(const QString& path, QByteArrayView bytes) {
  return write(path, [bytes](const ChunkWriter& writeChunk) {
    writeChunk(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
  });
}

std::optional<QString> AtomicFileWriter::write(const QString& path, const Producer& produce) {
  return writeTogether({{path, produce}});
}

std::optional<QString> AtomicFileWriter::writeTogether(const std::vector<FileContent>& files) {
  // Runs one step for the file at path; the reason it failed, naming the file.
  const auto attempt = [](const QString& path, const auto& step) -> std::optional<QString> {
    try {
      step();
    } catch (const SystemError& error) {
      return failure(path, reasonOf(error.code));
    } catch (const std::exception& error) {
      return failure(path, QString::fromUtf8(error.what()));
    }
    return std::nullopt;
  };
  // Replacements not committed remove their temporaries when the targets go.
  std::vector<std::unique_ptr<Target>> targets;
  for (const FileContent& file : files) {
    auto error = attempt(file.path, [&] {
      targets.push_back(std::make_unique<Target>(file.path));
      if (targets.back()->isReplaced()) targets.back()->stage(file.produce);
    });
    if (error) return error;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (targets[i]->isReplaced()) continue;
    if (auto error = attempt(files[i].path, [&] { targets[i]->writeDirect(files[i].produce); })) {
      return error;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!targets[i]->isReplaced()) continue;
    if (auto error = attempt(files[i].path, [&] { targets[i]->commit(); })) return error;
  }
  return std::nullopt;
}

std::optional<QString> AtomicFileWriter::writeProject(const QString& path, const Project& project) {
  return write(
      path, [&project](const ChunkWriter& writeChunk) { writeProjectJson(project, writeChunk); });
}

std::optional<int> AtomicFileWriter::namedDescriptor(const QString& path) {
  if (path == kStandardOutput) return 1;
  return descriptorOf(path);
}

}  // namespace mosalint
