#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace mosalint {

class ModalDialog;
class Theme;

/// The title and icon of the dialog for one kind of refused project file.
struct LoadErrorLook {
  QString title;
  const char* icon;  // a Material icon name
};

/// "format", "corrupt", "size", "validation" and "palette" (a refused palette file) have their own
/// looks; any other kind (the load uses "error") has the "Load Error" one.
LoadErrorLook loadErrorLook(const QString& kind);

/// The dialog that explains a refused project file, over owner's window: the kind's icon in the
/// error colour above its title, "File: " and the file name, the message below, and "OK". File
/// name and message are shown as plain text. Returns the open dialog, which deletes itself.
ModalDialog* showLoadErrorDialog(const Theme& theme, QWidget* owner, const QString& fileName,
                                 const QString& message, const QString& kind);

}  // namespace mosalint
