#pragma once

// The layers panel: one row per layer, the top layer first, each with a small picture of its
// cel in the current frame, its name, an eye toggle and a lock toggle; the current layer's row is
// highlighted. Under the rows the current layer's opacity (a slider, 0 to 100 %) and the
// buttons New, Duplicate, Delete, Move Up, Move Down and Merge Down, made from their command
// records.
//
// In the wide arrangement a column 216 wide beside the palette. In the narrow one a section
// under the palette strip that folds: folded (as it starts) it is one line, the panel's toggle,
// "Layers", the current layer's name and the buttons, so the canvas keeps its room; unfolded the
// rows (three in view, the rest scroll) and the opacity follow. It keeps no editor state: it
// shows the input it was last given, and its pictures.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/commands/command_info.h"
#include "app/panels/layer_row.h"
#include "app/panels/thumbnail_cache.h"
#include "core/model/pixel_data.h"

class QLabel;

namespace mosalint {

class IconButton;
class ScrollStrip;
class Slider;
class Theme;

/// One layer as its row shows it.
struct LayerShown {
  QString name;
  bool visible = true;
  bool locked = false;
  double opacity = 1.0;
  /// Its cel in the current frame; null for an empty cel.
  std::shared_ptr<const PixelData> cel;
  /// The cel's revision: a stroke changes only this.
  std::int64_t celRevision = 0;
  friend bool operator==(const LayerShown&, const LayerShown&) = default;
};

struct LayersPanelInput {
  /// The stack, bottom first, as the document holds it (the rows show it top first).
  std::vector<LayerShown> layers;
  int currentIndex = 0;
  int gridWidth = 1;
  int gridHeight = 1;
  /// The records of New, Duplicate, Delete, Move Up, Move Down and Merge Down.
  std::vector<CommandRecord> buttons;
  /// False while the frames play: the toggles and the opacity take no input.
  bool canChange = true;
  Qt::Orientation axis = Qt::Vertical;  // vertical on desktop
  /// Whether the narrow section shows its rows; the column always does.
  bool unfolded = false;
  friend bool operator==(const LayersPanelInput&, const LayersPanelInput&) = default;
};

struct LayersPanelActions {
  std::function<void(int layerIndex)> onLayerSelected;
  std::function<void(int layerIndex)> onVisibilityToggled;
  std::function<void(int layerIndex)> onLockToggled;
  std::function<void(int layerIndex)> onRename;
  /// The current layer's opacity, 0 to 1; dragging while the slider's thumb is dragged.
  std::function<void(double opacity, bool dragging)> onOpacityChanged;
  std::function<void()> onOpacityDragEnded;
  std::function<void(CommandId command)> onCommand;
  /// The narrow section's toggle was pressed.
  std::function<void()> onToggleFolded;
};

class LayersPanel : public QWidget {
 public:
  static constexpr int kColumnWidth = 216;
  static constexpr int kMargin = 8;
  static constexpr int kButtonSize = 30;
  static constexpr int kButtonIconSize = 18;
  static constexpr int kLabelPixelSize = 11;
  static constexpr int kValueTextSize = 11;
  static constexpr int kRowsInSection = 3;

  /// The opacity as the panel writes it: whole percent, "50%".
  static QString opacityText(double opacity);

  /// theme must outlive the panel.
  LayersPanel(const Theme& theme, LayersPanelActions actions, QWidget* parent = nullptr);
  ~LayersPanel() override;

  /// Shows input. An input equal to the last one returns at once (this runs after every cell of
  /// a stroke); a new count of layers or another arrangement builds the rows anew, anything else
  /// updates them in place.
  void setInput(const LayersPanelInput& input);
  const LayersPanelInput& input() const { return m_input; }

  // The panel's parts, for tests.
  /// The rows, top layer first; none while the narrow section is folded.
  const std::vector<LayerRow*>& rows() const { return m_rows; }
  /// The row of the layer at index (bottom first), or nullptr.
  LayerRow* row(int layerIndex) const;
  IconButton* button(CommandId command) const;
  Slider* opacitySlider() const { return m_opacity; }
  QString opacityLabelText() const;
  /// The narrow section's toggle; nullptr in the column.
  IconButton* foldButton() const { return m_fold; }
  ThumbnailCache& thumbnails() { return m_thumbnails; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  QWidget* makeButtons(QWidget* parent);
  QWidget* makeOpacityRow(QWidget* parent);
  void showRows();
  void showControls();
  LayerRowInput rowInput(int layerIndex);
  void fitSectionHeight();

  const Theme& m_theme;
  LayersPanelActions m_actions;
  LayersPanelInput m_input;
  bool m_built = false;

  ScrollStrip* m_scroll = nullptr;
  QWidget* m_rowsArea = nullptr;
  std::vector<LayerRow*> m_rows;
  std::vector<IconButton*> m_buttons;
  Slider* m_opacity = nullptr;
  QLabel* m_opacityLabel = nullptr;
  QWidget* m_opacityRow = nullptr;
  IconButton* m_fold = nullptr;
  QLabel* m_currentName = nullptr;
  ThumbnailCache m_thumbnails;
};

}  // namespace mosalint
