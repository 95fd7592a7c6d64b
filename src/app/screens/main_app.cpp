#include "app/screens/main_app.h"

#include <QApplication>
#include <QLocale>

#include "app/screens/home_screen.h"

namespace mosalint {

MainApp::MainApp(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {}

void MainApp::configure(QApplication& application) {
  // Only the name: a display name would be appended to the window's own title.
  application.setApplicationName(QString::fromLatin1(kTitle));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  m_theme.emplace(Theme::standard());
  m_theme->applyTo(application);
}

HomeScreen* MainApp::build(QWidget* parent) const {
  return new HomeScreen(theme(), parent);
}

}  // namespace mosalint
