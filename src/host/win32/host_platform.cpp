#include "host/win32/host_platform.h"

#include <QString>

namespace mosalint {

std::vector<std::string> HostPlatform::commandLineArguments(int argc, char** argv) const {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
  return arguments;
}

// The Windows behaviour (console, COM, title bar, wide command line) gets its own subclass here;
// until then every platform uses the defaults.
std::unique_ptr<HostPlatform> HostPlatform::create() {
  return std::make_unique<HostPlatform>();
}

}  // namespace mosalint
