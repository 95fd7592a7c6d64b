#pragma once

#include <QString>

#include "app/dialogs/export_dialog.h"
#include "interchange/animation_export.h"

namespace mosalint {

/// The dialog of an animated export ("Export GIF"): a "Scale" field (1 to 64) with the size of
/// the output it makes, a "Loop Count" field (the times the animation plays in all, 1 to 65535;
/// 0 plays it forever) and "Export", which answers with them.
class AnimationExportDialog : public ExportDialog<AnimationExportOptions> {
 public:
  /// The loop count that plays the animation forever.
  static constexpr int kForever = 0;

  /// width x height: the canvas, which scale enlarges.
  AnimationExportDialog(const Theme& theme, QWidget* owner, const QString& title, int width,
                        int height, Completion completion);

  NumberField* loopField() const { return m_loops; }

 protected:
  std::optional<AnimationExportOptions> choice() const override;
  std::optional<QSize> outputSize() const override;

 private:
  int m_width;
  int m_height;
  NumberField* m_loops = nullptr;
};

/// Opens the dialog over owner's window, the keyboard in the scale field with its text selected;
/// done gets the options, or nothing when the dialog was cancelled or dismissed.
AnimationExportDialog* showAnimationExportDialog(const Theme& theme, QWidget* owner,
                                                 const QString& title, int width, int height,
                                                 AnimationExportDialog::Completion done);

}  // namespace mosalint
