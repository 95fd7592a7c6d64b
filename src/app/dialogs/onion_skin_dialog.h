#pragma once

// "Onion Skin Settings": how many frames the onion skin shows before and after the current one
// (1, 2 or 3, a segmented button) and the opacity of the nearest ones (a slider from 10 % to
// 90 % in steps of 10). Each change is given to onChanged at once, so the canvas shows it while
// the dialog is open; "Done", Escape and a click outside close it, keeping the choice.
#include <functional>

#include "app/widgets/modal_dialog.h"

class QLabel;

namespace mosalint {

class SegmentedButton;
class Slider;

/// What the dialog chose.
struct OnionSkinChoice {
  int framesEachWay = 1;
  int opacityPercent = 40;
  friend bool operator==(const OnionSkinChoice&, const OnionSkinChoice&) = default;
};

class OnionSkinDialog : public ModalDialog {
 public:
  using OnChanged = std::function<void(const OnionSkinChoice& choice)>;

  static constexpr int kContentWidth = 280;
  static constexpr int kOpacityStep = 10;

  /// A dialog over owner's window showing choice (clamped to the settings' ranges), not yet open.
  OnionSkinDialog(const Theme& theme, QWidget* owner, const OnionSkinChoice& choice,
                  OnChanged onChanged);

  const OnionSkinChoice& choice() const { return m_choice; }

  SegmentedButton* framesButton() const { return m_frames; }
  Slider* opacitySlider() const { return m_opacity; }
  QLabel* opacityLabel() const { return m_opacityLabel; }

 private:
  void change(const OnionSkinChoice& choice);

  OnionSkinChoice m_choice;
  OnChanged m_onChanged;
  SegmentedButton* m_frames = nullptr;
  Slider* m_opacity = nullptr;
  QLabel* m_opacityLabel = nullptr;
};

/// Opens the dialog over owner.
OnionSkinDialog* showOnionSkinDialog(const Theme& theme, QWidget* owner,
                                     const OnionSkinChoice& choice,
                                     OnionSkinDialog::OnChanged onChanged);

}  // namespace mosalint
