#include "app/screens/main_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>

#include "app/screens/home_screen.h"

namespace mosalint {

MainApp::MainApp(std::vector<std::string> arguments, AppServices services)
    : m_arguments(std::move(arguments)), m_services(std::move(services)) {}

std::optional<QString> MainApp::projectArgument(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      if (i + 1 < arguments.size() && !arguments[i + 1].empty())
        return QString::fromStdString(arguments[i + 1]);
      return std::nullopt;
    }
    if (!argument.empty() && argument.front() != '-') return QString::fromStdString(argument);
  }
  return std::nullopt;
}

void MainApp::configure(QApplication& application) {
  // Only the name: a display name would be appended to the window's own title.
  application.setApplicationName(QString::fromLatin1(kTitle));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  m_theme.emplace(Theme::standard());
  m_theme->applyTo(application);
  m_services = m_services.completed();
  if (!m_services.noteRecentFile) m_services.noteRecentFile = AppServices::desktopRecentFiles();
  // Needs the application's name, which names the folder.
  if (m_services.recoveryFolder.isEmpty())
    m_services.recoveryFolder = RecoveryCommands::standardFolder();
}

HomeScreen* MainApp::build(QWidget* parent) const {
  auto* screen = new HomeScreen(theme(), m_services, parent);
  std::optional<QFileInfo> file;
  if (const std::optional<QString> argument = projectArgument(m_arguments)) file.emplace(*argument);
  // Work an editor left unsaved when it ended is offered first. The file opens after the answer,
  // unless work was recovered: opening it would replace that work again.
  screen->recovery().offerAtStart([screen, file](bool recovered) {
    if (!file) return;
    if (recovered) {
      screen->showSnack(QStringLiteral("Recovered unsaved work; not opened: ") + file->fileName());
    } else {
      screen->file().loadFile(file->absoluteFilePath(), file->fileName());
    }
  });
  return screen;
}

}  // namespace mosalint
