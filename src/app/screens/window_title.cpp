/*
 * Puts the window's title together from the file's name and the unsaved flag; unsaved work with an
 * empty name is shown as Untitled.
 */
#include "app/screens/window_title.h"

namespace mosalint {

QString editorWindowTitle(const QString& fileName, bool unsaved) {
  const QString editor = QString::fromLatin1(kWindowTitle);
  if (fileName.isEmpty() && !unsaved) return editor;
  const QString name = fileName.isEmpty() ? QStringLiteral("Untitled") : fileName;
  return name + (unsaved ? QStringLiteral(" \u2022") : QString()) + QStringLiteral(" \u2014 ") +
         editor;
}

}  // namespace mosalint
