#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/theme/theme.h"

class QApplication;
class QWidget;

namespace mosalint {

class HomeScreen;

/// The root of the editor application: its app-wide settings and its only screen.
class MainApp {
 public:
  static constexpr const char* kTitle = "Mosalint";

  /// arguments: the command line after the program's path, as UTF-8; the editor does not read
  /// them.
  explicit MainApp(std::vector<std::string> arguments = {});

  /// Applies the application's name, its one locale, English (United States), and its theme.
  /// Runs once the application object exists, before build.
  void configure(QApplication& application);

  /// Builds the editor screen into parent.
  HomeScreen* build(QWidget* parent) const;

  const std::vector<std::string>& arguments() const { return m_arguments; }
  /// The theme; configure makes it.
  const Theme& theme() const { return *m_theme; }

 private:
  std::vector<std::string> m_arguments;
  // Made by configure: its fonts need the application object.
  std::optional<Theme> m_theme;
};

}  // namespace mosalint
