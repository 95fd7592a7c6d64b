#pragma once

#include <QString>
#include <optional>

#include "app/widgets/result_dialog.h"

class QAbstractButton;

namespace mosalint {

class TextField;

/// What the "Frame Duration" dialog answers: the duration in milliseconds (nothing: follow the
/// frame rate) and whether it is for every frame or the current one.
struct FrameDurationChoice {
  std::optional<int> durationMs;
  bool allFrames = false;
  friend bool operator==(const FrameDurationChoice&, const FrameDurationChoice&) = default;
};

/// The "Frame Duration" dialog: a "Duration" field in milliseconds holding the frame's own
/// duration (empty while it follows the frame rate; emptied, it follows the rate again), "Set
/// for All Frames" and "Set". A value that is not a whole number from 1 to 65535 sets nothing.
class FrameDurationDialog : public ResultDialog<FrameDurationChoice> {
 public:
  static constexpr int kWidth = 300;

  FrameDurationDialog(const Theme& theme, QWidget* owner, std::optional<int> durationMs,
                      Completion completion);

  /// What "Set" (allFrames false) and "Set for All Frames" do.
  void set(bool allFrames);

  TextField* durationField() const { return m_duration; }
  QAbstractButton* setButton() const { return m_set; }
  QAbstractButton* setAllButton() const { return m_setAll; }

 private:
  TextField* m_duration = nullptr;
  QAbstractButton* m_set = nullptr;
  QAbstractButton* m_setAll = nullptr;
};

/// Opens the dialog over owner's window, the keyboard in the field with its text selected; done
/// gets the choice, or nothing when the dialog was cancelled or dismissed.
FrameDurationDialog* showFrameDurationDialog(const Theme& theme, QWidget* owner,
                                             std::optional<int> durationMs,
                                             FrameDurationDialog::Completion done);

}  // namespace mosalint
