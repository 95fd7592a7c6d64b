#pragma once

// The tool options bar: the current tool's options in one row over the canvas, in both
// arrangements: the brush's size (with the smaller and larger buttons of `[` and `]`) and shape,
// outline or filled, pixel-perfect, and the two mirror axes. Only the options the current tool
// paints with are shown. It keeps no editor state: it shows the input it was last given.
#include <QWidget>
#include <functional>

#include "app/commands/command_info.h"
#include "app/commands/tool_table.h"
#include "core/tools/tool_options.h"

class QLabel;

namespace mosalint {

class IconButton;
class Theme;

struct ToolOptionsBarInput {
  ToolOptions options;
  /// The options the current tool uses.
  ToolOptionKinds shown;
  /// The commands that change the brush's size, for their tooltips and whether they may run.
  CommandRecord smallerBrush;
  CommandRecord largerBrush;
  friend bool operator==(const ToolOptionsBarInput&, const ToolOptionsBarInput&) = default;
};

struct ToolOptionsBarActions {
  /// The user changed an option; the whole new value.
  std::function<void(const ToolOptions&)> onOptionsChanged;
  /// A command's button (the brush size) was clicked.
  std::function<void(CommandId)> onCommand;
};

class ToolOptionsBar : public QWidget {
 public:
  static constexpr int kHeight = 40;
  static constexpr int kButtonBox = 32;
  static constexpr int kIconSize = 18;

  /// theme must outlive the bar.
  ToolOptionsBar(const Theme& theme, ToolOptionsBarActions actions, QWidget* parent = nullptr);

  /// Shows input; an equal input changes nothing.
  void setInput(const ToolOptionsBarInput& input);
  const ToolOptionsBarInput& input() const { return m_input; }

  // The bar's parts, for tests.
  IconButton* smallerButton() const { return m_smaller; }
  IconButton* largerButton() const { return m_larger; }
  QLabel* sizeLabel() const { return m_sizeLabel; }
  IconButton* squareButton() const { return m_square; }
  IconButton* roundButton() const { return m_round; }
  IconButton* outlineButton() const { return m_outline; }
  IconButton* filledButton() const { return m_filled; }
  IconButton* pixelPerfectButton() const { return m_pixelPerfect; }
  IconButton* mirrorVerticalButton() const { return m_mirrorVertical; }
  IconButton* mirrorHorizontalButton() const { return m_mirrorHorizontal; }

  /// The text of the size label: "Size 3".
  static QString sizeText(int size);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IconButton* makeToggle(const char* name, std::string_view icon, const QString& toolTip,
                         std::function<void(ToolOptions&)> change);
  void show(IconButton* button, bool visible, bool on);
  void showInput();

  const Theme& m_theme;
  ToolOptionsBarActions m_actions;
  ToolOptionsBarInput m_input;
  bool m_shown = false;

  QWidget* m_brushGroup = nullptr;
  QWidget* m_fillGroup = nullptr;
  QWidget* m_mirrorGroup = nullptr;
  IconButton* m_smaller = nullptr;
  IconButton* m_larger = nullptr;
  QLabel* m_sizeLabel = nullptr;
  IconButton* m_square = nullptr;
  IconButton* m_round = nullptr;
  IconButton* m_outline = nullptr;
  IconButton* m_filled = nullptr;
  IconButton* m_pixelPerfect = nullptr;
  IconButton* m_mirrorVertical = nullptr;
  IconButton* m_mirrorHorizontal = nullptr;
  QLabel* m_emptyLabel = nullptr;
};

}  // namespace mosalint
