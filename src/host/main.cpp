#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/screens/main_app.h"
#include "host/main_window.h"
#include "host/win32/host_platform.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt ends the process with abort() when it cannot reach the window system; starting the window
// is the only thing that can fail that way here, and it must end with exit code 1.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "mosalint: the main window cannot be created: %s\n",
                 text.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (previousHandler) {
    previousHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  auto platform = mosalint::HostPlatform::create();
  platform->beginProcess();
  mosalint::MainApp app(platform->commandLineArguments(argc, argv));

  previousHandler = qInstallMessageHandler(startupMessageHandler);
  // The arguments belong to the application; the toolkit is given none of them to act on.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  QApplication application(toolkitArgc, toolkitArgv);
  if (QGuiApplication::primaryScreen() == nullptr) {
    std::fprintf(stderr, "mosalint: the main window cannot be created: no screen is available\n");
    platform->endProcess();
    return 1;
  }
  app.configure(application);

  int exitCode = 1;
  {
    mosalint::MainWindow window(app);
    if (!window.createNative()) {
      std::fprintf(stderr, "mosalint: the main window cannot be created\n");
      platform->endProcess();
      return 1;
    }
    platform->windowCreated(reinterpret_cast<void*>(window.winId()));
    qInstallMessageHandler(previousHandler);
    window.showWhenFirstFrameReady();
    exitCode = application.exec();
  }
  platform->endProcess();
  return exitCode;
}
