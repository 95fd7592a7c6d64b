#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/app_services.h"
#include "app/theme/theme.h"

class QApplication;
class QWidget;

namespace mosalint {

class HomeScreen;

/// The root of the editor application: its app-wide settings and its only screen.
class MainApp {
 public:
  static constexpr const char* kTitle = "Mosalint";

  /// arguments: the command line after the program's path, as UTF-8 (`mosalint [FILE]`).
  /// services: the platform services; the system's stand in for those missing.
  explicit MainApp(std::vector<std::string> arguments = {}, AppServices services = {});

  /// Applies the application's name, its one locale, English (United States), and its theme,
  /// and starts the platform services. Runs once the application object exists, before build.
  void configure(QApplication& application);

  /// Builds the editor screen into parent and offers the recovery copies that editors which
  /// ended without closing normally left. Then a project file named on the command line is
  /// loaded as "Load Project" would load it (unless work was recovered); a refused one leaves the
  /// blank document with its dialog.
  HomeScreen* build(QWidget* parent) const;

  const std::vector<std::string>& arguments() const { return m_arguments; }
  /// The project file among arguments: the first that is not an option (does not start with
  /// "-"), or the one after "--"; nothing when there is none.
  static std::optional<QString> projectArgument(const std::vector<std::string>& arguments);
  /// The theme; configure makes it.
  const Theme& theme() const { return *m_theme; }
  /// The remembered settings: those the services name, else (after configure) settings in memory.
  SettingsStore& settings() const { return *m_services.settings; }

 private:
  std::vector<std::string> m_arguments;
  AppServices m_services;
  // Made by configure: its fonts need the application object.
  std::optional<Theme> m_theme;
};

}  // namespace mosalint
