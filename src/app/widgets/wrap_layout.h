#pragma once

// A layout that places its items in a row, left to right at their size hints, starting a new row
// where the next item would not fit (the size chips of the new-canvas and import dialogs).
#include <QLayout>
#include <QList>

namespace mosalint {

class WrapLayout : public QLayout {
 public:
  /// spacing: between items of a row and between rows.
  explicit WrapLayout(int spacing, QWidget* parent = nullptr);
  ~WrapLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(m_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  /// Places the items within rect (or only measures, when apply is false); returns the height.
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> m_items;
  int m_gap;
};

}  // namespace mosalint
