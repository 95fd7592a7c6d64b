// A project read can be stopped: the stop flag ends a read that waits on a named pipe (no writer
// yet, or a writer that writes nothing) and a read of a regular file between its blocks. A pipe
// whose writer comes late is still read whole.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/project/project_io.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mosalint {
namespace {

using namespace std::chrono_literals;

// Long enough that only a read that never ends reaches it.
constexpr auto kNeverEnds = 10s;

const Project& smallProject() {
  static const Project project("pixel_art", 2, 2, {LayerData("Frame 1", true, 1.0, {1, 2, 3, 4})},
                               {}, {});
  return project;
}

// How a read ended: "stopped", "read WxH", or the exception's text.
std::string outcomeOf(const std::function<Project()>& read) {
  try {
    const Project project = read();
    return "read " + std::to_string(project.width()) + "x" + std::to_string(project.height());
  } catch (const InputFile::Stopped&) {
    return "stopped";
  } catch (const std::exception& error) {
    return error.what();
  }
}

class ProjectReadStop : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(m_folder); }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::filesystem::path path(const std::string& name) const { return m_folder / name; }

  std::filesystem::path m_folder =
      std::filesystem::temp_directory_path() /
      ("mosalint_read_stop_" +
       std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id())));
};

TEST_F(ProjectReadStop, StopEndsTheReadOfARegularFileBetweenBlocks) {
  std::vector<std::uint32_t> pixels(512 * 512, 0xFF112233u);
  const Project large("pixel_art", 512, 512, {LayerData("Frame 1", true, 1.0, pixels)}, {}, {});
  const std::filesystem::path file = path("large.json");
  std::ofstream(file, std::ios::binary) << projectToJson(large);
  ASSERT_GT(std::filesystem::file_size(file), 2u << 20) << "several blocks";

  struct Case {
    const char* name;
    bool stopFirst;       // set before the read starts
    bool stopAtProgress;  // set when the first block is told
    std::string outcome;
    int reports;
  };
  const Case cases[] = {
      {"never stopped", false, false, "read 512x512", -1},
      {"stopped before the first block", true, false, "stopped", 0},
      {"stopped after the first block", false, true, "stopped", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> stop = c.stopFirst;
    int reports = 0;
    const std::string outcome = outcomeOf([&] {
      return projectFromFile(
          file,
          [&](std::uint64_t, std::uint64_t) {
            ++reports;
            if (c.stopAtProgress) stop = true;
          },
          &stop);
    });
    EXPECT_EQ(outcome, c.outcome);
    if (c.reports >= 0) {
      EXPECT_EQ(reports, c.reports);
    }
  }
}

#ifndef _WIN32

// A named pipe made for one case, and a read of it on a thread of its own. Whatever the case
// did, the pipe's end lets a read that still waits go on, so a failing case cannot hang the suite.
class Pipe {
 public:
  explicit Pipe(std::filesystem::path path) : m_path(std::move(path)) {
    EXPECT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
  }
  ~Pipe() {
    if (m_holder >= 0) ::close(m_holder);
    for (int tries = 0; m_outcome.valid() && !m_ended && tries < 1000; ++tries) {
      const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      std::this_thread::sleep_for(10ms);
    }
    if (m_outcome.valid()) m_outcome.wait();
    std::filesystem::remove(m_path);
  }

  /// Holds the pipe open for writing (and reading, so that no reader is needed) and writes text.
  void hold(const std::string& text) {
    m_holder = ::open(m_path.c_str(), O_RDWR);
    ASSERT_GE(m_holder, 0);
    ASSERT_EQ(::write(m_holder, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  /// Starts reading the pipe as a project file.
  std::future<std::string>& read(const std::atomic<bool>* stop) {
    m_outcome = std::async(std::launch::async, [this, stop] {
      std::string outcome = outcomeOf([&] { return projectFromFile(m_path, nullptr, stop); });
      m_ended = true;
      return outcome;
    });
    return m_outcome;
  }

  /// Opens the pipe for writing (unless the read has ended), writes text in two pieces with a
  /// pause between them, and closes it.
  void write(const std::string& text) {
    int end = -1;
    while (end < 0 && !m_ended) {
      end = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
      if (end < 0) std::this_thread::sleep_for(5ms);
    }
    if (end < 0) return;
    const std::size_t half = text.size() / 2;
    [[maybe_unused]] ssize_t written = ::write(end, text.data(), half);
    std::this_thread::sleep_for(50ms);
    written = ::write(end, text.data() + half, text.size() - half);
    ::close(end);
  }

 private:
  std::filesystem::path m_path;
  int m_holder = -1;
  std::atomic<bool> m_ended = false;
  std::future<std::string> m_outcome;
};

TEST_F(ProjectReadStop, StopEndsAReadThatWaitsOnANamedPipe) {
  const std::string json = projectToJson(smallProject());
  struct Case {
    const char* name;
    bool writer;
    std::string written;
  };
  const Case cases[] = {
      {"no writer has opened it", false, ""},
      {"a writer holds it and writes nothing", true, ""},
      {"a writer wrote half a document and waits", true, json.substr(0, json.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pipe pipe(path("pipe.json"));
    if (c.writer) pipe.hold(c.written);
    std::atomic<bool> stop = false;
    std::future<std::string>& outcome = pipe.read(&stop);
    EXPECT_EQ(outcome.wait_for(100ms), std::future_status::timeout) << "it waits for bytes";
    stop = true;
    ASSERT_EQ(outcome.wait_for(kNeverEnds), std::future_status::ready) << "the stop ends it";
    EXPECT_EQ(outcome.get(), "stopped");
  }
}

TEST_F(ProjectReadStop, APipesWriterThatComesLateIsWaitedFor) {
  const std::atomic<bool> unset = false;
  struct Case {
    const char* name;
    const std::atomic<bool>* stop;
  };
  for (const Case& c : {Case{"without a stop flag", nullptr}, Case{"with one unset", &unset}}) {
    SCOPED_TRACE(c.name);
    Pipe pipe(path("late.json"));
    std::future<std::string>& outcome = pipe.read(c.stop);
    // A pipe no writer has opened yet is not at its end: the read waits for the writer.
    std::this_thread::sleep_for(200ms);
    pipe.write(projectToJson(smallProject()));
    ASSERT_EQ(outcome.wait_for(kNeverEnds), std::future_status::ready);
    EXPECT_EQ(outcome.get(), "read 2x2");
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace mosalint
