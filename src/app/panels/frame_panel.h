#pragma once

// The frame strip along the bottom of the editor, 108 high: the playback controls (play/pause,
// the "3/8" counter, the frame-rate slider), a sideways-scrolling row of frame tiles and "Add
// Frame". Only the frames within reach of the view have tiles, so a document of any number of
// frames costs what is shown; the row scrolls to keep the current frame in view. It owns the
// thumbnail cache and the one-shot frame timer that steps playback on; it keeps no editor state
// and reports everything through its actions.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/commands/command_info.h"
#include "app/panels/playback_clock.h"
#include "app/panels/thumbnail_cache.h"
#include "core/image/frame_picture.h"
#include "core/model/animation_data.h"

class QLabel;

namespace mosalint {

class FrameTile;
class IconButton;
class PopupMenu;
class Slider;
class Theme;
class VirtualStrip;

/// One frame as its tile shows it: its picture, the key its thumbnail is kept under (the
/// identity of the grid of a plain picture, else of the frame) and its own duration in
/// milliseconds, if it has one.
struct FrameImage {
  std::uint64_t key = 0;
  FramePicture picture;
  std::optional<int> durationMs;
  friend bool operator==(const FrameImage&, const FrameImage&) = default;
};

/// The frames' pictures in document order, shared so that an input copies no list.
using FrameImages = std::vector<FrameImage>;

struct FramePanelInput {
  /// Never empty from the editor.
  std::shared_ptr<const FrameImages> frames;
  /// Changes with every change of the list or of frames other than the current one's cells:
  /// then every tile is shown anew. A stroke changes only currentRevision, and only the current
  /// tile follows.
  std::uint64_t framesKey = 0;
  int currentFrameIndex = 0;
  /// Moves with every change of the current frame's cells (the sum of its grids' revisions).
  std::int64_t currentRevision = 0;
  /// The other end of the frames a Shift+click selected (from the current one), or -1.
  int rangeEnd = -1;
  std::vector<FrameTag> tags;
  int frameRate = 8;       // as stored; playback clamps it to 1..30
  bool isPlaying = false;  // playing or pre-rendering
  /// The onion skin is on: the strip's toggle shows checked.
  bool onionSkin = false;
  /// While a tag loops, the frames playback goes round (both ends included) and their order;
  /// none: every frame, first to last.
  std::optional<FrameTag> playedTag;
  /// The commands of a tag's context menu, as they stand.
  std::vector<CommandRecord> tagMenu;
  friend bool operator==(const FramePanelInput&, const FramePanelInput&) = default;
};

struct FramePanelActions {
  std::function<void(int index)> onFrameSelected;
  std::function<void()> onAddFrame;
  std::function<void(int index)> onDuplicateFrame;
  /// The user confirmed "Delete Frame" for the frame.
  std::function<void(int index)> onDeleteFrame;
  std::function<void(int frameRate)> onFrameRateChanged;
  /// true asks for playback, false for a stop.
  std::function<void(bool start)> onPlaybackToggle;
  /// A Shift+click on the frame's tile.
  std::function<void(int index)> onFrameRangeSelected;
  /// The onion skin toggle was clicked.
  std::function<void()> onToggleOnionSkin;
  /// An entry of a tag's context menu was chosen.
  std::function<void(CommandId command)> onCommand;
};

class FramePanel : public QWidget {
 public:
  static constexpr int kHeight = 108;
  static constexpr int kControlsWidth = 120;
  static constexpr int kPlayIconSize = 32;
  static constexpr int kAddIconSize = 28;
  static constexpr int kSpeedIconSize = 14;
  static constexpr int kCounterTextSize = 11;
  static constexpr int kFrameRateTextSize = 10;
  static constexpr int kMinFrameRate = AnimationData::kMinPlaybackRate;
  static constexpr int kMaxFrameRate = AnimationData::kMaxPlaybackRate;
  /// Pictures are kept for the frames up to this many away from a tile; farther ones are
  /// dropped, so that scrolling through many frames holds a bounded number of pictures.
  static constexpr int kPictureReach = AnimationData::kMaxFrames;

  /// The frame counter: the current frame's number, "/", the number of frames.
  static QString counterText(int currentFrameIndex, int frameCount);
  /// What a tile shows of a frame's duration: "<n>ms" when it has one of its own that is not the
  /// frame rate's interval, else nothing.
  static QString durationText(std::optional<int> durationMs, int frameRate);

  /// theme must outlive the panel.
  FramePanel(const Theme& theme, FramePanelActions actions, QWidget* parent = nullptr);
  ~FramePanel() override;

  /// Shows input. An input equal to the last one changes nothing. Otherwise: on a new frames key
  /// every tile shows the input and the cache drops the pictures of grids out of reach (left the
  /// document or far from every tile); else only the tiles of the current frame, and of the one
  /// before it, follow. When the current frame is another one, or another frame took its place,
  /// the row scrolls the least that shows its tile whole. Then the controls show it and the frame
  /// timer's rules apply.
  void setInput(const FramePanelInput& input);
  const FramePanelInput& input() const { return m_input; }

  // The panel's parts, for tests and the editor.
  IconButton* playButton() const { return m_play; }
  QString counterLabelText() const;
  Slider* frameRateSlider() const { return m_frameRate; }
  QString frameRateLabelText() const;
  IconButton* addButton() const { return m_add; }
  /// The onion skin's toggle beside the frame counter.
  IconButton* onionSkinButton() const { return m_onionSkin; }
  /// The context menu of a tile inside a tag while it is open, or null.
  PopupMenu* tagMenu() const;
  /// The tiles that exist, in frame order: those in view, one beyond each end of the view, the
  /// first and the last frame's and the one holding the keyboard focus.
  std::vector<FrameTile*> tiles() const;
  /// The tile that shows the frame, or nullptr while the frame is out of reach.
  FrameTile* tile(int frameIndex) const;
  VirtualStrip* tileStrip() const { return m_strip; }
  ThumbnailCache& thumbnails() { return m_thumbnails; }
  /// The one-shot frame timer; active while playback waits for the next frame.
  QTimer& playbackTimer() { return m_clock.timer(); }
  /// How often the frame timer has been armed, for tests.
  int frameTimerStarts() const { return m_clock.starts(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildPlaybackControls();
  void showPlaybackControls();
  QWidget* makeTile(QWidget* parent);
  void showTiles();
  void showTile(int index);
  void showTileIn(FrameTile* tile, int index);
  int frameCount() const;
  void pruneThumbCache();
  void selectNextFrame();
  void togglePlayback();
  void confirmDelete(int index);
  /// Makes the frame current and opens its tag's menu at its tile.
  void openTagMenu(int index);
  void fitTileStrip();
  void fitCounter();

  const Theme& m_theme;
  FramePanelActions m_actions;
  FramePanelInput m_input;
  bool m_built = false;

  QWidget* m_controls = nullptr;
  IconButton* m_play = nullptr;
  QLabel* m_counter = nullptr;
  Slider* m_frameRate = nullptr;
  QLabel* m_frameRateLabel = nullptr;
  VirtualStrip* m_strip = nullptr;
  IconButton* m_add = nullptr;
  IconButton* m_onionSkin = nullptr;
  QPointer<PopupMenu> m_tagMenu;

  PlaybackClock m_clock;
  // Ping-pong playback of the played tag is on its way back.
  bool m_tagBackwards = false;
  // Declared after the clock so that it goes first: on removal the pictures are released, then
  // the frame timer stops.
  ThumbnailCache m_thumbnails;
};

}  // namespace mosalint
