/*
 * Checks that the scale factor is percent / 100 times the environment's number, 125 on "1.5"
 * giving 1.25 x 1.5 = 1.875, and that empty, unreadable, zero or negative text counts as 1.
 */
#include "app/settings/interface_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace mosalint {
namespace {

TEST(InterfaceScale, TheSettingMultipliesTheFactorTheEnvironmentGives) {
  const struct {
    int percent;
    const char* environment;
    double factor;
  } cases[] = {
      {100, "", 1.0},      {150, "", 1.5},    {75, "", 0.75},   {200, "2", 4.0},
      {125, "1.5", 1.875}, {150, "abc", 1.5}, {150, "-2", 1.5}, {150, "0", 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + " on '" + c.environment + "'");
    EXPECT_DOUBLE_EQ(InterfaceScale::factorFor(c.percent, QByteArray(c.environment)), c.factor);
  }
}

}  // namespace
}  // namespace mosalint
