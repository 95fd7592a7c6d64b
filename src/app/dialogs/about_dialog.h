#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace mosalint {

class AppInfo;
class ModalDialog;
class Theme;
class UrlOpener;

/// The about dialog's version line: "Version ..." while the lookup runs (nothing yet), then
/// "Version " and the version, or "Version ?" when the lookup failed.
QString aboutVersionLine(const std::optional<std::optional<std::string>>& lookup);

/// Shows the about dialog over owner's window: the name "Mosalint", the version (a fresh lookup
/// in appInfo), the description, "More Apps", which hands moreAppsUrl to the browser and keeps
/// the dialog open, and "Close". When the browser fails with an error while the dialog is still
/// shown, showSnack gets "Failed to open browser: " and the error.
ModalDialog* showAboutAppDialog(const Theme& theme, QWidget* owner, AppInfo& appInfo,
                                std::shared_ptr<UrlOpener> urlOpener, const QString& moreAppsUrl,
                                std::function<void(const QString&)> showSnack);

}  // namespace mosalint
