#pragma once

// A named pipe with a reader on the other end, for tests of writers that must write into a FIFO
// rather than replace it. POSIX only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <future>

namespace mosalint::testing {

class FifoReceiver {
 public:
  /// Makes the FIFO at path and starts reading it. It is also held open for writing until
  /// received(), so the reader neither waits for a writer that never comes nor sees the end
  /// before the writer's data.
  explicit FifoReceiver(const QString& path) : m_path(path) {
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    m_keeper = ::open(QFile::encodeName(path).constData(), O_RDWR);
    EXPECT_GE(m_keeper, 0);
    std::promise<void> opened;
    std::future<void> isOpen = opened.get_future();
    // Plain POSIX calls: a QObject (QFile) made first on a thread of the test's own, in a
    // program without a QCoreApplication, leaves Qt's per-thread data behind at exit, which
    // LeakSanitizer reports.
    m_received = std::async(std::launch::async,
                            [name = QFile::encodeName(path), opened = std::move(opened)]() mutable {
                              const int reader = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
                              opened.set_value();
                              if (reader < 0) return QByteArray("not opened");
                              QByteArray data;
                              char chunk[65536];
                              for (;;) {
                                const ssize_t count = ::read(reader, chunk, sizeof chunk);
                                if (count > 0) {
                                  data.append(chunk, count);
                                } else if (count == 0 || errno != EINTR) {
                                  break;
                                }
                              }
                              ::close(reader);
                              return data;
                            });
    isOpen.wait();
  }
  ~FifoReceiver() {
    if (m_keeper >= 0) ::close(m_keeper);
  }

  /// Everything written into the FIFO, once the writer is done.
  QByteArray received() {
    ::close(m_keeper);
    m_keeper = -1;
    return m_received.get();
  }

  /// Still a FIFO: the writer did not replace it.
  bool isStillAFifo() const {
    struct stat status {};
    return ::lstat(QFile::encodeName(m_path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
  }

 private:
  QString m_path;
  int m_keeper = -1;
  std::future<QByteArray> m_received;
};

}  // namespace mosalint::testing
