// The Windows half of the core's InputFile, which only this program runs: a named pipe whose
// writer gives nothing is waited for in steps that the stop flag ends, a pipe's bytes are read to
// its end, and a file is read plainly.
#include "core/util/input_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace mosalint {
namespace {

using namespace std::chrono_literals;

// The server end of a named pipe of this test's own, which writes what it is told to.
class PipeServer {
 public:
  explicit PipeServer(const wchar_t* name)
      : m_path(std::wstring(L"\\\\.\\pipe\\mosalint_input_file_test_") + name) {
    m_handle = CreateNamedPipeW(m_path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                4096, 4096, 0, nullptr);
    EXPECT_NE(m_handle, INVALID_HANDLE_VALUE);
  }
  ~PipeServer() { close(); }

  const std::wstring& path() const { return m_path; }
  // Waits for the reader, writes text and waits until it has been read.
  void write(const std::string& text) {
    ConnectNamedPipe(m_handle, nullptr);  // at once when the reader is there already
    DWORD written = 0;
    EXPECT_TRUE(
        WriteFile(m_handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    FlushFileBuffers(m_handle);
  }
  // The writer goes: the reader is at the end.
  void close() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
  }

 private:
  std::wstring m_path;
  HANDLE m_handle = INVALID_HANDLE_VALUE;
};

// Reads the whole file: its text, "stopped", or the failure's message.
std::string readAll(const std::filesystem::path& path, const std::atomic<bool>* stop) {
  try {
    InputFile file(path, stop);
    std::string text;
    char buffer[5];  // small, so that a read is several blocks
    while (const std::size_t count = file.read(buffer, sizeof buffer))
      text.append(buffer, count);
    file.checkRead();
    return text;
  } catch (const InputFile::Stopped&) {
    return "stopped";
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

TEST(InputFile, StopEndsTheWaitForAPipeWhoseWriterGivesNothing) {
  PipeServer server(L"stop");
  std::atomic<bool> stop = false;
  std::future<std::string> outcome =
      std::async(std::launch::async, [&] { return readAll(server.path(), &stop); });
  EXPECT_EQ(outcome.wait_for(100ms), std::future_status::timeout) << "it waits for bytes";
  stop = true;
  const bool ended = outcome.wait_for(10s) == std::future_status::ready;
  if (!ended) server.close();  // lets the read end, so that the test ends
  ASSERT_TRUE(ended) << "the stop ends the wait";
  EXPECT_EQ(outcome.get(), "stopped");
}

TEST(InputFile, APipesBytesAreReadToItsEndWithOrWithoutAStopFlag) {
  const std::atomic<bool> unset = false;
  for (const std::atomic<bool>* stop : {static_cast<const std::atomic<bool>*>(nullptr), &unset}) {
    SCOPED_TRACE(stop ? "with a stop flag" : "without");
    PipeServer server(stop ? L"flag" : L"plain");
    std::future<std::string> outcome =
        std::async(std::launch::async, [&] { return readAll(server.path(), stop); });
    server.write("{\"width\": ");
    std::this_thread::sleep_for(50ms);
    server.write("2}");
    server.close();
    EXPECT_EQ(outcome.get(), "{\"width\": 2}");
  }
}

TEST(InputFile, AFileIsReadWithItsSizeAndAMissingOneIsNamed) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path path = folder / "mosalint_input_file_test.json";
  std::FILE* out = _wfopen(path.c_str(), L"wb");
  ASSERT_NE(out, nullptr);
  std::fputs("{\"width\": 2}", out);
  std::fclose(out);
  const std::atomic<bool> stop = false;
  EXPECT_EQ(InputFile(path, &stop).size(), 12u);
  EXPECT_EQ(readAll(path, &stop), "{\"width\": 2}");
  std::filesystem::remove(path);
  const std::u8string name = path.u8string();
  EXPECT_EQ(readAll(path, &stop), "Cannot open \"" + std::string(name.begin(), name.end()) +
                                      "\": No such file or directory");
}

}  // namespace
}  // namespace mosalint
