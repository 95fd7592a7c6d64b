#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace mosalint {

class Theme;
struct RecoveryCopy;
template <typename T>
class ResultDialog;

/// The answers of the "Recover unsaved work?" dialog.
enum class RecoverChoice { Discard, Recover };

/// When a copy was written, as the dialog says it: "Today, 3:04 PM", "Yesterday, 11:20 PM" or
/// "Jan 2, 2025, 3:04 AM", now being the time the dialog opens.
QString recoveryTimeText(const QDateTime& written, const QDateTime& now);
/// What a copy holds, as far as is known before it is read: "32 × 32 · 4 frames · 1.2 MB".
QString recoverySizeText(const RecoveryCopy& copy);

/// Offers a recovery copy an earlier editor left: its time and size, "Discard" and the filled
/// "Recover", which has the keyboard focus. done gets the answer, or nothing when the dialog was
/// closed another way (Escape, a click beside it).
ResultDialog<RecoverChoice>* showRecoverDialog(
    const Theme& theme, QWidget* owner, const RecoveryCopy& copy, const QDateTime& now,
    std::function<void(std::optional<RecoverChoice>)> done);

}  // namespace mosalint
