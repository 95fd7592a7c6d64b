/*
 * Maps each command id to its action and two optional checks and answers from that map: run asks
 * canRun first, and record joins both checks' answers with the command's table entry.
 */
#include "app/commands/command_registry.h"

namespace mosalint {

void CommandRegistry::add(CommandId id, Run run, Check canRun, Check isChecked) {
  m_commands[id] = Command{std::move(run), std::move(canRun), std::move(isChecked)};
}

bool CommandRegistry::canRun(CommandId id) const {
  const auto found = m_commands.find(id);
  if (found == m_commands.end()) return false;
  return !found->second.canRun || found->second.canRun();
}

bool CommandRegistry::run(CommandId id) const {
  // Asked before canRun, so a pause refuses even a command whose own check passes.
  if (m_paused && m_paused()) return false;
  if (!canRun(id)) return false;
  // The command may replace itself while running; call a copy.
  const Run run = m_commands.at(id).run;
  run();
  return true;
}

CommandRecord CommandRegistry::record(CommandId id) const {
  const auto found = m_commands.find(id);
  const bool checked =
      found != m_commands.end() && found->second.isChecked && found->second.isChecked();
  return CommandRecord{&commandInfo(id), canRun(id), checked};
}

}  // namespace mosalint
