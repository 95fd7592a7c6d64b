#pragma once

// One tile of the frame strip, 80 wide: the frame's number (and its own duration when it has
// one), its picture over white, and a row
// with a copy icon and, while there is more than one frame, a delete icon. A tap anywhere but on
// the icons selects the frame.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>

namespace mosalint {

class IconButton;
class Theme;

struct FrameTileInput {
  int number = 1;  // the frame's index + 1
  int frameCount = 1;
  bool selected = false;
  bool canDelete = false;
  QImage thumbnail;  // null until the first picture is made
  int gridWidth = 1;
  int gridHeight = 1;
  QString duration;  // the frame's own duration, or nothing while it follows the frame rate
  bool inRange = false;  // within the frames a Shift+click selected
  QColor tagColor;       // the band of the tag the frame is in; invalid for none
  QString tagName;

  // Pictures compare by identity; comparing their pixels would cost more than drawing them.
  friend bool operator==(const FrameTileInput& a, const FrameTileInput& b) {
    return a.number == b.number && a.frameCount == b.frameCount && a.selected == b.selected &&
           a.canDelete == b.canDelete && a.thumbnail.cacheKey() == b.thumbnail.cacheKey() &&
           a.gridWidth == b.gridWidth && a.gridHeight == b.gridHeight &&
           a.duration == b.duration && a.inRange == b.inRange && a.tagColor == b.tagColor &&
           a.tagName == b.tagName;
  }
};

/// Each is given the index of the frame the tile shows at the time.
struct FrameTileActions {
  std::function<void(int frameIndex)> onSelected;
  std::function<void(int frameIndex)> onDuplicate;
  std::function<void(int frameIndex)> onDelete;
  /// A tap with Shift held: the frames from the current one to this one.
  std::function<void(int frameIndex)> onRangeSelected;
  /// The context menu (the right button, the menu key) of a tile inside a tag.
  std::function<void(int frameIndex)> onTagMenu;
};

class FrameTile : public QWidget {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 96;
  static constexpr int kLabelHeight = 16;
  static constexpr int kActionRowHeight = 28;
  static constexpr int kActionIconSize = 18;
  static constexpr int kNumberTextSize = 9;
  /// Space left and right of the number and the duration when both are shown.
  static constexpr int kDurationInset = 6;
  /// The height of a tag's band along the tile's top.
  static constexpr int kTagBandHeight = 4;
  static constexpr int kCornerRadius = 8;

  /// theme must outlive the tile.
  FrameTile(const Theme& theme, FrameTileActions actions, QWidget* parent = nullptr);

  /// Shows input; an equal input changes nothing, and only a new picture, size, number or
  /// selection repaints. A tile shows another frame as the strip scrolls: a press on the frame it
  /// showed before selects nothing.
  void setInput(const FrameTileInput& input);
  const FrameTileInput& input() const { return m_input; }
  int frameIndex() const { return m_input.number - 1; }

  /// What the tile is called for assistive technology: "Frame 3 of 8", and ", selected" when it
  /// is the current frame.
  static QString accessibleText(const FrameTileInput& input);

  IconButton* duplicateButton() const { return m_duplicate; }
  IconButton* deleteButton() const { return m_delete; }
  /// The area the picture is painted in: white, with the picture centred.
  QRectF pictureArea() const;
  /// Where a grid of width x height shows in area: scaled by min(area width / width, area height
  /// / height) and centred.
  static QRectF pictureRect(const QRectF& area, int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const Theme& m_theme;
  FrameTileActions m_actions;
  FrameTileInput m_input;
  IconButton* m_duplicate;
  IconButton* m_delete;
  bool m_pressed = false;
  bool m_hovered = false;
};

}  // namespace mosalint
