#pragma once

// A layout that places its items left to right and wraps to a new row when the next one would
// not fit, as the palette's swatches and the dialogs' size chips do. Items keep their size hints;
// the height follows the width (height for width), so a scroll area or a column can size it.
#include <QLayout>
#include <QList>

namespace mosalint {

class FlowLayout : public QLayout {
 public:
  /// spacing is the gap between items, along a row and between rows.
  explicit FlowLayout(int spacing, QWidget* parent = nullptr);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  /// Puts widget at index among the items (at the end when index is out of range).
  void insertWidget(int index, QWidget* widget);
  int count() const override { return static_cast<int>(m_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

  /// How many items the first row holds at width (all of them when they fit in one row).
  int itemsPerRow(int width) const;

 private:
  /// Places the items in rect (when place is set) and returns the height they take.
  int arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> m_items;
  int m_gap;
};

}  // namespace mosalint
