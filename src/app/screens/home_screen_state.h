#pragma once

#include "app/screens/playback_state.h"
#include "app/screens/tool_state.h"
#include "app/screens/view_state.h"
#include "core/editor/document_state.h"

namespace mosalint {

/// All state of the editor screen, in four parts that each keep their own rules: the document
/// with its history (every change of it is a command), the tools with the drawing colour,
/// playback, and the view. The command groups change it; the panels get plain inputs built from
/// it on every rebuild.
class HomeScreenState {
 public:
  DocumentState& document() { return m_document; }
  const DocumentState& document() const { return m_document; }
  ToolState& tools() { return m_tools; }
  const ToolState& tools() const { return m_tools; }
  PlaybackState& playback() { return m_playback; }
  const PlaybackState& playback() const { return m_playback; }
  ViewState& view() { return m_view; }
  const ViewState& view() const { return m_view; }

 private:
  DocumentState m_document;
  ToolState m_tools;
  PlaybackState m_playback;
  ViewState m_view;
};

}  // namespace mosalint
