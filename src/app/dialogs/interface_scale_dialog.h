#pragma once

// The interface's size: a slider from 75 % to 200 % in steps of 25, the size chosen above it,
// and a line saying when it applies (at the editor's next start). Each change is given to
// onChanged at once; "Done", Escape and a click outside close the dialog, keeping the choice.
#include <functional>

#include "app/widgets/modal_dialog.h"

class QLabel;

namespace mosalint {

class Slider;

class InterfaceScaleDialog : public ModalDialog {
 public:
  using OnChanged = std::function<void(int percent)>;

  static constexpr int kContentWidth = 280;

  /// A dialog over owner's window showing percent (75 to 200), not yet open.
  InterfaceScaleDialog(const Theme& theme, QWidget* owner, int percent, OnChanged onChanged);

  int percent() const { return m_percent; }
  /// The size as the dialog shows it: "150 %".
  static QString percentText(int percent);

  Slider* slider() const { return m_slider; }
  QLabel* valueLabel() const { return m_value; }

 private:
  int m_percent;
  OnChanged m_onChanged;
  Slider* m_slider = nullptr;
  QLabel* m_value = nullptr;
};

/// Opens the dialog over owner.
InterfaceScaleDialog* showInterfaceScaleDialog(const Theme& theme, QWidget* owner, int percent,
                                               InterfaceScaleDialog::OnChanged onChanged);

}  // namespace mosalint
