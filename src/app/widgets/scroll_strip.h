#pragma once

// A row (or column) of widgets that scrolls along its axis when it does not fit, with no scroll
// bar or frame: the top bar, the tool panel's two forms. The mouse wheel scrolls along the axis,
// Tab scrolls a focused widget into view, and a short fade at an end shows that more of the row
// lies beyond it, so nothing is ever out of reach or out of mind.
#include <QBoxLayout>
#include <QColor>
#include <QScrollArea>

#include "app/widgets/strip_scrolling.h"

namespace mosalint {

class ScrollStrip : public QScrollArea {
 public:
  static constexpr int kFadeLength = StripScrolling::kFadeLength;

  /// fade is the colour behind the strip, which the row fades into at a clipped end.
  ScrollStrip(Qt::Orientation axis, const QColor& fade, QWidget* parent = nullptr);

  Qt::Orientation axis() const { return m_axis; }
  /// The strip's layout, along the axis; add the widgets here.
  QBoxLayout* row() const { return m_row; }
  /// The widget that holds the row.
  QWidget* contents() const { return widget(); }

  /// True when the row is longer than the strip and part of it is scrolled out of sight.
  bool overflows() const;
  /// True while the fade at the row's start (or end) shows: part of the row lies beyond it.
  bool fadesAtStart() const;
  bool fadesAtEnd() const;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Qt::Orientation m_axis;
  QBoxLayout* m_row;
  StripScrolling m_scrolling;
};

}  // namespace mosalint
