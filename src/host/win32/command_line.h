#pragma once

#include <string>
#include <vector>

namespace mosalint {

/// text as UTF-8. A null text, an empty one and one that is not valid UTF-16 (an unpaired
/// surrogate) all give an empty text.
std::string ToUtf8(const wchar_t* text);

/// The arguments of commandLine, split the way Windows programs split theirs, without the first
/// (the program's path), each as ToUtf8 gives it. Empty when the line cannot be split.
std::vector<std::string> splitCommandLineUtf8(const wchar_t* commandLine);

/// The arguments of this process's command line: splitCommandLineUtf8 of GetCommandLineW().
std::vector<std::string> CommandLineArgumentsUtf8();

}  // namespace mosalint
