#pragma once

#include <QString>
#include <functional>

#include "app/screens/home_screen_state.h"

class QWidget;

namespace mosalint {

class BusyWork;
class SettingsStore;
class Theme;

/// What every command group of the editor screen works with.
struct CommandContext {
  HomeScreenState& state;
  const Theme& theme;
  /// The screen: the owner of the groups' dialogs. Answers that come after it has gone are
  /// dropped.
  QWidget* owner;
  /// Pushes the state into the screen after a change.
  std::function<void()> rebuild;
  /// A snack message at the bottom of the editor.
  std::function<void(const QString&)> showSnack;
  /// Installs another document in one state change (stopping playback first) and rebuilds.
  std::function<void(Document)> replaceDocument;
  /// The file work on its worker thread.
  BusyWork& busy;
  /// What the editor remembers between runs.
  SettingsStore& settings;
};

}  // namespace mosalint
