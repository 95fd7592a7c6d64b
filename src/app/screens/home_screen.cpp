#include "app/screens/home_screen.h"

#include <QAccessible>
#include <QEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "app/commands/tool_table.h"
#include "app/panels/frame_panel.h"
#include "app/panels/info_bar.h"
#include "app/panels/layers_panel.h"
#include "app/panels/palette_panel.h"
#include "app/panels/tool_options_bar.h"
#include "app/panels/tool_panel.h"
#include "app/panels/top_bar.h"
#include "app/screens/adaptive_layout.h"
#include "app/screens/window_title.h"
#include "app/settings/setting_keys.h"
#include "app/theme/theme.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/accessible_role.h"
#include "app/widgets/busy_layer.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/progress_overlay.h"
#include "app/widgets/small_fab.h"
#include "app/widgets/snack_bar.h"
#include "core/editor/setting_commands.h"
#include "core/tools/shape_geometry.h"

namespace mosalint {
namespace {

// A frame as its tile shows it, kept under the grid of a plain picture, else under the frame.
FrameImage frameImage(const AnimationData& animation, int index) {
  FramePicture picture = FramePicture::of(animation, index);
  const std::uint64_t key =
      picture.isPlain() ? picture.layers.front().cel->id() : animation.frame(index).id();
  return FrameImage{key, std::move(picture), animation.frame(index).durationMs()};
}

// The top bar's buttons: the file commands, then the two about the editor.
const TopBarGroups& topBarGroups() {
  static const TopBarGroups groups = {
      {CommandId::NewCanvas, CommandId::SaveProject, CommandId::LoadProject, CommandId::ImportImage,
       CommandId::ExportPng},
      {CommandId::CheckerboardSettings, CommandId::About}};
  return groups;
}

// The More menu at the top bar's right end, in groups: the commands without a button of their
// own.
const TopBarGroups& moreMenu() {
  // clang-format off
  static const TopBarGroups groups = {
      {CommandId::OpenRecent, CommandId::ImportAnimation, CommandId::ExportGif,
       CommandId::ExportWebp, CommandId::ExportApng, CommandId::ExportSheet},
      {CommandId::FitToView, CommandId::ZoomIn, CommandId::ZoomOut, CommandId::ZoomActualSize,
       CommandId::ToggleCellCursor, CommandId::InterfaceScale},
      {CommandId::SelectAll, CommandId::Deselect, CommandId::Copy, CommandId::Cut,
       CommandId::Paste, CommandId::ClearSelection, CommandId::FlipHorizontal,
       CommandId::FlipVertical, CommandId::RotateClockwise, CommandId::RotateCounterclockwise},
      {CommandId::CropCanvasToSelection, CommandId::ResizeCanvas},
      {CommandId::LoadPalette, CommandId::SavePalette, CommandId::AddColorToPalette,
       CommandId::SortPaletteByHue, CommandId::SortPaletteByLightness, CommandId::PaletteFromFrame,
       CommandId::PaletteFromAllFrames},
      {CommandId::ToggleOnionSkin, CommandId::OnionSkinSettings, CommandId::SetFrameDuration},
      {CommandId::NewTag, CommandId::RenameTag, CommandId::TagProperties, CommandId::DeleteTag,
       CommandId::LoopTag},
      {CommandId::NewLayer, CommandId::DuplicateLayer, CommandId::RenameLayer,
       CommandId::DeleteLayer, CommandId::MoveLayerUp, CommandId::MoveLayerDown,
       CommandId::MergeLayerDown, CommandId::ToggleLayerVisibility, CommandId::ToggleLayerLock},
  };
  // clang-format on
  return groups;
}

// A tag's context menu on the frame strip.
const std::vector<CommandId>& tagMenu() {
  static const std::vector<CommandId> commands = {CommandId::TagProperties, CommandId::LoopTag,
                                                  CommandId::RenameTag, CommandId::DeleteTag};
  return commands;
}

// The layers panel's buttons, in order.
const std::vector<CommandId>& layerButtons() {
  // clang-format off
  static const std::vector<CommandId> commands = {
      CommandId::NewLayer,    CommandId::DuplicateLayer, CommandId::DeleteLayer,
      CommandId::MoveLayerUp, CommandId::MoveLayerDown,  CommandId::MergeLayerDown,
  };
  // clang-format on
  return commands;
}

}  // namespace

HomeScreen::HomeScreen(const Theme& theme, QWidget* parent)
    : HomeScreen(theme, AppServices::system(), parent) {}

HomeScreen::HomeScreen(const Theme& theme, const AppServices& services, QWidget* parent)
    : QWidget(parent),
      m_theme(theme),
      m_services(services.completed()),
      m_busy(BusyWork::Indicator{[this](const QString& text, std::function<double()> progress,
                                        std::function<void()> cancel) {
                                   beginFileWork(text, std::move(progress), std::move(cancel));
                                 },
                                 [this] { endFileWork(); }}),
      m_context{m_state,
                theme,
                this,
                [this] { rebuild(); },
                [this](const QString& text) { showSnack(text); },
                [this](Document document) { replaceDocument(std::move(document)); },
                m_busy,
                *m_services.settings},
      m_colors(m_context),
      m_selection(m_context),
      m_edit(m_context, m_colors, m_selection),
      m_frames(m_context),
      m_layers(m_context),
      m_canvasCommands(m_context),
      m_view(m_context),
      m_playback(m_context),
      m_file(m_context, m_services.fileDialogs, [this] { m_recovery.discard(); }),
      m_recent(m_context, m_file, m_services.noteRecentFile,
               [this]() -> QWidget* { return m_topBar ? m_topBar->moreButton() : nullptr; }),
      m_palette(m_context, m_file, m_services.fileDialogs),
      m_exports(m_context, m_file, m_services.fileDialogs),
      m_help(m_context, m_services.appInfo, m_services.urlOpener),
      m_recovery(m_context, m_file, m_services.recoveryFolder) {
  m_edit.addTo(m_commands);
  m_selection.addTo(m_commands);
  m_selection.setVisibleTopLeft([this] { return visibleTopLeft(); });
  m_view.addTo(m_commands);
  m_canvasCommands.addTo(m_commands);
  m_file.addTo(m_commands);
  m_exports.addTo(m_commands);
  m_recent.addTo(m_commands);
  m_file.setOnProjectFile([this](const QString& path) { m_recent.note(path); });
  m_help.addTo(m_commands);
  restoreSettings();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // The desktop arrangement's least width must not hold a window that is made narrower in one
  // step (a maximised window restored, a tiling manager): the narrow arrangement takes over below
  // the breakpoint, whatever the width the desktop one needs.
  outer->setSizeConstraint(QLayout::SetNoConstraint);

  // The body: the keyboard-shortcut scope around the layout and the frame strip.
  m_body = new QWidget(this);
  m_body->setObjectName("editorBody");
  m_body->installEventFilter(this);
  outer->addWidget(m_body, 1);
  auto* bodyColumn = new QVBoxLayout(m_body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);

  m_toolPanel =
      new ToolPanel(theme,
                    ToolPanelActions{[this](CommandId command) { m_commands.run(command); },
                                     [this] { m_edit.undo(); }, [this] { m_edit.redo(); },
                                     [this] { m_view.toggleSidebar(); }},
                    m_body);
  wireColors();
  wireLayers();

  // The canvas area: the viewport takes all height the info bar leaves.
  m_canvasArea = new QWidget(m_body);
  auto* column = new QVBoxLayout(m_canvasArea);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_viewport = new ZoomPanView(m_state.view().transform(), m_canvasArea);
  m_viewport->setObjectName("canvasViewport");
  setAccessibleRole(m_viewport, QAccessible::Canvas);
  m_canvasNaming =
      m_state.view().hoverCell().listen([this](const std::optional<Cell>&) { nameCanvas(); });
  m_viewport->setOnResized([this] { buildCanvasArea(); });
  m_view.setViewport(m_viewport);
  column->addWidget(m_viewport, 1);
  // The current tool's options, in sight while drawing in either arrangement; above the canvas,
  // but made after it, as the top bar is (below).
  m_toolOptionsBar = new ToolOptionsBar(
      theme,
      ToolOptionsBarActions{[this](const ToolOptions& options) { m_edit.setToolOptions(options); },
                            [this](CommandId command) { m_commands.run(command); }},
      m_canvasArea);
  column->insertWidget(0, m_toolOptionsBar);
  m_infoBar = new InfoBar(theme,
                          InfoBarObservables{m_state.view().hoverCell(), m_state.view().transform(),
                                             m_state.view().cellCursor()},
                          m_canvasArea);
  column->addWidget(m_infoBar);

  m_layout = new AdaptiveLayout(m_toolPanel, m_palettePanel, m_layersPanel, m_canvasArea, m_body);
  bodyColumn->addWidget(m_layout, 1);
  wireAnimation();

  // Made after the canvas, whose viewport is the screen's focus proxy: Tab, coming round to the
  // screen, goes to its proxy and on from there, so no control may come before it in the chain.
  m_topBar =
      new TopBar(theme, topBarGroups(), moreMenu(),
                 TopBarActions{[this](CommandId command) { m_commands.run(command); }}, this);
  outer->insertWidget(0, m_topBar);

  m_snackBar = new SnackBar(theme, this);
  m_snackBar->setArea(m_viewport);  // clear of the frame strip and the panels
  wireFiles();

  bindShortcuts();
  // The focus holder: keys reach the body's shortcuts as soon as the screen is shown. Named as
  // the screen's focus proxy, it is where dialogs and file work give the keyboard back to.
  setFocusProxy(m_viewport);
  m_viewport->setFocus();

  // The first rebuild needs the finished layout; the context object drops it if we are gone.
  QTimer::singleShot(0, this, [this] { rebuild(); });
  showTitle();
}

QSize HomeScreen::minimumSizeHint() const {
  QSize hint = QWidget::minimumSizeHint();
  if (m_layout && m_layout->desktop()) hint.setWidth(std::min(hint.width(), kNarrowLeastWidth));
  return hint;
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::restoreSettings() {
  SettingsStore& store = *m_services.settings;
  m_state.view().setSidebarCollapsed(store.value(settings::sidebarCollapsed));
  m_state.view().setShowFramePanel(store.value(settings::framePanelShown));
  m_state.tools().setOptions(EditCommands::rememberedToolOptions(store));
  m_state.view().setOnionSkin(ViewCommands::rememberedOnionSkin(store));
  // A setting the file merely remembers: the blank document stays saved.
  m_state.document().apply(std::make_unique<SetCheckerColors>(
      store.value(settings::checkerColor1), store.value(settings::checkerColor2)));
  if (!store.problem().isEmpty()) {
    QTimer::singleShot(0, this, [this, problem = store.problem()] { showSnack(problem); });
  }
}

void HomeScreen::bindShortcuts() {
  for (const CommandInfo& info : commandTable()) {
    for (const QKeySequence& keys : info.shortcuts) {
      auto* shortcut = new QShortcut(keys, m_body);
      shortcut->setContext(Qt::WidgetWithChildrenShortcut);
      const CommandId command = info.id;
      connect(shortcut, &QShortcut::activated, this, [this, command] { m_commands.run(command); });
    }
  }
}

void HomeScreen::wireFiles() {
  // Over everything, the snack included, while a file is read or written; commands and keys
  // refuse meanwhile.
  m_busyLayer = new BusyLayer(m_theme, this);
  m_commands.setPaused([this] { return m_busy.isBusy(); });
}

void HomeScreen::beginFileWork(const QString& text, std::function<double()> progress,
                               std::function<void()> cancel) {
  // A stroke in progress ends here, and the canvas takes no input until the work is done.
  m_edit.abandonStroke();
  m_busyLayer->begin(text, std::move(progress), std::move(cancel));
  rebuild();
}

void HomeScreen::endFileWork() {
  m_busyLayer->end();
  rebuild();
  if (m_leaveAfterBusy) {
    // After the work's result has been applied, which follows this call.
    QTimer::singleShot(0, this, [this, leave = std::exchange(m_leaveAfterBusy, nullptr)] {
      m_leavePending = false;
      requestLeave(leave);
    });
  }
}

bool HomeScreen::canLeaveDirectly() const {
  return !m_busy.isBusy() && !m_state.document().hasUnsavedChanges();
}

void HomeScreen::requestLeave(std::function<void()> leave) {
  if (m_leavePending || !leave) return;
  if (m_busy.isBusy()) {
    // A file being read is not waited for: its read is cancelled, which ends it at once, even
    // when it waits on a pipe. Other work (a save) is waited for. Either way the leave is asked
    // again once the work has ended, with its result (or nothing, when cancelled) in place.
    m_busy.cancel();
    m_leavePending = true;
    m_leaveAfterBusy = std::move(leave);
    return;
  }
  m_leavePending = true;
  m_file.onWillPop([this, leave = std::move(leave)](bool mayLeave) {
    m_leavePending = false;
    if (mayLeave) leave();
  });
}

bool HomeScreen::eventFilter(QObject* watched, QEvent* event) {
  // The arrangement follows the body's width; crossing the breakpoint needs a rebuild.
  if (watched == m_body && event->type() == QEvent::Resize &&
      AdaptiveLayout::isDesktop(m_body->width()) != m_layout->desktop()) {
    rebuild();
  }
  return QWidget::eventFilter(watched, event);
}

PixelCanvas* HomeScreen::canvas() const {
  return static_cast<PixelCanvas*>(m_viewport->content());
}

void HomeScreen::rebuild() {
  const bool desktop = AdaptiveLayout::isDesktop(m_body->width());
  showPanels(desktop);
  showPalette(desktop);
  showLayers(desktop);
  m_layout->setDesktop(desktop);
  showAnimation();
  buildCanvasArea();
  showTitle();
  keepRecovery();
}

void HomeScreen::showTitle() {
  const DocumentState& document = m_state.document();
  const QString title =
      editorWindowTitle(QString::fromStdString(document.fileName()), document.hasUnsavedChanges());
  if (windowTitle() != title) setWindowTitle(title);
}

void HomeScreen::showPanels(bool desktop) {
  TopBarInput top;
  top.buttons.reserve(m_topBar->commands().size());
  for (const CommandId command : m_topBar->commands())
    top.buttons.push_back(m_commands.record(command));
  top.more.reserve(m_topBar->moreCommands().size());
  for (const CommandId command : m_topBar->moreCommands())
    top.more.push_back(m_commands.record(command));
  m_topBar->setInput(top);

  ToolPanelInput tools;
  tools.tools.reserve(toolTable().size());
  for (const ToolInfo& tool : toolTable())
    tools.tools.push_back(m_commands.record(tool.command));
  tools.canUndo = m_edit.canUndo();
  tools.canRedo = m_edit.canRedo();
  tools.undoCount = m_state.document().history().undoCount();
  tools.redoCount = m_state.document().history().redoCount();
  tools.axis = desktop ? Qt::Vertical : Qt::Horizontal;
  tools.isCollapsed = desktop && m_state.view().sidebarCollapsed();
  tools.collapsible = desktop;
  m_toolPanel->setInput(tools);
  showToolOptions();
}

void HomeScreen::showToolOptions() {
  const ToolInfo* info = toolInfo(m_state.tools().currentId());
  m_toolOptionsBar->setInput(ToolOptionsBarInput{
      m_state.tools().options(), info ? info->options : ToolOptionKinds{},
      m_commands.record(CommandId::SmallerBrush), m_commands.record(CommandId::LargerBrush)});
}

void HomeScreen::wireColors() {
  m_colors.addTo(m_commands);
  m_palette.addTo(m_commands);
  m_palettePanel = new PalettePanel(
      m_theme,
      PalettePanelActions{
          [this](std::uint32_t color) { m_colors.chooseColor(color); },
          [this] { m_colors.openColorPicker(); },
          [this](std::uint32_t color, bool all) { m_palette.replaceColor(color, all); },
          [this](int index) { m_palette.removeColor(index); },
          [this](int from, int to) { m_palette.moveColor(from, to); },
          [this](std::uint32_t color) { m_palette.addColor(color); },
          [this](std::uint32_t color) { m_colors.chooseSecondaryColor(color); },
          [this] { m_commands.run(CommandId::SwapColors); }},
      m_body);
}

void HomeScreen::showPalette(bool desktop) {
  const Document& document = m_state.document().document();
  const ToolState& tools = m_state.tools();
  const auto key =
      std::tuple(document.colorsRevision(), tools.drawingColor(), tools.secondaryColor(), desktop);
  if (key == m_paletteKey) return;
  m_paletteKey = key;
  const ColorState& colors = document.colors();
  const CommandRecord swap = m_commands.record(CommandId::SwapColors);
  m_palettePanel->setInput(PalettePanelInput{
      colors.palette(), tools.drawingColor(), colors.recent(),
      desktop ? Qt::Vertical : Qt::Horizontal, tools.secondaryColor(),
      swap.info->label + QStringLiteral(" (") + swap.shortcutText() + QStringLiteral(")")});
}

void HomeScreen::wireLayers() {
  m_layers.addTo(m_commands);
  m_layersPanel = new LayersPanel(
      m_theme,
      LayersPanelActions{
          [this](int index) { m_layers.selectLayer(index); },
          [this](int index) { m_layers.toggleVisibility(index); },
          [this](int index) { m_layers.toggleLock(index); },
          [this](int index) { m_layers.renameLayer(index); },
          [this](double opacity, bool dragging) { m_layers.setOpacity(opacity, dragging); },
          [this] { m_layers.endOpacityDrag(); },
          [this](CommandId command) { m_commands.run(command); },
          [this] { m_commands.run(CommandId::ToggleLayersPanel); }},
      m_body);
}

void HomeScreen::showLayers(bool desktop) {
  const DocumentState& document = m_state.document();
  const PixelData* cel = document.currentCel();
  // A stroke changes only the current cel's revision; anything else that shows changes the
  // frames revision or one of the indexes.
  const auto key = std::tuple(document.document().framesRevision(), document.frameIndex(),
                              document.layerIndex(), cel, cel ? cel->revision() : 0, desktop,
                              m_state.view().layersUnfolded(), m_layers.canChange());
  if (key == m_layersKey) return;
  m_layersKey = key;
  const AnimationData& animation = document.animation();
  const AnimationFrame& frame = animation.frame(document.frameIndex());
  LayersPanelInput input;
  input.layers.reserve(animation.layers().size());
  for (int i = 0; i < animation.layerCount(); ++i) {
    const Layer& layer = animation.layer(i);
    std::shared_ptr<const PixelData> grid = frame.sharedCel(i);
    const std::int64_t revision = grid ? grid->revision() : 0;
    input.layers.push_back(LayerShown{QString::fromStdString(layer.name()), layer.visible(),
                                      layer.locked(), layer.opacity(), std::move(grid), revision});
  }
  input.currentIndex = document.layerIndex();
  input.gridWidth = animation.width();
  input.gridHeight = animation.height();
  for (const CommandId command : layerButtons())
    input.buttons.push_back(m_commands.record(command));
  input.canChange = m_layers.canChange();
  input.axis = desktop ? Qt::Vertical : Qt::Horizontal;
  input.unfolded = m_state.view().layersUnfolded();
  m_layersPanel->setInput(input);
}

void HomeScreen::buildCanvasArea() {
  const DocumentState& document = m_state.document();
  const int width = document.animation().width();
  const int height = document.animation().height();
  // A resize, its undo or its redo shows the new size fitted; a new document is fitted anew as
  // it is.
  ViewState& view = m_state.view();
  if (m_canvasSize.isValid() && m_canvasSize != QSize(width, height) &&
      m_canvasResets == view.canvasResetCounter()) {
    view.followCanvasSize(width, height);
  }
  m_canvasSize = QSize(width, height);
  m_canvasResets = view.canvasResetCounter();
  const BaseTool& tool = m_state.tools().current();
  m_infoBar->setInput(InfoBarInput{width, height, tool.name(), tool.icon()});
  nameCanvas();

  const QSizeF viewportSize = m_viewport->size();
  if (viewportSize.width() <= 0 || viewportSize.height() <= 0) return;

  const CanvasMetrics before = m_metrics;
  m_metrics = CanvasMetrics::compute(viewportSize, width, height);
  const bool inputOn = m_edit.canvasInputOn() && !m_busy.isBusy();
  const PlaybackState& playback = m_state.playback();
  const QString identity = playback.isPlaying() ? QStringLiteral("playback")
                                                : QStringLiteral("edit_%1_%2")
                                                      .arg(document.frameIndex())
                                                      .arg(m_state.view().canvasResetCounter());

  if (!canvas() || identity != m_canvasIdentity) {
    // A new identity starts a fresh canvas: no pointer state, no cached images. A stroke in
    // progress on the old one (a frame switched by a key mid-drag) ends with it.
    if (canvas()) m_edit.abandonStroke();
    auto fresh = std::make_unique<PixelCanvas>(PixelCanvasActions{
        [this](Cell cell, bool constrained) { m_edit.onCellTap(cell, constrained); },
        [this](Cell cell, bool constrained) { m_edit.onCellDrag(cell, constrained); },
        [this](Cell press, bool secondary) {
          // Shift adds to the selection, Alt takes away from it.
          const Qt::KeyboardModifiers keys = canvas()->modifiers();
          const SelectionMode mode = keys.testFlag(Qt::AltModifier)     ? SelectionMode::Subtract
                                     : keys.testFlag(Qt::ShiftModifier) ? SelectionMode::Add
                                                                        : SelectionMode::Replace;
          m_edit.onStrokeStart(press, secondary, mode);
        },
        [this] { m_edit.onStrokeEnd(); },
        [this](std::optional<Cell> cell) { m_state.view().hoverCell().set(cell); },
        [this](std::optional<Cell> cell) { m_view.moveCellCursor(cell); },
        [this](int dx, int dy) { m_selection.moveBy(dx, dy); }, [this] { m_selection.commit(); }});
    // Screen readers read the cursor's cell with the canvas's name, and hear it change.
    connect(fresh.get(), &PixelCanvas::cellCursorMoved, this, [this] {
      QAccessibleEvent event(m_viewport, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    });
    if (canvas()) fresh->takeImagesOf(*canvas());
    m_viewport->setContent(std::move(fresh));
    m_canvasIdentity = identity;
  }
  const ColorState& colors = document.colors();
  // What the frame shows: its visible layers, redrawn where a stroke changed a cel. While a
  // pre-rendered picture plays, the picture shown before stands in for its size only.
  QImage playbackImage = playback.imageFor(document.frameIndex());
  if (playbackImage.isNull() || !m_canvasShown)
    m_canvasShown = m_canvasPicture.show(document.currentPicture());
  PixelCanvasInput input{m_canvasShown,
                         m_metrics.cellSize,
                         m_metrics.borderWidth,
                         inputOn,
                         std::move(playbackImage),
                         QColor::fromRgba(colors.checkerColor1()),
                         QColor::fromRgba(colors.checkerColor2()),
                         m_state.view().cellCursor().value()};
  const ToolState& tools = m_state.tools();
  const ToolInfo* info = toolInfo(tools.currentId());
  const ToolOptions& options = tools.options();
  input.preview = tool.preview();
  // A one-cell brush is the cell under the pointer itself: only larger ones are shown.
  if (info && info->options.brush && !(info->options.fill && options.filled) &&
      options.brushSize > 1) {
    input.brushFootprint = shapes::brushFootprint(options.brushSize, options.brushShape);
    // The primary colour, half see-through, so the cells under the brush still show.
    QColor brush = QColor::fromRgba(tools.drawingColor());
    if (tools.currentId() == CommandId::SelectEraser) brush = QColor(Qt::white);
    brush.setAlpha(brush.alpha() / 2);
    input.brushColor = brush;
  }
  if (info && info->options.mirror)
    input.mirrorAxes = MirrorAxes{options.mirrorVertical, options.mirrorHorizontal};
  showSelection(input);
  // The neighbours under the frame, never while playing; off, it keeps no image and does nothing.
  const OnionSkinView& onionSkin = m_state.view().onionSkin();
  if (onionSkin.shown && !playback.isActive()) {
    input.onionSkin =
        m_onionSkin.neighbours(document.animation(), document.frameIndex(), onionSkin.framesEachWay,
                               onionSkin.opacityPercent / 100.0);
  } else {
    m_onionSkin.clear();
  }
  canvas()->setInput(std::move(input));
  m_viewport->setZoomLimits(m_metrics.minZoom, m_metrics.maxZoom);
  m_viewport->setPanEnabled(!inputOn);
  placeView(before);
}

void HomeScreen::showSelection(PixelCanvasInput& input) {
  const DocumentState& document = m_state.document();
  const Selection& selection = document.selection();
  if (selection.isEmpty()) {
    m_outline.reset();
    m_outlineMask.clear();
  } else if (!m_outline || selection.bounds().width() != m_outlineBounds.width() ||
             selection.bounds().height() != m_outlineBounds.height() ||
             selection.mask() != m_outlineMask) {
    m_outline = std::make_shared<SelectionOutline>(selection.outline());
    m_outlineMask = selection.mask();
    m_outlineBounds = selection.bounds();
  }
  if (m_outline) {
    input.selectionOutline = m_outline;
    input.outlineOffset = Cell{selection.bounds().left - m_outlineBounds.left,
                               selection.bounds().top - m_outlineBounds.top};
  }
  const FloatingPiece* piece = document.floatingPiece();
  if (!piece) {
    m_floatingPicture = {};
    m_floatingCellsId = 0;
  } else {
    if (m_floatingPicture.image.isNull() || m_floatingCellsId != piece->cells().id()) {
      const PixelData& cells = piece->cells();
      m_floatingPicture.image =
          QImage(reinterpret_cast<const uchar*>(cells.pixels().data()), cells.width(),
                 cells.height(), static_cast<qsizetype>(cells.width()) * 4, QImage::Format_ARGB32)
              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
      m_floatingCellsId = cells.id();
    }
    m_floatingPicture.origin = piece->origin();
    input.floating = m_floatingPicture;
  }
  input.selectionTakesKeys = !selection.isEmpty() && input.inputEnabled;
  input.floatingTakesEnter = piece != nullptr && input.inputEnabled;
  input.animateOutline = inSight();
}

Cell HomeScreen::visibleTopLeft() const {
  const PixelCanvas* shown = canvas();
  if (!shown) return {};
  const Cell cell = shown->localToGrid(m_viewport->toContent(QPointF(0, 0)));
  return Cell{std::max(cell.col, 0), std::max(cell.row, 0)};
}

bool HomeScreen::inSight() const {
  return isVisible() && !window()->isMinimized();
}

void HomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_viewport && canvas()) canvas()->setOutlineAnimated(inSight());
}

void HomeScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (m_viewport && canvas()) canvas()->setOutlineAnimated(false);
}

void HomeScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && m_viewport && canvas())
    canvas()->setOutlineAnimated(inSight());
}

void HomeScreen::nameCanvas() {
  const Document& document = m_state.document().document();
  // The keyboard's cell cursor, while it is on, is the cell a screen reader reads.
  const std::optional<Cell> cursor = m_state.view().cellCursor().value();
  const QString name = PixelCanvas::accessibleText(
      document.width(), document.height(), cursor ? cursor : m_state.view().hoverCell().value());
  if (m_viewport->accessibleName() != name) m_viewport->setAccessibleName(name);
}

void HomeScreen::placeView(const CanvasMetrics& before) {
  // Until the user zooms or pans, the view shows the fit of whatever size the viewport has now
  // (the first sizes of a window being laid out included); afterwards a new size keeps the point
  // at the viewport's centre there.
  ViewState& view = m_state.view();
  if (view.followsFit()) {
    const AnimationData& animation = m_state.document().animation();
    view.showFit(m_metrics.fitTransform(animation.width(), animation.height()));
    return;
  }
  if (m_metrics != before && before.viewportWidth > 0)
    view.transform().set(m_metrics.keepCentre(before, view.transform().value()));
  m_viewport->keepInBounds();
}

void HomeScreen::showSnack(const QString& text) {
  m_snackBar->showMessage(text);
}

