#pragma once

#include <QString>
#include <string>
#include <vector>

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

  /// Applies the application's name and its one locale, English (United States).
  void configure(QApplication& application) const;

  /// Builds the editor screen into parent.
  HomeScreen* build(QWidget* parent) const;

  const std::vector<std::string>& arguments() const { return m_arguments; }

 private:
  std::vector<std::string> m_arguments;
};

}  // namespace mosalint
