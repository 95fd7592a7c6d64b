#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/screens/main_app.h"
#include "app/settings/interface_scale.h"
#include "app/settings/settings_store.h"
#include "host/main_window.h"
#include "host/native_message_forwarder.h"
#include "host/win32/host_platform.h"
#ifdef MOSALINT_SESSION_BUS
#include "host/linux/session_bus_warm_up.h"
#endif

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
  // The settings come first: the interface's size must be known before the toolkit starts.
  mosalint::AppServices services;
  services.settings =
      std::make_shared<mosalint::SettingsStore>(mosalint::SettingsStore::userFilePath());
  mosalint::InterfaceScale::applyBeforeStart(*services.settings);
  // The platform's own list where it keeps one (Windows), else the desktop's file (Linux).
  services.noteRecentFile = [host = platform.get(),
                             desktop =
                                 mosalint::AppServices::desktopRecentFiles()](const QString& path) {
    if (!host->noteRecentFile(path.toStdString()) && desktop) desktop(path);
  };
  mosalint::MainApp app(platform->commandLineArguments(argc, argv), std::move(services));

  previousHandler = qInstallMessageHandler(startupMessageHandler);
  // The arguments belong to the application; the toolkit is given none of them to act on.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  QApplication application(toolkitArgc, toolkitArgv);
#ifdef MOSALINT_SESSION_BUS
  // Found while the theme and the window are made, not waited for by the first widget.
  const mosalint::SessionBusWarmUp sessionBus;
#endif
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
    // On Windows the outer window goes to (10, 10) and 1280 x 720 (or where it last was) scaled
    // by the DPI of the monitor nearest to its origin, and the title bar follows the system's app
    // colour mode, also when the user switches it later.
    platform->windowCreated(reinterpret_cast<void*>(window.winId()), window.startFrame());
    mosalint::NativeMessageForwarder forwarder(*platform);
    application.installNativeEventFilter(&forwarder);
    qInstallMessageHandler(previousHandler);
    window.showWhenFirstFrameReady();
    exitCode = application.exec();
  }
  platform->endProcess();
  return exitCode;
}