void HomeScreen::replaceDocument(Document document) {
  // The old document's images must not play on as the new one's frames.
  if (m_state.playback().isActive()) m_playback.stopPlayback();
  m_edit.abandonStroke();
  m_state.document().replace(std::move(document));
  m_state.view().resetForNewDocument();
  rebuild();
}

void HomeScreen::wireAnimation() {
  m_frames.addTo(m_commands);
  m_playback.addTo(m_commands);
  // Over the viewport: the pre-render's progress, and above it the strip's toggle, which stays
  // usable while frames are prepared.
  m_preRenderOverlay = new ProgressOverlay(m_theme, m_viewport);
  m_preRenderOverlay->setObjectName("preRenderOverlay");
  m_framePanelToggle =
      new SmallFab(m_theme, "keyboard_arrow_down", QStringLiteral("Hide Frames"), m_viewport);
  m_framePanelToggle->setObjectName("framePanelToggle");
  m_framePanelToggle->setFocusPolicy(Qt::TabFocus);
  m_framePanelToggle->keepAtBottomRight(8);
  connect(m_framePanelToggle, &QAbstractButton::clicked, this,
          [this] { m_commands.run(CommandId::ToggleFramePanel); });
  // The strip is in place before the first layout, so the view is fitted to its final size.
  showAnimation();
}

