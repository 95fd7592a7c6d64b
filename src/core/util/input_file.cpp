#include "core/util/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "core/util/worker_pool.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mosalint {

namespace {

// How long one wait for input lasts before the stop flag is looked at again: short enough that
// a stop is seen at once by a person, long enough to cost nothing while waiting.
constexpr int kWaitStepMs = 50;

// The path as UTF-8 text for messages.
std::string pathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

[[noreturn]] void throwCannotOpen(const std::filesystem::path& path, int error) {
  throw std::runtime_error("Cannot open \"" + pathText(path) + "\": " + std::strerror(error));
}

}  // namespace

void InputFile::throwIfStopped() const {
  if (m_stop && m_stop->load(std::memory_order_relaxed)) throw Stopped();
}

void InputFile::checkRead() const {
  if (m_error != 0) {
    throw std::runtime_error("Cannot read \"" + pathText(m_path) + "\": " + std::strerror(m_error));
  }
}

#ifdef _WIN32

InputFile::InputFile(const std::filesystem::path& path, const std::atomic<bool>* stop)
    : m_path(path), m_stop(stop) {
  m_file = _wfopen(path.c_str(), L"rb");
  if (!m_file) throwCannotOpen(path, errno);
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_file)));
  // Opening a pipe never waits (with no writer it fails); only its reads do, and only those
  // the stop flag can end need the steps.
  if (m_stop && GetFileType(handle) == FILE_TYPE_PIPE) {
    m_pipe = handle;
    return;
  }
  std::error_code sizeError;
  const std::uint64_t size = std::filesystem::file_size(path, sizeError);
  m_size = sizeError ? 0 : size;
}

InputFile::~InputFile() {
  std::fclose(m_file);
}

bool InputFile::waitForInput() {
  DWORD available = 0;
  if (!PeekNamedPipe(m_pipe, nullptr, 0, nullptr, &available, nullptr)) {
    const DWORD error = GetLastError();
    // The writer has closed its end: the file ends here.
    if (error != ERROR_BROKEN_PIPE && error != ERROR_PIPE_NOT_CONNECTED) m_error = EIO;
    m_ended = true;
    return false;
  }
  if (available > 0) return true;
  Sleep(kWaitStepMs);
  return false;
}

std::size_t InputFile::read(char* buffer, std::size_t capacity) {
  if (!m_pipe) {
    throwIfStopped();
    const std::size_t count = std::fread(buffer, 1, capacity, m_file);
    if (count < capacity && std::ferror(m_file) && m_error == 0) m_error = errno;
    return count;
  }
  std::size_t count = 0;
  while (count < capacity && !m_ended) {
    throwIfStopped();
    if (!waitForInput()) continue;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(capacity - count, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(m_pipe, buffer + count, wanted, &got, nullptr)) {
      const DWORD error = GetLastError();
      if (error != ERROR_BROKEN_PIPE && error != ERROR_PIPE_NOT_CONNECTED) m_error = EIO;
      m_ended = true;
    }
    count += got;
  }
  return count;
}

std::size_t InputFile::read(char* buffer, std::size_t capacity, WorkerPool&,
                            const std::function<void(const char*, std::size_t)>& look) {
  const std::size_t count = read(buffer, capacity);
  look(buffer, count);
  return count;
}

#else

InputFile::InputFile(const std::filesystem::path& path, const std::atomic<bool>* stop)
    : m_path(path), m_stop(stop) {
  // Without O_NONBLOCK a named pipe's open waits for a writer, and nothing can end that wait.
  m_descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (m_descriptor < 0) throwCannotOpen(path, errno);
  struct stat status {};
  const bool known = ::fstat(m_descriptor, &status) == 0;
  m_waits =
      known && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode));
  if (!m_waits) {
    // A regular file is read with plain reads, which never wait long (in steps, should the
    // descriptor stay non-blocking).
    const int flags = ::fcntl(m_descriptor, F_GETFL);
    m_waits = flags < 0 || ::fcntl(m_descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0;
    if (known && S_ISREG(status.st_mode)) m_size = static_cast<std::uint64_t>(status.st_size);
  }
}

InputFile::~InputFile() {
  ::close(m_descriptor);
}

bool InputFile::waitForInput() {
  pollfd request{m_descriptor, POLLIN, 0};
  // A named pipe that no writer has opened yet is neither readable nor at its end (a read would
  // take it for the end): it is waited for here, as a plain open would wait.
  const int ready = ::poll(&request, 1, m_stop ? kWaitStepMs : -1);
  if (ready < 0 && errno != EINTR) {
    m_error = errno;
    m_ended = true;
  }
  return ready > 0;
}

std::size_t InputFile::read(char* buffer, std::size_t capacity) {
  std::size_t count = 0;
  while (count < capacity && !m_ended) {
    throwIfStopped();
    if (m_waits && !waitForInput()) continue;
    const ssize_t got = ::read(m_descriptor, buffer + count, capacity - count);
    if (got > 0) {
      count += static_cast<std::size_t>(got);
    } else if (got == 0) {
      m_ended = true;
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      m_error = errno;
      m_ended = true;
    }
  }
  return count;
}

std::size_t InputFile::read(char* buffer, std::size_t capacity, WorkerPool& pool,
                            const std::function<void(const char*, std::size_t)>& look) {
  // Ranges small enough to stay in a core's own cache until look has seen them; below two of
  // them a range costs more to hand out than its copy takes.
  constexpr std::size_t kRange = 256 * 1024;
  const auto plainly = [&] {
    const std::size_t count = read(buffer, capacity);
    look(buffer, count);
    return count;
  };
  if (m_waits || m_size == 0 || m_ended || pool.size() < 2 || capacity < 2 * kRange) {
    return plainly();
  }
  throwIfStopped();
  const off_t start = ::lseek(m_descriptor, 0, SEEK_CUR);
  if (start < 0) return plainly();
  const std::size_t range = kRange;
  struct Range {
    std::size_t wanted = 0;
    std::size_t got = 0;
    int error = 0;
  };
  std::vector<Range> ranges((capacity + range - 1) / range);
  pool.run([&](unsigned worker) {
    for (std::size_t index = worker; index < ranges.size(); index += pool.size()) {
      Range& part = ranges[index];
      const std::size_t offset = index * range;
      part.wanted = std::min(range, capacity - offset);
      while (part.got < part.wanted) {
        const ssize_t got =
            ::pread(m_descriptor, buffer + offset + part.got, part.wanted - part.got,
                    start + static_cast<off_t>(offset + part.got));
        if (got > 0) {
          part.got += static_cast<std::size_t>(got);
        } else if (got == 0) {
          break;
        } else if (errno != EINTR) {
          part.error = errno;
          break;
        }
      }
      look(buffer + offset, part.got);
    }
  });
  // The bytes read are those before the first range that came short: the file's end or a
  // failure, either of which ends the file as a plain read's would.
  std::size_t count = 0;
  for (const Range& part : ranges) {
    count += part.got;
    if (part.error != 0) m_error = part.error;
    if (part.got < part.wanted) {
      m_ended = true;
      break;
    }
  }
  if (::lseek(m_descriptor, start + static_cast<off_t>(count), SEEK_SET) < 0 && !m_ended) {
    m_error = errno;
    m_ended = true;
  }
  return count;
}

#endif

}  // namespace mosalint
