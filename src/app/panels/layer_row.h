#pragma once

// One row of the layers panel: a small picture of the layer's cel in the current frame, its name
// (and its opacity when below 100 %), an eye toggle and a lock toggle. The current layer's row is
// highlighted. A click anywhere but on the toggles selects the layer, a double click renames it.
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

namespace mosalint {

class IconButton;
class Theme;

struct LayerRowInput {
  QString name;
  bool visible = true;
  bool locked = false;
  int opacityPercent = 100;
  bool current = false;
  QImage thumbnail;  // null: an empty cel, or no picture yet
  int gridWidth = 1;
  int gridHeight = 1;

  // Pictures compare by identity; comparing their pixels would cost more than drawing them.
  friend bool operator==(const LayerRowInput& a, const LayerRowInput& b) {
    return a.name == b.name && a.visible == b.visible && a.locked == b.locked &&
           a.opacityPercent == b.opacityPercent && a.current == b.current &&
           a.thumbnail.cacheKey() == b.thumbnail.cacheKey() && a.gridWidth == b.gridWidth &&
           a.gridHeight == b.gridHeight;
  }
};

/// Each is given the index of the layer the row shows at the time.
struct LayerRowActions {
  std::function<void(int layerIndex)> onSelected;
  std::function<void(int layerIndex)> onVisibilityToggled;
  std::function<void(int layerIndex)> onLockToggled;
  std::function<void(int layerIndex)> onRename;
};

class LayerRow : public QWidget {
 public:
  static constexpr int kHeight = 44;
  static constexpr int kPictureSide = 34;
  static constexpr int kToggleSize = 30;
  static constexpr int kToggleIconSize = 18;
  static constexpr int kNameTextSize = 13;
  static constexpr int kOpacityTextSize = 10;

  /// The toggles' tooltips, after what a click does: "Hide Layer" or "Show Layer", "Lock Layer"
  /// or "Unlock Layer".
  static QString visibilityToolTip(bool visible);
  static QString lockToolTip(bool locked);

  /// theme must outlive the row.
  LayerRow(const Theme& theme, LayerRowActions actions, QWidget* parent = nullptr);

  /// Shows the layer at index; an equal input changes nothing.
  void setInput(int index, const LayerRowInput& input);
  const LayerRowInput& input() const { return m_input; }
  int layerIndex() const { return m_index; }

  IconButton* visibilityButton() const { return m_visibility; }
  IconButton* lockButton() const { return m_lock; }
  /// Where the picture is drawn: white, with the cel's picture centred.
  QRectF pictureArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void showToggles();

  const Theme& m_theme;
  LayerRowActions m_actions;
  LayerRowInput m_input;
  int m_index = -1;
  IconButton* m_visibility;
  IconButton* m_lock;
  bool m_hovered = false;
};

}  // namespace mosalint
