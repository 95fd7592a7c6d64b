#pragma once

// Named pipes are POSIX; tests that hold a read with one build only there.
#ifndef _WIN32
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <future>
#include <string>
#include <thread>

namespace mosalint {

// A named pipe that holds a read of it until the test lets it go on: its writer opens it and then
// waits for the text to write.
class HeldFile {
 public:
  explicit HeldFile(QString path) : m_path(std::move(path)) {
    EXPECT_EQ(mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    m_writer = std::thread([this, ready = m_release.get_future()]() mutable {
      const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY);
      const std::string text = ready.get();
      if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
        ::close(fd);
      }
    });
  }
  ~HeldFile() {
    // A reader of our own lets a writer still waiting for one go on, whatever the test did.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
    if (!m_released) release("");
    m_writer.join();
    if (fd >= 0) ::close(fd);
  }
  const QString& path() const { return m_path; }
  void release(const std::string& text) {
    m_released = true;
    m_release.set_value(text);
  }

 private:
  QString m_path;
  std::promise<std::string> m_release;
  bool m_released = false;
  std::thread m_writer;
};

}  // namespace mosalint

#endif  // _WIN32
