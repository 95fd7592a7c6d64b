#pragma once

// What every strip that scrolls along one axis without a scroll bar shares: a short fade at an
// end beyond which more of the row lies, and the plain mouse wheel turned along the axis. Both
// the strip of widgets (ScrollStrip) and the strip that makes only the items in view
// (VirtualStrip) keep one.
#include <QColor>

class QAbstractScrollArea;
class QScrollBar;
class QWheelEvent;
class QWidget;

namespace mosalint {

class StripScrolling {
 public:
  static constexpr int kFadeLength = 24;

  /// Puts the fades over area's viewport, as its children; fade is the colour behind the strip,
  /// which the row fades into at a clipped end. area must outlive this.
  StripScrolling(QAbstractScrollArea* area, Qt::Orientation axis, const QColor& fade);

  /// The scroll bar along the axis.
  QScrollBar* bar() const;
  /// True when the row is longer than the strip and part of it is scrolled out of sight.
  bool overflows() const;
  bool fadesAtStart() const;
  bool fadesAtEnd() const;
  /// Places, shows and raises the fades for the viewport's size and the scroll position; the
  /// area calls it after a resize and after adding a child to the viewport (the scroll bar's
  /// changes are followed here).
  void placeFades();
  /// Scrolls along the axis for a wheel turned across it; false leaves the event to the area.
  bool turnWheel(QWheelEvent* event);

 private:
  class Fade;

  QAbstractScrollArea* m_area;
  Qt::Orientation m_axis;
  Fade* m_startFade;
  Fade* m_endFade;
};

}  // namespace mosalint
