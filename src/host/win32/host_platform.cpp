#include "host/win32/host_platform.h"

#ifdef _WIN32
#include "host/win32/win32_host_platform.h"
#endif

namespace mosalint {

// On Linux and macOS argv already holds the bytes the file system uses, UTF-8 in practice.
std::vector<std::string> HostPlatform::commandLineArguments(int argc, char** argv) const {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.emplace_back(argv[i]);
  return arguments;
}

std::unique_ptr<HostPlatform> HostPlatform::create() {
#ifdef _WIN32
  return std::make_unique<Win32HostPlatform>();
#else
  return std::make_unique<HostPlatform>();
#endif
}

}  // namespace mosalint
