/*
 * Checks the conversion of UTF-16 text to UTF-8 and the splitting of a Windows command line into
 * arguments, first on tables of literals and then on a real process. For the latter the test
 * program starts itself with --echo-arguments, collects through a pipe the hex lines the child
 * prints, and decodes them for comparison with the expected arguments.
 */
#include "host/win32/command_line.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "test_support.h"

namespace mosalint {
namespace {

// One unpaired surrogate empties the whole text, not just the bad character: an "a" and a "b"
// around a lone D800 are lost with it. That literal is written in two pieces because "b" is a hex
// digit and would otherwise be read as part of the escape.
TEST(ToUtf8Test, ConvertsValidTextAndEmptiesInvalidText) {
  const struct {
    const wchar_t* text;
    std::string utf8;
  } cases[] = {
      {nullptr, ""},
      {L"", ""},
      {L"mosalint", "mosalint"},
      {L"caf\u00e9", "caf\xC3\xA9"},
      {L"\u20ac 5", "\xE2\x82\xAC 5"},
      {L"\u6f22\u5b57", "\xE6\xBC\xA2\xE5\xAD\x97"},
      {L"\U0001F600", "\xF0\x9F\x98\x80"},  // a surrogate pair in UTF-16
      {L"a\xD800"
       L"b",
       ""},             // high surrogate without its low half
      {L"\xDC00", ""},  // low surrogate alone
      {L"ends\xD83D", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(c.text), c.utf8) << ::testing::PrintToString(c.utf8);
  }
}

// Quotes may open in the middle of an argument: two"  "words is one argument that keeps both
// spaces. An empty pair of quotes still counts as an argument, and one that cannot be converted
// becomes an empty string in its place, so those after it keep their positions.
TEST(CommandLineTest, SplitsLikeWindowsAndSkipsTheProgramPath) {
  const struct {
    const wchar_t* commandLine;
    std::vector<std::string> arguments;
  } cases[] = {
      {L"C:\\Tools\\mosalint.exe", {}},
      {L"\"C:\\Program Files\\Mosalint\\mosalint.exe\"", {}},
      {L"\"C:\\Program Files\\Mosalint\\mosalint.exe\" art.mosalint.json", {"art.mosalint.json"}},
      {L"mosalint.exe \"C:\\My Art\\caf\u00e9.mosalint.json\" --flag",
       {"C:\\My Art\\caf\xC3\xA9.mosalint.json", "--flag"}},
      {L"mosalint.exe \"\" two\"  \"words", {"", "two  words"}},
      {L"mosalint.exe ok \xDC00 end", {"ok", "", "end"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitCommandLineUtf8(c.commandLine), c.arguments)
        << ToUtf8(c.commandLine) << " -> " << ::testing::PrintToString(c.arguments);
  }
}

// Starts this test program with commandLine and returns what it printed.
std::string runSelf(std::wstring commandLine, DWORD* exitCode) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return "CreatePipe failed";
  // Both ends were created inheritable; this leaves the child only the end it writes to.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const std::wstring program = win32_test::selfPath();
  // CreateProcessW may write into the command line buffer, which is why runSelf takes its own copy
  // of the string.
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, nullptr, &startup, &process);
  // The parent's copy of the write end must be closed before reading, or the pipe would never
  // report its end and the loop below would hang.
  CloseHandle(writeEnd);
  std::string output;
  if (started) {
    char buffer[4096];
    DWORD count = 0;
    // The pipe is drained before waiting for the process, since a child blocked on a full pipe
    // could not exit.
    while (ReadFile(readEnd, buffer, sizeof(buffer), &count, nullptr) && count > 0)
      output.append(buffer, count);
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    output = "CreateProcessW failed: " + std::to_string(GetLastError());
  }
  CloseHandle(readEnd);
  return output;
}

// Two hex digits make one byte and a newline ends an argument, so "6F6B\r\n" gives "ok" and a
// blank line gives an empty argument. Text after the last newline is not returned.
std::vector<std::string> decodeHexLines(const std::string& output) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < output.size(); ++at) {
    const char c = output[at];
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (at + 1 < output.size()) {
      line.push_back(static_cast<char>(std::stoi(output.substr(at, 2), nullptr, 16)));
      ++at;
    }
  }
  return lines;
}

// The narrow argv of that process cannot spell the CJK text or the emoji; the wide command line
// can, and it is what the application gets.
TEST(CommandLineTest, ProcessArgumentsAreItsWideCommandLineAfterTheProgramPath) {
  const std::wstring commandLine = L"\"" + win32_test::selfPath() +
                                   L"\" --echo-arguments plain \"two words\" caf\u00e9 \"\" "
                                   L"\u6f22\U0001F600 bad\xD800 \"C:\\My Art\\a.mosalint.json\"";
  // Starts as a failure, because runSelf leaves it untouched when the process cannot be started.
  DWORD exitCode = 1;
  const std::string output = runSelf(commandLine, &exitCode);
  ASSERT_EQ(exitCode, 0u) << output;
  EXPECT_EQ(
      decodeHexLines(output),
      (std::vector<std::string>{"--echo-arguments", "plain", "two words", "caf\xC3\xA9", "",
                                "\xE6\xBC\xA2\xF0\x9F\x98\x80", "", "C:\\My Art\\a.mosalint.json"}))
      << output;
}

}  // namespace
}  // namespace mosalint
