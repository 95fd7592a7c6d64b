#pragma once

// The frame strip along the bottom of the editor, 108 high: the playback controls (play/pause,
// the "3/8" counter, the frame-rate slider), a sideways-scrolling row of frame tiles and "Add
// Frame". It owns the thumbnail cache and the one-shot frame timer that steps playback on; it
// keeps no editor state and reports everything through its actions.
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/panels/playback_clock.h"
#include "app/panels/thumbnail_cache.h"
#include "core/model/animation_data.h"
#include "core/model/pixel_data.h"

class QLabel;

namespace mosalint {

class FrameTile;
class IconButton;
class ScrollStrip;
class Slider;
class Theme;

/// The frames' grids in document order, shared so that an input copies no list.
using FrameGrids = std::vector<std::shared_ptr<const PixelData>>;

struct FramePanelInput {
  /// Never empty from the editor.
  std::shared_ptr<const FrameGrids> frames;
  /// Changes with every change of the list or of frames other than the current one's cells:
  /// then every tile is shown anew. A stroke changes only currentRevision, and only the current
  /// tile follows.
  std::uint64_t framesKey = 0;
  int currentFrameIndex = 0;
  /// The current frame's grid revision.
  std::int64_t currentRevision = 0;
  int frameRate = 8;       // as stored; playback clamps it to 1..30
  bool isPlaying = false;  // playing or pre-rendering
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

  /// The frame counter: the current frame's number, "/", the number of frames.
  static QString counterText(int currentFrameIndex, int frameCount);

  /// theme must outlive the panel.
  FramePanel(const Theme& theme, FramePanelActions actions, QWidget* parent = nullptr);
  ~FramePanel() override;

  /// Shows input. An input equal to the last one changes nothing. Otherwise: on a new frames key
  /// the cache drops the pictures of grids that left the document and every tile shows the input
  /// (tiles are made or removed only when the frame count changes); else only the tiles of the
  /// current frame, and of the one before it, follow. Then the controls show it and the frame
  /// timer's rules apply.
  void setInput(const FramePanelInput& input);
  const FramePanelInput& input() const { return m_input; }

  // The panel's parts, for tests and the editor.
  IconButton* playButton() const { return m_play; }
  QString counterLabelText() const;
  Slider* frameRateSlider() const { return m_frameRate; }
  QString frameRateLabelText() const;
  IconButton* addButton() const { return m_add; }
  const std::vector<FrameTile*>& tiles() const { return m_tiles; }
  ScrollStrip* tileStrip() const { return m_strip; }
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
  void showTiles();
  void showTile(int index);
  int frameCount() const;
  void pruneThumbCache();
  void selectNextFrame();
  void togglePlayback();
  void confirmDelete(int index);
  void fitTileStrip();

  const Theme& m_theme;
  FramePanelActions m_actions;
  FramePanelInput m_input;
  bool m_built = false;

  IconButton* m_play = nullptr;
  QLabel* m_counter = nullptr;
  Slider* m_frameRate = nullptr;
  QLabel* m_frameRateLabel = nullptr;
  ScrollStrip* m_strip = nullptr;
  std::vector<FrameTile*> m_tiles;
  IconButton* m_add = nullptr;

  PlaybackClock m_clock;
  // Declared after the clock so that it goes first: on removal the pictures are released, then
  // the frame timer stops.
  ThumbnailCache m_thumbnails;
};

}  // namespace mosalint
