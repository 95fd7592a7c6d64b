#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/screens/main_app.h"
#include "host/main_window.h"
#include "host/native_message_forwarder.h"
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
  // On Windows: the parent's console, COM for this thread as a single-threaded apartment, and the
  // wide command line. Per-monitor DPI awareness v2 comes from the executable's manifest.
  auto platform = mosalint::HostPlatform::create();
  platform->beginProcess();
  mosalint::MainApp app(platform->commandLineArguments(argc, argv));

  previousHandler = qInstallMessageHandler(startupMessageHandler);
  // The arguments belong to the application; the toolkit is given none of them to act on.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  QApplication application(toolkitArgc, toolkitArgv);
  // Docks and task bars match the window to the installed mosalint.desktop (and its icon).
  QGuiApplication::setDesktopFileName(QStringLiteral("mosalint"));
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
    // On Windows the outer window goes to (10, 10) and 1280 x 720 scaled by the DPI of the
    // monitor nearest to (10, 10), and the title bar follows the system's app colour mode, also
    // when the user switches it later.
    platform->windowCreated(reinterpret_cast<void*>(window.winId()),
                            {mosalint::MainWindow::kX, mosalint::MainWindow::kY,
                             mosalint::MainWindow::kWidth, mosalint::MainWindow::kHeight});
    mosalint::NativeMessageForwarder forwarder(*platform);
    application.installNativeEventFilter(&forwarder);
    qInstallMessageHandler(previousHandler);
    window.showWhenFirstFrameReady();
    exitCode = application.exec();
  }
  platform->endProcess();
  return exitCode;
}
