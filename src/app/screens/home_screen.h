#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "app/commands/command_registry.h"
#include "app/panels/frame_panel.h"
#include "app/platform/app_services.h"
#include "app/screens/busy_work.h"
#include "app/screens/canvas_commands.h"
#include "app/screens/color_commands.h"
#include "app/screens/command_context.h"
#include "app/screens/edit_commands.h"
#include "app/screens/export_commands.h"
#include "app/screens/file_commands.h"
#include "app/screens/frame_commands.h"
#include "app/screens/help_commands.h"
#include "app/screens/home_screen_state.h"
#include "app/screens/layer_commands.h"
#include "app/screens/palette_commands.h"
#include "app/screens/playback_commands.h"
#include "app/screens/recent_commands.h"
#include "app/screens/recovery_commands.h"
#include "app/screens/selection_commands.h"
#include "app/screens/view_commands.h"
#include "app/views/canvas_metrics.h"
#include "app/views/pixel_canvas.h"
#include "app/views/onion_skin.h"
#include "core/image/frame_composite.h"

namespace mosalint {

class AdaptiveLayout;
class BusyLayer;
class InfoBar;
class LayersPanel;
class PalettePanel;
class PixelCanvas;
class ProgressOverlay;
class SmallFab;
class SnackBar;
class Theme;
class ToolOptionsBar;
class ToolPanel;
class TopBar;
class ZoomPanView;

/// The editor screen. It owns the editor state, the command groups that change it and the panels
/// that show it, and wires them: after a command changes the state it rebuilds, which pushes the
/// new inputs into the existing panels.
class HomeScreen : public QWidget {
 public:
  /// An editor on the system's file dialogs, version lookup and URL opener.
  explicit HomeScreen(const Theme& theme, QWidget* parent = nullptr);
  /// An editor on the given services (the system's in place of any that is missing).
  HomeScreen(const Theme& theme, const AppServices& services, QWidget* parent = nullptr);
  ~HomeScreen() override;

  const HomeScreenState& state() const { return m_state; }
  /// The state itself, for setting up a scene (tests, screenshots); a rebuild shows changes.
  HomeScreenState& state() { return m_state; }

  /// Pushes the state into the panels; cheap, and repaints only what changed.
  void rebuild();

  // The command groups and the commands by id.
  EditCommands& edit() { return m_edit; }
  SelectionCommands& selection() { return m_selection; }
  ColorCommands& colors() { return m_colors; }
  FrameCommands& frames() { return m_frames; }
  LayerCommands& layers() { return m_layers; }
  CanvasCommands& canvasCommands() { return m_canvasCommands; }
  ViewCommands& view() { return m_view; }
  PlaybackCommands& playback() { return m_playback; }
  FileCommands& file() { return m_file; }
  PaletteCommands& palette() { return m_palette; }
  ExportCommands& exports() { return m_exports; }
  HelpCommands& help() { return m_help; }
  RecoveryCommands& recovery() { return m_recovery; }
  RecentCommands& recent() { return m_recent; }
  const CommandRegistry& commands() const { return m_commands; }

  /// In the desktop arrangement, no wider than a narrow window may be: below the breakpoint the
  /// narrow arrangement takes over, so the desktop one's least width must not hold the window.
  QSize minimumSizeHint() const override;
  /// The least width the narrow arrangement needs.
  static constexpr int kNarrowLeastWidth = 360;
  /// What the editor remembers between runs.
  SettingsStore& settings() const { return *m_services.settings; }

  /// The exit guard: the editor may be left at once (nothing unsaved, no file being read or
  /// written).
  bool canLeaveDirectly() const;
  /// Asks to leave the editor: leave runs when it may (at once, or after the unsaved-changes
  /// dialog said so, or once the file work in progress has ended and the check passed). A file
  /// being read is cancelled first; a file being written is waited for. A request while one is
  /// being answered is ignored.
  void requestLeave(std::function<void()> leave);

  /// Installs another document in one state change: frame 0, a new undo history sized for it,
  /// a fresh canvas fitted again, no hover, nothing unsaved. Playback stops first.
  void replaceDocument(Document document);

  /// A snack message at the bottom of the editor for 4 seconds; it replaces the one shown.
  void showSnack(const QString& text);

