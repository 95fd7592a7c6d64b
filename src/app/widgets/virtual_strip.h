#pragma once

// A row of equally sized items that scrolls sideways, with no scroll bar or frame, of which only
// the items in reach exist as widgets: those in view and one beyond each end of the view, the
// first and the last item (so that Tab enters the row at its start or its end) and the item that
// holds the keyboard focus. A widget is made once and shows another item as the row scrolls, so
// what the strip costs follows what is in view, not how many items there are. As in ScrollStrip,
// the mouse wheel scrolls along the row, Tab brings a focused item into view and a short fade at
// an end shows that more of the row lies beyond it.
#include <QAbstractScrollArea>
#include <QColor>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/widgets/strip_scrolling.h"

namespace mosalint {

struct VirtualStripItems {
  /// Makes a widget for items, as a child of parent.
  std::function<QWidget*(QWidget* parent)> make;
  /// Shows the item of index in a widget that make gave.
  std::function<void(QWidget* widget, int index)> show;
};

class VirtualStrip : public QAbstractScrollArea {
 public:
  static constexpr int kFadeLength = StripScrolling::kFadeLength;
  /// Pixels a line of the mouse wheel scrolls (a notch turns three), as in ScrollStrip.
  static constexpr int kSingleStep = 20;

  /// Items are itemSize large, spacing apart, with inset before the first and after the last;
  /// fade is the colour behind the strip, which the strip paints behind its items and fades into
  /// at a clipped end.
  VirtualStrip(QSize itemSize, int spacing, int inset, const QColor& fade, VirtualStripItems items,
               QWidget* parent = nullptr);

  /// Sets the number of items; the widgets in use keep their items, and those that come into
  /// reach are shown.
  void setCount(int count);
  int count() const { return m_count; }
  /// The row's length: the items, the spacing between them and the inset at each end.
  std::int64_t rowLength() const;

  /// The widget that shows the item of index, or nullptr while that item is out of reach.
  QWidget* widgetAt(int index) const;
  /// The widgets in use, in the order of their items.
  std::vector<QWidget*> widgets() const;
  /// Shows every item in reach anew.
  void showAll();

  /// Scrolls the least that shows the item of index whole and clear of the fades, and keeps it
  /// in view when the strip changes size, until the row is scrolled by hand.
  void keepInView(int index);

  /// True when the row is longer than the strip and part of it is scrolled out of sight.
  bool overflows() const { return m_scrolling.overflows(); }
  bool fadesAtStart() const { return m_scrolling.fadesAtStart(); }
  bool fadesAtEnd() const { return m_scrolling.fadesAtEnd(); }
  /// How far the row is scrolled, in pixels from its start.
  int scrollPosition() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Slot {
    int index;
    QWidget* widget;
  };

  int pitch() const { return m_itemSize.width() + m_spacing; }
  std::int64_t itemStart(int index) const;
  void updateRange();
  /// Gives each item in reach a widget, places the widgets and orders them for Tab.
  void placeItems();
  void placeItemsOnce();
  std::vector<int> indexesInReach() const;
  QWidget* makeWidget();
  void chainFocus();
  void bringIntoView(int index);
  /// The item widget that widget is or lies in, or nullptr.
  QWidget* itemWidgetOf(const QWidget* widget) const;
  int indexOf(const QWidget* itemWidget) const;
  std::vector<QWidget*> focusablesOf(const QWidget* itemWidget) const;

  QSize m_itemSize;
  int m_spacing;
  int m_inset;
  VirtualStripItems m_items;
  QColor m_background;
  int m_count = 0;
  std::vector<Slot> m_slots;  // in use, by index
  std::vector<QWidget*> m_spares;
  std::optional<int> m_keptIndex;
  bool m_placing = false;
  bool m_placeAgain = false;
  StripScrolling m_scrolling;
};

}  // namespace mosalint
