/*
 * Carries out the commands that change how the document is shown. Most of them follow one path:
 * change the view state, store the new value in the settings if it is to be remembered, then
 * rebuild the screen. The zoom commands act on the viewport directly instead, around a point that
 * zoomFocus picks. The viewport arrives through setViewport, so the commands that use it check for
 * it first and do nothing with it until then.
 */
#include "app/screens/view_commands.h"

#include "app/dialogs/interface_scale_dialog.h"
#include "app/dialogs/onion_skin_dialog.h"
#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"

namespace mosalint {

ViewCommands::ViewCommands(CommandContext& context) : m_context(context) {}

void ViewCommands::addTo(CommandRegistry& registry) {
  registry.add(CommandId::ToggleSidebar, [this] { toggleSidebar(); });
  registry.add(CommandId::ToggleFramePanel, [this] { toggleFramePanel(); });
  registry.add(CommandId::FitToView, [this] { fitToView(); });
  registry.add(CommandId::InterfaceScale, [this] { openInterfaceScale(); });
  registry.add(CommandId::ZoomIn, [this] { zoomIn(); });
  registry.add(CommandId::ZoomOut, [this] { zoomOut(); });
  registry.add(CommandId::ZoomActualSize, [this] { zoomToActualSize(); });
  // The second function reads the view state at each call, so it also follows changes made
  // elsewhere, such as a new document taking the cursor away.
  registry.add(
      CommandId::ToggleCellCursor, [this] { toggleCellCursor(); }, nullptr,
      [this] { return m_context.state.view().cellCursor().value().has_value(); });
  registry.add(CommandId::ToggleLayersPanel, [this] { toggleLayersPanel(); });
  registry.add(
      CommandId::ToggleOnionSkin, [this] { toggleOnionSkin(); }, nullptr,
      [this] { return m_context.state.view().onionSkin().shown; });
  registry.add(CommandId::OnionSkinSettings, [this] { openOnionSkinSettings(); });
}

void ViewCommands::toggleOnionSkin() {
  // A copy, so that the frames and the opacity go back unchanged with the flipped flag.
  OnionSkinView onionSkin = m_context.state.view().onionSkin();
  onionSkin.shown = !onionSkin.shown;
  m_context.state.view().setOnionSkin(onionSkin);
  m_context.settings.setValue(settings::onionSkinShown, onionSkin.shown);
  m_context.rebuild();
}

OnionSkinDialog* ViewCommands::openOnionSkinSettings() {
  const OnionSkinView& shown = m_context.state.view().onionSkin();
  // The completion never runs once the owner (the screen, which holds this group) has gone.
  return showOnionSkinDialog(
      m_context.theme, m_context.owner, OnionSkinChoice{shown.framesEachWay, shown.opacityPercent},
      [this](const OnionSkinChoice& choice) {
        // Read again at each choice rather than kept from when the dialog opened, so turning the
        // onion skin on or off in the meantime is not undone here.
        OnionSkinView onionSkin = m_context.state.view().onionSkin();
        onionSkin.framesEachWay = choice.framesEachWay;
        onionSkin.opacityPercent = choice.opacityPercent;
        m_context.state.view().setOnionSkin(onionSkin);
        m_context.settings.setValue(settings::onionSkinFrames, choice.framesEachWay);
        m_context.settings.setValue(settings::onionSkinOpacity, choice.opacityPercent);
        m_context.rebuild();
      });
}

OnionSkinView ViewCommands::rememberedOnionSkin(const SettingsStore& store) {
  // The values follow the member order of OnionSkinView: shown, frames each way, opacity. The two
  // numbers would swap without an error if their order changed.
  return OnionSkinView{store.value(settings::onionSkinShown),
                       store.value(settings::onionSkinFrames),
                       store.value(settings::onionSkinOpacity)};
}

void ViewCommands::toggleSidebar() {
  m_context.state.view().toggleSidebar();
  // Read back after the toggle, so the stored value is the new one.
  m_context.settings.setValue(settings::sidebarCollapsed,
                              m_context.state.view().sidebarCollapsed());
  m_context.rebuild();
}

void ViewCommands::toggleFramePanel() {
  m_context.state.view().toggleFramePanel();
  m_context.settings.setValue(settings::framePanelShown, m_context.state.view().showFramePanel());
  m_context.rebuild();
}

// Unlike the sidebar and the frame strip, the folding is not written to the settings, so each
// start begins with ViewState's default.
void ViewCommands::toggleLayersPanel() {
  m_context.state.view().toggleLayersUnfolded();
  m_context.rebuild();
}

void ViewCommands::fitToView() {
  m_context.state.view().requestFit();
  m_context.rebuild();
}

InterfaceScaleDialog* ViewCommands::openInterfaceScale() {
  SettingsStore& store = m_context.settings;
  // The choice is stored without a rebuild, since the new size takes effect at the next start. The
  // callback holds the store by reference, so the store must outlive the dialog.
  return showInterfaceScaleDialog(
      m_context.theme, m_context.owner, store.value(settings::interfaceScale),
      [&store](int percent) { store.setValue(settings::interfaceScale, percent); });
}

void ViewCommands::zoomIn() {
  if (m_viewport) m_viewport->zoomAround(zoomFocus(), ZoomPanView::kWheelStepFactor);
}

void ViewCommands::zoomOut() {
  // The reciprocal of the step in, so one step out takes back one step in as long as no zoom limit
  // cuts either short.
  if (m_viewport) m_viewport->zoomAround(zoomFocus(), 1.0 / ZoomPanView::kWheelStepFactor);
}

void ViewCommands::zoomToActualSize() {
  if (m_viewport) m_viewport->zoomToScale(zoomFocus(), 1.0);
}

void ViewCommands::toggleCellCursor() {
  if (m_context.state.view().cellCursor().value()) {
    // With the cursor on and the keyboard elsewhere, the first call fetches the focus and leaves
    // the cursor where it is; the next one, with the canvas focused, turns it off.
    if (m_viewport && !m_viewport->hasFocus()) {
      m_viewport->setFocus(Qt::ShortcutFocusReason);
    } else {
      moveCellCursor(std::nullopt);
    }
    return;
  }
  const Document& document = m_context.state.document().document();
  // Integer division picks the centre: a grid 5 wide and 4 high gives column 2, row 2.
  moveCellCursor(cellUnderPointer().value_or(Cell{document.width() / 2, document.height() / 2}));
  // The arrows and Space reach the cursor only while the canvas has the keyboard.
  if (m_viewport) m_viewport->setFocus(Qt::ShortcutFocusReason);
}

void ViewCommands::moveCellCursor(std::optional<Cell> cell) {
  m_context.state.view().cellCursor().set(cell);
  m_context.rebuild();
  // A cell box exists only with a canvas, and canvas() is null when there is no viewport, so this
  // test covers the use of m_viewport below as well.
  if (PixelCanvas* shown = canvas(); shown && cell) {
    m_viewport->scrollToShow(shown->cellBox(*cell), kCellCursorMargin);
  }
}

PixelCanvas* ViewCommands::canvas() const {
  // Null without a viewport, and also when its content is something other than a PixelCanvas.
  return m_viewport ? dynamic_cast<PixelCanvas*>(m_viewport->content()) : nullptr;
}

std::optional<Cell> ViewCommands::cellUnderPointer() const {
  const PixelCanvas* shown = canvas();
  if (!shown) return std::nullopt;
  const std::optional<QPointF> pointer = m_viewport->pointerPosition();
  if (!pointer) return std::nullopt;
  const Cell cell = shown->localToGrid(m_viewport->toContent(*pointer));
  const Document& document = m_context.state.document().document();
  // The pointer can be over the viewport but beside the grid. Valid columns run from 0 to width -
  // 1, so in a grid 16 wide column 16 is already outside.
  if (cell.col < 0 || cell.row < 0 || cell.col >= document.width() || cell.row >= document.height())
    return std::nullopt;
  return cell;
}

// Needs a viewport; the zoom commands check for one before they call this. The result is in the
// viewport's coordinates.
QPointF ViewCommands::zoomFocus() const {
  if (const std::optional<QPointF> pointer = m_viewport->pointerPosition()) return *pointer;
  const std::optional<Cell> cursor = m_context.state.view().cellCursor().value();
  if (const PixelCanvas* shown = canvas(); shown && cursor) {
    // The cell's box is in the canvas's own coordinates, so the view transform takes its centre to
    // where it appears in the viewport.
    return m_context.state.view().transform().value().map(shown->cellBox(*cursor).center());
  }
  return QRectF(m_viewport->rect()).center();
}

}  // namespace mosalint
