#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/views/transform_controller.h"
#include "core/history/undo_redo_manager.h"
#include "core/model/animation_data.h"
#include "core/model/default_colors.h"
#include "core/tools/base_tool.h"
#include "core/tools/shift_tool.h"
#include "core/util/observable.h"

namespace mosalint {

/// All state of the editor screen. HomeScreen carries the commands that change it; the panels
/// get what they need from it on every rebuild and never hold it.
class HomeScreenState {
 public:
  static constexpr int kInitialWidth = 16;
  static constexpr int kInitialHeight = 16;
  static constexpr int kPencil = 0;
  static constexpr int kEraser = 1;
  static constexpr int kBucketFill = 2;
  static constexpr int kEyedropper = 3;
  static constexpr int kPan = 4;
  static constexpr int kShift = 5;

  /// A blank 16x16 document, an undo history for it and the six tools, the pencil current.
  /// onColorPicked is the colour-chosen action the eyedropper reports to.
  explicit HomeScreenState(std::function<void(std::uint32_t)> onColorPicked);
  ~HomeScreenState();

  HomeScreenState(const HomeScreenState&) = delete;
  HomeScreenState& operator=(const HomeScreenState&) = delete;

  /// The grid of the frame at m_currentFrameIndex, read afresh at every use.
  PixelData& currentPixelData() { return m_animationData.frame(m_currentFrameIndex).pixelData(); }
  const PixelData& currentPixelData() const {
    return m_animationData.frame(m_currentFrameIndex).pixelData();
  }

  /// Index of a tool in m_tools, or -1.
  int toolIndex(const BaseTool* tool) const;
  bool isCurrentTool(int index) const { return toolIndex(m_currentTool) == index; }

  AnimationData m_animationData;
  int m_currentFrameIndex = 0;
  std::uint32_t m_currentColor = kDefaultDrawingColor;
  bool m_isPlaying = false;
  std::map<int, QImage> m_playbackImages;
  bool m_isPreCaching = false;
  double m_preCacheProgress = 0;
  bool m_cancelPreCache = false;
  std::vector<std::uint32_t> m_palette{kDefaultPalette.begin(), kDefaultPalette.end()};
  std::vector<std::uint32_t> m_recentColors;
  Observable<int> m_hoverCol{-1};
  Observable<int> m_hoverRow{-1};
  TransformController m_transformationController;
  bool m_showFramePanel = true;
  bool m_sidebarCollapsed = false;
  int m_canvasResetCounter = 0;
  bool m_didInitialFit = false;
  bool m_hasUnsavedChanges = false;
  QColor m_checkerColor1 = QColor::fromRgba(kDefaultCheckerColor1);
  QColor m_checkerColor2 = QColor::fromRgba(kDefaultCheckerColor2);

  // The edit path.
  UndoRedoManager m_undoRedoManager;
  std::vector<std::unique_ptr<BaseTool>> m_tools;
  BaseTool* m_currentTool = nullptr;
  ShiftTool* m_shiftTool = nullptr;
  bool m_strokePending = false;
};

}  // namespace mosalint
