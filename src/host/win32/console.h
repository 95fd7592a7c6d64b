#pragma once

namespace mosalint {

/// Lets a program started from a console write to it: attaches to the parent process's console
/// and connects standard output and error to it unless they were redirected already. Without a
/// parent console, opens a console of its own when a debugger is attached (OpenConsole).
void attachConsole();

/// Opens a new console and reopens standard output and error on it; does nothing when no console
/// can be opened.
void OpenConsole();

}  // namespace mosalint
