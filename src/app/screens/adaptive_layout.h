#pragma once

#include <QWidget>

class QBoxLayout;

namespace mosalint {

/// Arranges the tool panel, the palette panel, the layers panel and the canvas area for the
/// window's width: on a desktop (wider than 800) one row of tool sidebar, canvas area, layers
/// column and palette column; otherwise one column of tool strip, palette strip, layers section
/// and canvas area. It keeps nothing between builds but the arrangement it shows.
class AdaptiveLayout : public QWidget {
 public:
  static constexpr int kDesktopBreakpoint = 800;
  static bool isDesktop(int availableWidth) { return availableWidth > kDesktopBreakpoint; }

  AdaptiveLayout(QWidget* toolPanel, QWidget* palettePanel, QWidget* layersPanel,
                 QWidget* canvasArea, QWidget* parent = nullptr);

  /// Re-arranges the parts when the arrangement changes.
  void setDesktop(bool desktop);
  bool desktop() const { return m_desktop; }

 private:
  void arrange();

  QWidget* m_toolPanel;
  QWidget* m_palettePanel;
  QWidget* m_layersPanel;
  QWidget* m_canvasArea;
  QBoxLayout* m_box;
  bool m_desktop = true;
};

}  // namespace mosalint
