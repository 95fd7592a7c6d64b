/*
 * Turns the process's wide command line into UTF-8 arguments: the system splits the line, each
 * piece is converted on its own, and the program's path at index 0 is dropped.
 */
#include "host/win32/command_line.h"

#include <windows.h>
// shellapi.h needs the declarations of windows.h first.
#include <shellapi.h>

#include <cwchar>

namespace mosalint {

std::string ToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  // The measured length counts the terminator, which the result does not keep.
  const int measured =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (measured <= 1) return {};
  const int length = measured - 1;
  std::string utf8(static_cast<std::size_t>(length), '\0');
  // This call gets the length without the terminator, so no byte is written past the buffer: "é"
  // measures 3, length is 2, and 2 bytes must come back.
  const int converted =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(std::wcslen(text)),
                          utf8.data(), length, nullptr, nullptr);
  if (converted != length) return {};
  return utf8;
}

std::vector<std::string> splitCommandLineUtf8(const wchar_t* commandLine) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
  if (arguments == nullptr) return {};
  std::vector<std::string> utf8;
  // An argument that cannot be converted stays in the list as an empty text, so the later ones
  // keep their positions.
  for (int i = 1; i < count; ++i)
    utf8.push_back(ToUtf8(arguments[i]));
  // The array and its strings are one block, freed once after the last conversion.
  LocalFree(arguments);
  return utf8;
}

std::vector<std::string> CommandLineArgumentsUtf8() {
  return splitCommandLineUtf8(GetCommandLineW());
}

}  // namespace mosalint
