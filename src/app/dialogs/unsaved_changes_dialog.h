#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace mosalint {

class Theme;
template <typename T>
class ResultDialog;

/// The answers of the "Unsaved Changes" dialog.
enum class UnsavedChoice { Discard, Cancel, Save };

/// Asks what to do with unsaved changes: "Discard", "Cancel" and the emphasised "Save". done gets
/// the answer, or nothing when the dialog was closed another way (Escape, a click beside it).
ResultDialog<UnsavedChoice>* showUnsavedChangesDialog(
    const Theme& theme, QWidget* owner, std::function<void(std::optional<UnsavedChoice>)> done);

}  // namespace mosalint
