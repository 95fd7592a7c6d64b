#pragma once

#include <functional>
#include <map>

#include "app/screens/command_id.h"

namespace mosalint {

/// The editor's commands by id: what each does and whether it may run now. Buttons ask canRun to
/// enable themselves and shortcuts run through run, so a button and its key never disagree.
class CommandRegistry {
 public:
  using Run = std::function<void()>;
  using CanRun = std::function<bool()>;

  /// Registers a command; canRun defaults to always. A command registered again is replaced.
  void add(CommandId id, Run run, CanRun canRun = nullptr);

  bool contains(CommandId id) const { return m_commands.contains(id); }
  /// False for a command no one registered.
  bool canRun(CommandId id) const;
  /// Runs the command when it may run now; returns whether it ran.
  bool run(CommandId id) const;

  /// While paused() answers true, run refuses every command (a file is being read or written);
  /// canRun still answers for the buttons, which are covered meanwhile.
  void setPaused(CanRun paused) { m_paused = std::move(paused); }

 private:
  struct Command {
    Run run;
    CanRun canRun;
  };
  std::map<CommandId, Command> m_commands;
  CanRun m_paused;
};

}  // namespace mosalint
