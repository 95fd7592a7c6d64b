#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace mosalint {

class WorkerPool;

/// A file read once from start to end, whose opening and reading wait without end on nothing: a
/// named pipe or a device with nothing to give yet (no writer, or a writer that writes nothing) is
/// waited for in short steps, each of which looks at the stop flag. Regular files are read
/// plainly, at full speed.
///
/// On Windows a pipe is waited for in the same steps; a console or another character device is
/// read plainly, so its read waits for input and the stop flag is looked at between blocks only.
class InputFile {
 public:
  /// Thrown by read once the stop flag is set.
  class Stopped : public std::runtime_error {
   public:
    Stopped() : std::runtime_error("Reading was stopped.") {}
  };

  /// Opens path for reading; stop, when given, must outlive the file (without it a read waits
  /// for as long as the file has nothing to give, as a plain read does). Throws
  /// std::runtime_error ("Cannot open "PATH": REASON") when the file cannot be opened.
  explicit InputFile(const std::filesystem::path& path, const std::atomic<bool>* stop = nullptr);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// The size of a regular file; 0 for anything else (a pipe, a device).
  std::uint64_t size() const { return m_size; }

  /// Fills buffer with up to capacity bytes, fewer only at the file's end; returns how many, 0
  /// at the end. A failed read ends the file too and is told by checkRead. Throws Stopped once
  /// the stop flag is set.
  std::size_t read(char* buffer, std::size_t capacity);

  /// As read; a large read of a regular file is split into ranges that pool's threads read at
  /// once (one thread copies the system's cached pages several times slower than a few do).
  /// look(bytes, count) is called for every range of the bytes read, on the thread that read it
  /// just after, while they are in its cache. Not to be called from two threads at once.
  std::size_t read(char* buffer, std::size_t capacity, WorkerPool& pool,
                   const std::function<void(const char* bytes, std::size_t count)>& look);

  /// Throws std::runtime_error ("Cannot read "PATH": REASON") when a read failed.
  void checkRead() const;

 private:
  void throwIfStopped() const;
  /// Waits one step for the file to have something to give (data, its end or a failure); false
  /// when the step ended first.
  bool waitForInput();

  std::filesystem::path m_path;
  const std::atomic<bool>* m_stop;
  std::uint64_t m_size = 0;
  int m_error = 0;  // the errno of the failed read
  bool m_ended = false;
#ifdef _WIN32
  std::FILE* m_file = nullptr;
  void* m_pipe = nullptr;  // the file's handle when it is a pipe read in steps
#else
  int m_descriptor = -1;
  bool m_waits = false;  // a pipe, socket or character device: read in steps
#endif
};

}  // namespace mosalint
