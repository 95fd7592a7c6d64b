#pragma once

#include <functional>
#include <map>

#include "app/commands/command_info.h"

namespace mosalint {

/// The editor's commands by id: what each does, whether it may run now and whether it is the one
/// in effect. Buttons and menus are made from its records and shortcuts run through run, so a
/// button and its key never disagree.
class CommandRegistry {
 public:
  using Run = std::function<void()>;
  using Check = std::function<bool()>;

  /// Registers a command; canRun defaults to always, isChecked to never. A command registered
  /// again is replaced.
  void add(CommandId id, Run run, Check canRun = nullptr, Check isChecked = nullptr);

  bool contains(CommandId id) const { return m_commands.contains(id); }
  /// False for a command no one registered.
  bool canRun(CommandId id) const;
  /// Runs the command when it may run now; returns whether it ran.
  bool run(CommandId id) const;
  /// What the command's button shows now.
  CommandRecord record(CommandId id) const;

  /// While paused() answers true, run refuses every command (a file is being read or written);
  /// canRun still answers for the buttons, which are covered meanwhile.
  void setPaused(Check paused) { m_paused = std::move(paused); }

 private:
  struct Command {
    Run run;
    Check canRun;
    Check isChecked;
  };
  std::map<CommandId, Command> m_commands;
  Check m_paused;
};

}  // namespace mosalint
