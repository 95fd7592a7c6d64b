#pragma once

#include <QString>

namespace mosalint {

/// The window's title on its own: the editor with nothing saved or loaded yet and no change.
inline constexpr const char* kWindowTitle = "mosalint";

/// The title of the editor's window, as desktop users expect it: the file's name, a bullet for
/// unsaved work, then the editor. "drawing.mosalint.json — mosalint" for a file as saved,
/// "drawing.mosalint.json • — mosalint" with changes since, "Untitled • — mosalint" for work no
/// file holds yet, and "mosalint" alone before any.
QString editorWindowTitle(const QString& fileName, bool unsaved);

}  // namespace mosalint
