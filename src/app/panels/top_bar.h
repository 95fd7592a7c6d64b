#pragma once

// The editor's top bar, 48 high: the application's title and the seven file and settings buttons
// in one row that scrolls sideways when the window is too narrow to show it whole.
#include <QWidget>
#include <array>
#include <functional>

class QAbstractButton;

namespace mosalint {

class IconButton;
class ScrollStrip;
class Theme;

enum class TopBarButton {
  NewCanvas,
  SaveProject,
  LoadProject,
  ImportImage,
  ExportPng,
  CheckerboardSettings,
  About
};
inline constexpr int kTopBarButtonCount = 7;

struct TopBarInput {
  std::array<bool, kTopBarButtonCount> enabled{};  // indexed by TopBarButton
};

struct TopBarActions {
  std::function<void(TopBarButton)> onPressed;
};

class TopBar : public QWidget {
 public:
  static constexpr int kHeight = 48;
  static constexpr int kIconSize = 20;

  /// All buttons enabled until the first setInput; theme must outlive the bar.
  TopBar(const Theme& theme, TopBarActions actions, QWidget* parent = nullptr);

  void setInput(const TopBarInput& input);

  /// A button by its role; its objectName is "topBar." followed by the role's name, for example
  /// "topBar.SaveProject".
  IconButton* button(TopBarButton which) const;
  ScrollStrip* row() const { return m_row; }

  /// The tooltip, and the Material icon, of a button.
  static QString toolTipOf(TopBarButton which);
  static const char* iconOf(TopBarButton which);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Theme& m_theme;
  TopBarActions m_actions;
  ScrollStrip* m_row;
  std::array<IconButton*, kTopBarButtonCount> m_buttons{};
};

}  // namespace mosalint
