#pragma once

// The lock file an editor leaves when it ends without letting its lock go (a crash, a kill):
// QLockFile's own contents, naming a process that has gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QString>

namespace mosalint::testing {

inline void leaveLockOfEndedEditor(const QString& lockPath) {
  const QString model = lockPath + QStringLiteral(".model");
  QByteArray contents;
  {
    QLockFile lock(model);
    ASSERT_TRUE(lock.tryLock());
    QFile file(model);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    contents = file.readAll();
  }
  // A process id that was in use a moment ago and is free now.
  QProcess ended;
  ended.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
  ASSERT_TRUE(ended.waitForStarted());
  const qint64 pid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished());
  contents.replace(0, contents.indexOf('\n'), QByteArray::number(pid));
  QFile lock(lockPath);
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(contents);
}

}  // namespace mosalint::testing
