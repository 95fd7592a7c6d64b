// Widget tests need one QApplication; they run on the off-screen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Per-user data (the recovery copies, the desktop's recent files) and settings go to folders
    // of this run's own, never the user's.
#ifdef Q_OS_WIN
  QStandardPaths::setTestModeEnabled(true);
#else
  const QTemporaryDir userData;
  qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
  const QTemporaryDir userConfig;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
#endif
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
