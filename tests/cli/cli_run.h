#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>

#include "support/file_helpers.h"

namespace mosalint {

/// What one run of mosalint-cli gave.
struct CliRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

/// Runs mosalint-cli with arguments and input on its standard input.
inline CliRun cli(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  process.start(QStringLiteral(MOSALINT_CLI_PATH), arguments);
  process.write(input);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit)
      << "crashed: " << arguments.join(' ').toStdString();
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

/// A project file of tests/fixtures/project.
inline QString fixture(const char* name) {
  return QStringLiteral(MOSALINT_FIXTURES "/project/") + QString::fromUtf8(name);
}

using testing::contents;

}  // namespace mosalint
