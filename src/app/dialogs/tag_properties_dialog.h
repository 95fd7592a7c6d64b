#pragma once

#include <QString>
#include <vector>

#include "app/widgets/result_dialog.h"
#include "core/model/frame_tag.h"

class QAbstractButton;

namespace mosalint {

class ColorSwatch;
class SegmentedButton;
class TextField;

/// "Tag Properties": a tag's "Name", its "Direction" ("Forward", "Reverse", "Ping-pong") and its
/// "Color" (one of the tag colours, or the one it has); "Apply" yields the tag so changed, its
/// frames kept. With only blanks in the name it does nothing.
class TagPropertiesDialog : public ResultDialog<FrameTag> {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kSwatchSide = 32;

  TagPropertiesDialog(const Theme& theme, QWidget* owner, FrameTag tag, Completion completion);

  /// What "Apply" does.
  void applyChoice();

  TextField* nameField() const { return m_name; }
  SegmentedButton* directionButton() const { return m_direction; }
  /// The colour swatches, in order; the chosen one is marked.
  const std::vector<ColorSwatch*>& colorSwatches() const { return m_swatches; }
  QAbstractButton* applyButton() const { return m_apply; }

 private:
  void chooseColor(std::uint32_t color);

  FrameTag m_tag;
  TextField* m_name = nullptr;
  SegmentedButton* m_direction = nullptr;
  std::vector<ColorSwatch*> m_swatches;
  QAbstractButton* m_apply = nullptr;
};

/// Opens the dialog over owner's window for tag, the keyboard in the name field with the name
/// selected; done gets the changed tag, or nothing when the dialog was cancelled or dismissed.
TagPropertiesDialog* showTagPropertiesDialog(const Theme& theme, QWidget* owner, FrameTag tag,
                                             TagPropertiesDialog::Completion done);

}  // namespace mosalint
