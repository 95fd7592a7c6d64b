/*
 * Sets up the editor's state around an empty document, with tools whose list position serves as
 * their index; the list owns them, and the shift and current tool pointers only refer into it.
 */
#include "app/screens/home_screen_state.h"

#include <algorithm>

#include "core/tools/bucket_fill_tool.h"
#include "core/tools/eraser_tool.h"
#include "core/tools/eyedropper_tool.h"
#include "core/tools/pan_tool.h"
#include "core/tools/pencil_tool.h"

namespace mosalint {

HomeScreenState::HomeScreenState(std::function<void(std::uint32_t)> onColorPicked)
    : m_animationData(AnimationData::empty(kInitialWidth, kInitialHeight)),
      m_undoRedoManager(UndoRedoManager::calculateMaxHistory(kInitialWidth, kInitialHeight)) {
  // The callback keeps this, so the state must stay at one address while the tool lives.
  auto shiftTool = std::make_unique<ShiftTool>([this] {
    // Read when the shift happens, so it follows a replaced document and history.
    const PixelData& grid = currentPixelData();
    m_undoRedoManager.captureBeforeStroke(grid, grid.id());
  });
  // Taken before the move below empties shiftTool; the tool itself stays put.
  m_shiftTool = shiftTool.get();
  m_tools.push_back(std::make_unique<PencilTool>());
  m_tools.push_back(std::make_unique<EraserTool>());
  m_tools.push_back(std::make_unique<BucketFillTool>());
  m_tools.push_back(std::make_unique<EyedropperTool>(std::move(onColorPicked)));
  m_tools.push_back(std::make_unique<PanTool>());
  m_tools.push_back(std::move(shiftTool));
  m_currentTool = m_tools.front().get();
}

HomeScreenState::~HomeScreenState() {
  // Runs before any member is destroyed, whatever their declaration order.
  m_playbackImages.clear();
}

int HomeScreenState::toolIndex(const BaseTool* tool) const {
  const auto found = std::find_if(m_tools.begin(), m_tools.end(),
                                  [tool](const auto& entry) { return entry.get() == tool; });
  // The eraser, pushed second, gives 1; null or a tool from elsewhere gives -1.
  return found == m_tools.end() ? -1 : static_cast<int>(found - m_tools.begin());
}

}  // namespace mosalint
