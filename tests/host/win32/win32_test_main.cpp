// The Windows host tests. Started with --echo-arguments, the program instead prints the
// arguments the host platform gives the application, one a line in hexadecimal, so that a test
// can start it with a command line of its choice.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "host/win32/host_platform.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--echo-arguments") == 0) {
    for (const std::string& argument :
         mosalint::HostPlatform::create()->commandLineArguments(argc, argv)) {
      for (const unsigned char byte : argument)
        std::printf("%02x", byte);
      std::printf("\n");
    }
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
