#pragma once

// A layer over the whole of its parent (the window, for dialogs and menus; the screen, for the
// busy layer): hidden until it covers it, and kept at the parent's size for as long as it exists,
// so a window resized meanwhile is still covered whole.
#include <QWidget>

namespace mosalint {

class CoverLayer : public QWidget {
 public:
  /// A hidden layer over covered, its parent; null covers nothing.
  explicit CoverLayer(QWidget* covered);

  /// Lays the layer over the whole parent, above its other children, and shows it; without a
  /// parent, nothing.
  void cover();

 protected:
  /// The parent's size changed, and the layer's with it; nothing more here.
  virtual void coveredResized() {}

  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mosalint