void HomeScreen::showAnimation() {
  const bool shown = m_state.view().showFramePanel();
  if (shown && !m_framePanel) {
    // A fresh strip: no pictures yet, and a frame timer of its own.
    m_framePanel = new FramePanel(
        m_theme,
        FramePanelActions{[this](int index) { m_frames.onFrameSelected(index); },
                          [this] { m_frames.addFrame(); },
                          [this](int index) { m_frames.duplicateFrame(index); },
                          [this](int index) { m_frames.deleteFrame(index); },
                          [this](int frameRate) { m_frames.setFrameRate(frameRate); },
                          [this](bool start) { m_playback.onPlaybackToggle(start); },
                          [this](int index) { m_frames.selectFrameRange(index); },
                          [this] { m_commands.run(CommandId::ToggleOnionSkin); },
                          [this](CommandId command) { m_commands.run(command); }},
        m_body);
    m_body->layout()->addWidget(m_framePanel);
    m_framePanel->show();
  } else if (!shown && m_framePanel) {
    // Removing the strip ends its state: its pictures and its frame timer.
    delete m_framePanel;
    m_framePanel = nullptr;
  }
  if (m_framePanel) {
    const DocumentState& document = m_state.document();
    const std::uint64_t framesKey = document.document().framesRevision();
    const FrameImage current = frameImage(document.animation(), document.frameIndex());
    const auto index = static_cast<std::size_t>(document.frameIndex());
    if (!m_frameImages || framesKey != m_framesKey || index >= m_frameImages->size() ||
        (*m_frameImages)[index] != current) {
      // The list is made again only when it changed: a stroke keeps it, unless it gave the
      // current frame a cel it did not have (or undo took one away).
      auto images = std::make_shared<FrameImages>();
      images->reserve(document.animation().frames().size());
      for (int i = 0; i < document.animation().frameCount(); ++i)
        images->push_back(frameImage(document.animation(), i));
      m_frameImages = std::move(images);
      m_framesKey = framesKey;
    }
    FramePanelInput input;
    input.frames = m_frameImages;
    input.framesKey = m_framesKey;
    input.currentFrameIndex = document.frameIndex();
    input.currentRevision = 0;
    for (const PictureLayer& layer : current.picture.layers)
      input.currentRevision += layer.cel->revision();
    input.frameRate = document.animation().frameRate();
    input.rangeEnd = m_frames.rangeEnd();
    input.tags = document.animation().tags();
    input.isPlaying = m_state.playback().isActive();
    input.onionSkin = m_state.view().onionSkin().shown;
    for (const CommandId command : tagMenu())
      input.tagMenu.push_back(m_commands.record(command));
    if (m_state.playback().isPlaying()) input.playedTag = m_state.playback().playedTag();
    m_framePanel->setInput(input);
  }

  m_framePanelToggle->setIconName(shown ? "keyboard_arrow_down" : "keyboard_arrow_up");
  const QString toolTip = shown ? QStringLiteral("Hide Frames") : QStringLiteral("Show Frames");
  if (m_framePanelToggle->toolTip() != toolTip) m_framePanelToggle->setToolTip(toolTip);

  const PlaybackState& playback = m_state.playback();
  if (playback.isPreCaching()) {
    const double progress = playback.preCacheProgress();
    m_preRenderOverlay->showProgress(PlaybackCommands::preRenderText(progress), progress);
    m_framePanelToggle->raise();
  } else if (m_preRenderOverlay->isShowing()) {
    m_preRenderOverlay->hideProgress();
  }
}

void HomeScreen::keepRecovery() {
  // Cheap when nothing changed; the copy is written off the UI thread.
  m_recovery.noteState();
}

}  // namespace mosalint