  // The screen's parts, for tests.
  TopBar* topBar() const { return m_topBar; }
  ToolPanel* toolPanel() const { return m_toolPanel; }
  ToolOptionsBar* toolOptionsBar() const { return m_toolOptionsBar; }
  PalettePanel* palettePanel() const { return m_palettePanel; }
  LayersPanel* layersPanel() const { return m_layersPanel; }
  SnackBar* snackBar() const { return m_snackBar; }
  BusyLayer* busyLayer() const { return m_busyLayer; }
  QWidget* body() const { return m_body; }
  AdaptiveLayout* adaptiveLayout() const { return m_layout; }
  /// The frame strip; nullptr while it is hidden.
  FramePanel* framePanel() const { return m_framePanel; }
  /// The "Hide Frames" / "Show Frames" button over the canvas viewport.
  SmallFab* framePanelToggle() const { return m_framePanelToggle; }
  ProgressOverlay* preRenderOverlay() const { return m_preRenderOverlay; }
  ZoomPanView* canvasViewport() const { return m_viewport; }
  InfoBar* infoBar() const { return m_infoBar; }
  PixelCanvas* canvas() const;
  const QString& canvasIdentity() const { return m_canvasIdentity; }
  /// The figures of the last build of the canvas area that had space.
  const CanvasMetrics& canvasMetrics() const { return m_metrics; }
  /// The picture of the frame being edited as the canvas is given it, redrawn where it changed.
  const FrameComposite& canvasComposite() const { return m_canvasPicture; }
  /// The tinted neighbouring frames the canvas draws under the current one.
  const OnionSkin& onionSkin() const { return m_onionSkin; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The marching ants stop while the screen is out of sight.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  /// Shows what the last run remembered: the panels and the checkerboard colours.
  void restoreSettings();
  void bindShortcuts();
  void showTopBar();
  void wireFiles();
  void beginFileWork(const QString& text, std::function<double()> progress,
                     std::function<void()> cancel);
  void endFileWork();
  void showPanels(bool desktop);
  void showToolOptions();
  void wireColors();
  void showPalette(bool desktop);
  void wireLayers();
  void showLayers(bool desktop);
  void buildCanvasArea();
  /// The selection's outline and floating piece as the canvas shows them.
  void showSelection(PixelCanvasInput& input);
  /// Whether the screen is shown in a window that is not minimised.
  bool inSight() const;
  /// The cell at the top left of what the canvas shows.
  Cell visibleTopLeft() const;
  /// Names the canvas for assistive technology: its size and the cell under the pointer.
  void nameCanvas();
  void placeView(const CanvasMetrics& before);
  void wireAnimation();
  void showAnimation();
  void keepRecovery();
  /// The title for the window the screen fills (the window shows it): the file and whether
  /// there is unsaved work.
  void showTitle();

  const Theme& m_theme;
  // First: the settings are part of the context every command group gets.
  AppServices m_services;
  HomeScreenState m_state;
  CommandRegistry m_commands;
  BusyWork m_busy;
  CommandContext m_context;
  ColorCommands m_colors;
  SelectionCommands m_selection;
  EditCommands m_edit;
  FrameCommands m_frames;
  LayerCommands m_layers;
  CanvasCommands m_canvasCommands;
  ViewCommands m_view;
  PlaybackCommands m_playback;
  FileCommands m_file;
  RecentCommands m_recent;
  PaletteCommands m_palette;
  ExportCommands m_exports;
  HelpCommands m_help;
  // After the state and the file commands, which it uses until it ends.
  RecoveryCommands m_recovery;

  TopBar* m_topBar = nullptr;
  QWidget* m_body = nullptr;
  AdaptiveLayout* m_layout = nullptr;
  ToolPanel* m_toolPanel = nullptr;
  ToolOptionsBar* m_toolOptionsBar = nullptr;
  PalettePanel* m_palettePanel = nullptr;
  LayersPanel* m_layersPanel = nullptr;
  QWidget* m_canvasArea = nullptr;
  ZoomPanView* m_viewport = nullptr;
  InfoBar* m_infoBar = nullptr;
  FramePanel* m_framePanel = nullptr;
  SmallFab* m_framePanelToggle = nullptr;
  ProgressOverlay* m_preRenderOverlay = nullptr;
  QString m_canvasIdentity;
  CanvasMetrics m_metrics;
  Subscription m_canvasNaming;
  SnackBar* m_snackBar = nullptr;
  BusyLayer* m_busyLayer = nullptr;
  // What the panels were last built from: a panel's input is made again only when its key
  // changed, so a stroke's cell events cost nothing per frame or swatch.
  std::optional<std::tuple<std::uint64_t, std::uint32_t, std::uint32_t, bool>> m_paletteKey;
  // What the layers panel was last built from.
  std::optional<
      std::tuple<std::uint64_t, int, int, const PixelData*, std::int64_t, bool, bool, bool>>
      m_layersKey;
  std::uint64_t m_framesKey = 0;
  // The canvas size the canvas area was last built for (invalid before the first build), and
  // the view's canvas resets then.
  QSize m_canvasSize;
  int m_canvasResets = 0;
  std::shared_ptr<const FrameImages> m_frameImages;
  // The picture of the frame being edited, and the grid the canvas was last given.
  FrameComposite m_canvasPicture;
  std::shared_ptr<const PixelData> m_canvasShown;
  // The selection's outline, made again only when its cells change (a move only shifts it),
  // and the floating piece's picture, made again only when its cells change.
  std::shared_ptr<const SelectionOutline> m_outline;
  std::vector<std::uint8_t> m_outlineMask;
  CellRect m_outlineBounds;
  FloatingPicture m_floatingPicture;
  std::uint64_t m_floatingCellsId = 0;
  OnionSkin m_onionSkin;
  bool m_leavePending = false;
  std::function<void()> m_leaveAfterBusy;
};

}  // namespace mosalint
