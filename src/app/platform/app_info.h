#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mosalint {

/// Receives the version text ("1.0.6"), or nothing when the version could not be looked up.
using VersionCallback = std::function<void(std::optional<std::string>)>;

/// The application's version lookup. The about dialog starts one each time it builds its content
/// and shows "Version ..." until the answer comes.
class AppInfo {
 public:
  virtual ~AppInfo() = default;

  /// The running program's version: on Windows read from its executable's version resource,
  /// elsewhere the version this build was made with.
  static std::unique_ptr<AppInfo> system();

  /// Looks up the version text and calls done with it exactly once, on the calling thread: the
  /// system lookup before getVersion returns, others (a test's) later. A caller whose screen may
  /// be gone by then checks that it still exists.
  virtual void getVersion(VersionCallback done) = 0;
};

/// The version text of a product-version string: all of it before the first "+" ("1.0.6" for
/// "1.0.6+6"), all of it when it has no "+".
std::string versionFromProductVersion(std::string_view productVersion);

/// The running program's product-version string ("1.0.6+6"). On Windows: the ProductVersion of the
/// executable's version resource, an empty text when the resource has none, nothing when the
/// resource cannot be read. Elsewhere: the build's setting.
std::optional<std::string> readProductVersion();

/// The maker's page of other applications, an https address (the build setting
/// MOSALINT_MORE_APPS_URL).
std::string_view moreAppsUrl();

}  // namespace mosalint
