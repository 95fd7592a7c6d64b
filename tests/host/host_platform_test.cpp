#include "host/win32/host_platform.h"

#include <gtest/gtest.h>

namespace mosalint {
namespace {

// The platform of the Linux and macOS builds; Windows has its own (tests/host/win32).
TEST(HostPlatformTest, ArgumentsAfterTheProgramPathAsUtf8) {
  const HostPlatform platform;
  char program[] = "/opt/mosalint/mosalint";
  char first[] = "--flag";
  char second[] = "caf\xC3\xA9 \xE2\x80\x94 file.json";
  char* argv[] = {program, first, second, nullptr};
  EXPECT_EQ(platform.commandLineArguments(3, argv),
            (std::vector<std::string>{"--flag", "caf\xC3\xA9 \xE2\x80\x94 file.json"}));
  EXPECT_TRUE(platform.commandLineArguments(1, argv).empty());
}

}  // namespace
}  // namespace mosalint
