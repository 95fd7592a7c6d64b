#pragma once

// A file's bytes, read and written whole, for tests that look at what was written.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mosalint::testing {

/// The file's bytes; empty when it cannot be read.
inline QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Replaces the file's bytes; the test fails when it cannot be written.
inline void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

}  // namespace mosalint::testing
