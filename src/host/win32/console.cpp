#include "host/win32/console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

namespace mosalint {
namespace {

// A program of the GUI subsystem starts without standard handles unless its caller redirected
// them (to a file or a pipe); redirected ones must stay where they point.
bool hasStandardHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool reopenOnConsole(FILE* stream) {
  FILE* reopened = nullptr;
  return freopen_s(&reopened, "CONOUT$", "w", stream) == 0 && reopened != nullptr;
}

void connectStreams(bool output, bool error) {
  if (output && !reopenOnConsole(stdout) && _fileno(stdout) >= 0) _dup2(_fileno(stdout), 1);
  if (error && !reopenOnConsole(stderr) && _fileno(stdout) >= 0) _dup2(_fileno(stdout), 2);
  // The C++ streams follow the C streams again, and forget any failure from before.
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
  std::clog.clear();
}

}  // namespace

void attachConsole() {
  const bool outputRedirected = hasStandardHandle(STD_OUTPUT_HANDLE);
  const bool errorRedirected = hasStandardHandle(STD_ERROR_HANDLE);
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    connectStreams(!outputRedirected, !errorRedirected);
  } else if (IsDebuggerPresent()) {
    OpenConsole();
  }
}

void OpenConsole() {
  if (!AllocConsole()) return;
  connectStreams(true, true);
}

}  // namespace mosalint
