#pragma once

#include <QString>

#include "app/widgets/result_dialog.h"
#include "interchange/animation_export.h"

class QAbstractButton;
class QLabel;

namespace mosalint {

class NumberField;

/// The dialog of an animated export ("Export GIF"): a "Scale" field (1 to 64) with the size of
/// the output it makes, a "Loop Count" field (the times the animation plays in all, 1 to 65535;
/// 0 plays it forever) and "Export", which answers with them. "Export" is disabled while a field
/// holds no number of its range.
class AnimationExportDialog : public ResultDialog<AnimationExportOptions> {
 public:
  static constexpr int kWidth = 300;
  /// The loop count that plays the animation forever.
  static constexpr int kForever = 0;

  /// width x height: the canvas, which scale enlarges.
  AnimationExportDialog(const Theme& theme, QWidget* owner, const QString& title, int width,
                        int height, Completion completion);

  /// What "Export" does: nothing while a field holds no number of its range.
  void exportAnimation();

  NumberField* scaleField() const { return m_scale; }
  NumberField* loopField() const { return m_loops; }
  QLabel* outputLine() const { return m_output; }
  QAbstractButton* exportButton() const { return m_export; }

 private:
  void showChoice();

  int m_width;
  int m_height;
  NumberField* m_scale = nullptr;
  NumberField* m_loops = nullptr;
  QLabel* m_output = nullptr;
  QAbstractButton* m_export = nullptr;
};

/// Opens the dialog over owner's window, the keyboard in the scale field with its text selected;
/// done gets the options, or nothing when the dialog was cancelled or dismissed.
AnimationExportDialog* showAnimationExportDialog(const Theme& theme, QWidget* owner,
                                                 const QString& title, int width, int height,
                                                 AnimationExportDialog::Completion done);

}  // namespace mosalint
