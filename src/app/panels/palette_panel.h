#pragma once

// The palette panel: the two drawing colours as a pair at its head (a click swaps them), the
// palette's swatches, the add-colour button that opens the colour picker, and the recently chosen
// colours; swatches equal to the primary drawing colour are marked. A swatch clicked with the
// left button chooses the primary colour, with the right button the secondary. A column 120
// wide at the window's right edge in the wide arrangement (rows of three swatches, scrolling when
// taller than the window); a strip under the tool panel in the narrow one (rows that scroll
// sideways). It keeps no editor state: it shows the input it was last given.
//
// A palette of more than 30 colours is shown denser, so that a game's or a site's palette fits
// beside the canvas: in the column in rows of four swatches of 20 (five of 16 beyond 96), in the
// strip in rows of swatches of 24 across its width, three rows in sight. A palette
// swatch dragged onto another takes that one's place. A right click with Shift held (or the menu
// key) opens a swatch's menu: "Replace in Frame" and "Replace in All Frames" (the drawing colour's cells get
// the swatch's colour), then "Remove from Palette" for a palette swatch or "Add to Palette" for a
// recent one.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/model/default_colors.h"

class QLabel;

namespace mosalint {

class ColorPair;
class ColorSwatch;
class FlowLayout;
class IconButton;
class PopupMenu;
class ScrollStrip;
class Theme;

struct PalettePanelInput {
  std::vector<std::uint32_t> colors;  // the palette, in order
  std::uint32_t currentColor = kDefaultDrawingColor;
  std::vector<std::uint32_t> recent;    // newest first
  Qt::Orientation axis = Qt::Vertical;  // vertical on desktop
  std::uint32_t secondaryColor = kDefaultSecondaryColor;
  /// The tooltip of the colour pair: the swap command with its key.
  QString swapToolTip = {};
  friend bool operator==(const PalettePanelInput&, const PalettePanelInput&) = default;
};

struct PalettePanelActions {
  /// A swatch was tapped, palette or recent.
  std::function<void(std::uint32_t color)> onColorSelected;
  /// The add-colour button was tapped.
  std::function<void()> onAddColor;
  /// A swatch's menu: every cell of the drawing colour is to become color, in the current frame
  /// or in all.
  std::function<void(std::uint32_t color, bool allFrames)> onReplaceColor = {};
  /// A palette swatch's menu: remove the palette's colour at index.
  std::function<void(int index)> onRemoveColor = {};
  /// A palette swatch was dragged from one place to another.
  std::function<void(int from, int to)> onMoveColor = {};
  /// A recent swatch's menu: add its colour to the palette.
  std::function<void(std::uint32_t color)> onAddToPalette = {};
  /// A swatch was clicked with the right button.
  std::function<void(std::uint32_t color)> onSecondaryColorSelected;
  /// The colour pair was clicked.
  std::function<void()> onSwapColors;
};

class PalettePanel : public QWidget {
 public:
  static constexpr int kColumnWidth = 120;
  static constexpr int kColumnSwatchSize = 28;
  static constexpr int kStripSwatchSize = 32;
  static constexpr int kRecentSwatchSize = 24;
  static constexpr int kColumnPairSize = 40;
  static constexpr int kSpacing = 4;
  static constexpr int kMargin = 8;
  static constexpr int kLabelPixelSize = 11;
  /// The plus icon's share of the add button's side.
  static constexpr double kAddIconShare = 0.56;
  /// The most colours the column shows at the full swatch size, and at the middle one.
  static constexpr int kFullSizeColors = 30;
  static constexpr int kMiddleSizeColors = 96;
  /// A palette of more colours wraps in the strip: rows of swatches of this size across the
  /// width, up to three of them in sight, scrolling up and down.
  static constexpr int kStripRowsSwatchSize = 24;
  static constexpr int kStripRowsInSight = 3;
  /// The most colours a palette holds.
  static constexpr int kMaxColors = 256;

  /// How the column lays out a palette of count colours.
  struct ColumnGrid {
    int side;
    int spacing;
    int perRow;
    friend bool operator==(const ColumnGrid&, const ColumnGrid&) = default;
  };
  static ColumnGrid columnGrid(int count);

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
  ColorPair* colorPair() const { return m_colorPair; }
  /// "Colors" in the column; nullptr in the strip, which has no heading.
  QLabel* colorsLabel() const { return m_colorsLabel; }
  /// "Recent" in the column, "Recent:" in the strip; hidden while there are no recent colours.
  QLabel* recentLabel() const { return m_recentLabel; }
  /// The recent colours' flow (column) or row (strip), hidden with the label.
  QWidget* recentSection() const { return m_recentSection; }
  /// Where the palette's swatches and the add button sit.
  QWidget* paletteArea() const { return m_paletteArea; }
  /// The menu of a swatch while it is open, or nullptr.
  PopupMenu* swatchMenu() const { return m_menu; }
  /// Where a dragged swatch would go, shown while a drag is on; nullptr otherwise.
  QWidget* dropMarker() const { return m_dragging ? m_dropMarker : nullptr; }

  /// Opens the menu of a palette swatch (recent: a recent swatch) as a right click does.
  void openSwatchMenu(ColorSwatch* swatch, bool recent, bool fromKeyboard);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  void makeColorPair(int side, QWidget* parent);
  void showColorPair();
  void showRecentSection();
  void fitStripHeight();
  bool stripWraps() const;
  int paletteSide() const;
  int paletteIndexOf(const QObject* swatch) const;
  int dropIndexAt(QPoint inPalette) const;
  void showDropMarker(int from, int to);
  void endDrag();

  const Theme& m_theme;
  PalettePanelActions m_actions;
  PalettePanelInput m_input;
  bool m_built = false;

  ScrollStrip* m_scroll = nullptr;        // column: everything; strip: the palette row
  ScrollStrip* m_recentScroll = nullptr;  // strip only
  QWidget* m_stripHead = nullptr;         // strip only: the colour pair and the palette row
  QWidget* m_paletteArea = nullptr;
  QWidget* m_recentSection = nullptr;
  QLabel* m_colorsLabel = nullptr;
  QLabel* m_recentLabel = nullptr;
  IconButton* m_addButton = nullptr;
  ColorPair* m_colorPair = nullptr;
  // Where swatches are added: the flows of the column, the rows of the strip.
  QLayout* m_paletteLayout = nullptr;
  QLayout* m_recentLayout = nullptr;
  std::vector<ColorSwatch*> m_paletteSwatches;
  std::vector<ColorSwatch*> m_recentSwatches;

  PopupMenu* m_menu = nullptr;
  // A palette swatch pressed, and dragged once it moved far enough.
  int m_dragFrom = -1;
  QPoint m_pressAt;
  bool m_dragging = false;
  QWidget* m_dropMarker = nullptr;
};

}  // namespace mosalint
