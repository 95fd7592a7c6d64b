#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/widgets/result_dialog.h"

class QAbstractButton;

namespace mosalint {

class ChoiceChip;
class TextField;

/// A canvas size, 1 to 2048 cells each way.
struct CanvasSize {
  int width = 0;
  int height = 0;
  bool operator==(const CanvasSize&) const = default;
};

/// The "New Canvas" dialog: six preset sizes as chips, custom width and height fields, and
/// "Create", which yields the chosen size; with a custom size that is not valid it does nothing.
class NewCanvasDialog : public ResultDialog<CanvasSize> {
 public:
  static constexpr int kWidth = 320;
  static constexpr std::array<CanvasSize, 6> kPresets = {
      {{8, 8}, {16, 16}, {32, 32}, {64, 64}, {128, 128}, {256, 256}}};

  NewCanvasDialog(const Theme& theme, QWidget* owner, Completion completion);

  /// Makes a preset the size: both fields show it and no custom size is used.
  void selectPreset(CanvasSize size);
  /// Both fields as a size, when both are integers 1 to 2048.
  std::optional<CanvasSize> customSize() const;
  /// What "Create" does.
  void create();

  bool usesCustomSize() const { return m_useCustom; }
  CanvasSize selectedPreset() const { return {m_selectedWidth, m_selectedHeight}; }
  ChoiceChip* presetChip(int index) const { return m_chips.at(static_cast<std::size_t>(index)); }
  TextField* widthField() const { return m_widthField; }
  TextField* heightField() const { return m_heightField; }
  QAbstractButton* createButton() const { return m_create; }

 private:
  void showSelection();
  void customEdited();

  int m_selectedWidth = 16;
  int m_selectedHeight = 16;
  bool m_useCustom = false;
  std::vector<ChoiceChip*> m_chips;
  TextField* m_widthField = nullptr;
  TextField* m_heightField = nullptr;
  QAbstractButton* m_create = nullptr;
};

/// Opens the New Canvas dialog over owner's window; done gets the size, or nothing when the
/// dialog was cancelled or dismissed.
NewCanvasDialog* showNewCanvasDialog(const Theme& theme, QWidget* owner,
                                     NewCanvasDialog::Completion done);

}  // namespace mosalint
