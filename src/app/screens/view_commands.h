#pragma once

#include <QPointF>
#include <optional>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"
#include "app/screens/view_state.h"
#include "core/model/cell.h"

namespace mosalint {

class InterfaceScaleDialog;
class OnionSkinDialog;
class PixelCanvas;
class ZoomPanView;

/// Commands on what the editor shows: the desktop sidebar, the frame strip, the narrow layers
/// section, the canvas's view, the keyboard's cell cursor on it and the interface's size. The
/// panels shown and the size are remembered for the next start.
class ViewCommands {
 public:
  /// View units kept between the cell cursor and the viewport's edges when the view follows it.
  static constexpr double kCellCursorMargin = 24.0;

  explicit ViewCommands(CommandContext& context);

  /// The canvas viewport the zoom and the cell cursor work on, once it exists.
  void setViewport(ZoomPanView* viewport) { m_viewport = viewport; }

  void addTo(CommandRegistry& registry);

  void toggleSidebar();
  void toggleFramePanel();
  /// Folds or unfolds the narrow arrangement's layers section.
  void toggleLayersPanel();
  /// Zooms and centres the view so the whole grid shows as large as the viewport allows; the
  /// view then follows the viewport's size again until the user zooms or pans.
  void fitToView();
  /// The dialog choosing the interface's size, which the next start applies.
  InterfaceScaleDialog* openInterfaceScale();
  /// One wheel notch in or out, or 100 %, within the zoom limits: about the pointer while it is
  /// over the viewport, otherwise about the cell cursor while it is on, otherwise about the
  /// viewport's centre.
  void zoomIn();
  void zoomOut();
  void zoomToActualSize();

  /// Turns the onion skin on or off, remembered for the next start.
  void toggleOnionSkin();
  /// "Onion Skin Settings": the frames each way and their opacity, shown and remembered as they
  /// are chosen.
  OnionSkinDialog* openOnionSkinSettings();
  /// The onion skin as the last run left it.
  static OnionSkinView rememberedOnionSkin(const SettingsStore& store);

  /// With the cursor off: turns it on at the cell under the pointer (the grid's centre when the
  /// pointer is elsewhere) and gives the canvas the keyboard. With it on: turns it off, or, while
  /// the keyboard works elsewhere, gives the canvas the keyboard back.
  void toggleCellCursor();
  /// Puts the cell cursor on cell (none: off); the view scrolls to keep it in sight.
  void moveCellCursor(std::optional<Cell> cell);

 private:
  PixelCanvas* canvas() const;
  std::optional<Cell> cellUnderPointer() const;
  QPointF zoomFocus() const;

  CommandContext& m_context;
  ZoomPanView* m_viewport = nullptr;
};

}  // namespace mosalint
