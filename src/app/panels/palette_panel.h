#pragma once

// The palette panel: the palette's swatches, the add-colour button that opens the colour picker,
// and the recently chosen colours; swatches equal to the drawing colour are marked. A column 120
// wide at the window's right edge in the wide arrangement (rows of three swatches, scrolling when
// taller than the window); a strip under the tool panel in the narrow one (rows that scroll
// sideways). It keeps no editor state: it shows the input it was last given.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/model/default_colors.h"

class QLabel;

namespace mosalint {

class ColorSwatch;
class FlowLayout;
class IconButton;
class ScrollStrip;
class Theme;

struct PalettePanelInput {
  std::vector<std::uint32_t> colors;  // the palette, in order
  std::uint32_t currentColor = kDefaultDrawingColor;
  std::vector<std::uint32_t> recent;    // newest first
  Qt::Orientation axis = Qt::Vertical;  // vertical on desktop
  friend bool operator==(const PalettePanelInput&, const PalettePanelInput&) = default;
};

struct PalettePanelActions {
  /// A swatch was tapped, palette or recent.
  std::function<void(std::uint32_t color)> onColorSelected;
  /// The add-colour button was tapped.
  std::function<void()> onAddColor;
};

class PalettePanel : public QWidget {
 public:
  static constexpr int kColumnWidth = 120;
  static constexpr int kColumnSwatchSize = 28;
  static constexpr int kStripSwatchSize = 32;
  static constexpr int kRecentSwatchSize = 24;
  static constexpr int kSpacing = 4;
  static constexpr int kMargin = 8;
  static constexpr int kLabelPixelSize = 11;
  /// The plus icon's share of the add button's side.
  static constexpr double kAddIconShare = 0.56;

  /// theme must outlive the panel.
  PalettePanel(const Theme& theme, PalettePanelActions actions, QWidget* parent = nullptr);
  ~PalettePanel() override;

  /// Shows input. An input equal to the last one returns at once (this runs after every cell of
  /// a stroke); new colours or a new current colour repaint only the swatches they touch; the
  /// swatches are made anew only when a list's length or the axis changes.
  void setInput(const PalettePanelInput& input);
  const PalettePanelInput& input() const { return m_input; }

  // The panel's parts, for tests.
  const std::vector<ColorSwatch*>& paletteSwatches() const { return m_paletteSwatches; }
  const std::vector<ColorSwatch*>& recentSwatches() const { return m_recentSwatches; }
  IconButton* addButton() const { return m_addButton; }
  /// "Colors" in the column; nullptr in the strip, which has no heading.
  QLabel* colorsLabel() const { return m_colorsLabel; }
  /// "Recent" in the column, "Recent:" in the strip; hidden while there are no recent colours.
  QLabel* recentLabel() const { return m_recentLabel; }
  /// The recent colours' flow (column) or row (strip), hidden with the label.
  QWidget* recentSection() const { return m_recentSection; }
  /// Where the palette's swatches and the add button sit.
  QWidget* paletteArea() const { return m_paletteArea; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  void buildColumn();
  void buildStrip();
  QLabel* makeLabel(const QString& text, bool bold, QWidget* parent) const;
  ColorSwatch* makeSwatch(std::uint32_t color, int side, QWidget* parent);
  void fillPalette();
  void fillRecent();
  /// Shows colors in swatches of side: made anew (named namePrefix and their index, placed at
  /// their index in layout) when their number changed, else given their new colours. Returns
  /// whether they were made anew.
  bool fillSwatches(std::vector<ColorSwatch*>& swatches, const std::vector<std::uint32_t>& colors,
                    int side, QLayout* layout, const QString& namePrefix);
  void updateMarks();
  void showRecentSection();
  void fitStripHeight();

  const Theme& m_theme;
  PalettePanelActions m_actions;
  PalettePanelInput m_input;
  bool m_built = false;

  ScrollStrip* m_scroll = nullptr;        // column: everything; strip: the palette row
  ScrollStrip* m_recentScroll = nullptr;  // strip only
  QWidget* m_paletteArea = nullptr;
  QWidget* m_recentSection = nullptr;
  QLabel* m_colorsLabel = nullptr;
  QLabel* m_recentLabel = nullptr;
  IconButton* m_addButton = nullptr;
  // Where swatches are added: the flows of the column, the rows of the strip.
  QLayout* m_paletteLayout = nullptr;
  QLayout* m_recentLayout = nullptr;
  std::vector<ColorSwatch*> m_paletteSwatches;
  std::vector<ColorSwatch*> m_recentSwatches;
};

}  // namespace mosalint
