/*
 * Checks the app's version lookup and the address of its page of more apps against values compiled
 * into the test program. It also checks the scripted lookup that other tests can answer by hand,
 * in place of the system one.
 */
#include "app/platform/app_info.h"

#include <gtest/gtest.h>

#include "support/scripted_app_info.h"

namespace mosalint {
namespace {

// The first plus ends the version, so "2.1.0+7+beta" gives "2.1.0". Text without a plus stays
// whole, and a leading plus leaves nothing.
TEST(AppInfoTest, VersionIsTheProductVersionUpToTheFirstPlus) {
  const struct {
    const char* productVersion;
    const char* version;
  } cases[] = {
      {"1.0.6+6", "1.0.6"}, {"1.0.6", "1.0.6"},        {"", ""},
      {"+6", ""},           {"2.1.0+7+beta", "2.1.0"}, {"1.0.6-rc.1+build.5", "1.0.6-rc.1"},
      {"1.0.6+", "1.0.6"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(versionFromProductVersion(c.productVersion), c.version) << c.productVersion;
}

// The test program carries the same version as the editor: compiled in, or on Windows as its
// version resource.
TEST(AppInfoTest, SystemLookupAnswersOnceWithTheBuildsVersion) {
  EXPECT_EQ(readProductVersion(), std::optional<std::string>(MOSALINT_TEST_PRODUCT_VERSION));
  int answers = 0;
  std::optional<std::string> version;
  AppInfo::system()->getVersion([&](std::optional<std::string> answer) {
    ++answers;
    version = std::move(answer);
  });
  // Counted right after the call, so the system lookup has to answer before getVersion() returns.
  EXPECT_EQ(answers, 1);
  const std::string productVersion = MOSALINT_TEST_PRODUCT_VERSION;
  // Without a plus, find() gives npos and substr() keeps the whole text.
  EXPECT_EQ(version, productVersion.substr(0, productVersion.find('+')));
  EXPECT_FALSE(version->empty());
  EXPECT_EQ(version->find('+'), std::string::npos);
}

TEST(AppInfoTest, MoreAppsPageIsAnHttpsAddress) {
  EXPECT_EQ(moreAppsUrl(), MOSALINT_TEST_MORE_APPS_URL);
  EXPECT_TRUE(moreAppsUrl().starts_with("https://")) << moreAppsUrl();
}

TEST(ScriptedAppInfoTest, HoldsEachLookupUntilTheTestAnswersIt) {
  ScriptedAppInfo info;
  std::vector<std::optional<std::string>> answers;
  info.getVersion([&](std::optional<std::string> v) { answers.push_back(v); });
  info.getVersion([&](std::optional<std::string> v) { answers.push_back(v); });
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(info.pendingCount(), 2);
  EXPECT_TRUE(info.finishNext("1.0.6"));
  EXPECT_TRUE(info.finishNext(std::nullopt));
  // Both lookups were answered, oldest first, so nothing is pending and this value reaches no
  // callback.
  EXPECT_FALSE(info.finishNext("2.0.0"));
  EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"1.0.6", std::nullopt}));
}

}  // namespace
}  // namespace mosalint
