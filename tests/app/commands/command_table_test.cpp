/*
 * Checks the static command and tool tables against each other and against the tools themselves,
 * then drives a CommandRegistry through its enabled, checked and paused states. The table tests
 * read shared tables and change nothing; the registry test builds its own registry around local
 * flags that it flips between calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/commands/command_info.h"
#include "app/commands/command_registry.h"
#include "app/commands/tool_table.h"
#include "core/tools/base_tool.h"

namespace mosalint {
namespace {

TEST(CommandTable, EveryCommandHasOneRowAndNoKeyIsBoundTwice) {
  std::set<CommandId> ids;
  std::set<QString> names;
  // Shared by all rows, so a shortcut repeated within one command or between two makes insert
  // report false.
  std::set<QString> keys;
  for (const CommandInfo& info : commandTable()) {
    EXPECT_TRUE(ids.insert(info.id).second) << info.name.toStdString();
    EXPECT_TRUE(names.insert(info.name).second) << info.name.toStdString();
    EXPECT_FALSE(info.label.isEmpty()) << info.name.toStdString();
    for (const QKeySequence& shortcut : info.shortcuts)
      EXPECT_TRUE(keys.insert(shortcut.toString()).second) << shortcut.toString().toStdString();
  }
  // Walks the enum by value from 0, so CropCanvasToSelection has to stay the highest id for this
  // to reach each command; the name of the bound moves when one is added after it.
  for (int id = 0; id <= static_cast<int>(CommandId::CropCanvasToSelection); ++id)
    EXPECT_TRUE(ids.contains(static_cast<CommandId>(id))) << id;
}

// The tools' commands show what the tools themselves say, in panel order, with their letter.
TEST(CommandTable, ToolRowsAreTheToolsOwnNamesKeysAndIcons) {
  const char* const expected[][3] = {{"Pencil", "P", "edit"},
                                     {"Eraser", "E", "cleaning_services"},
                                     {"Bucket Fill", "B", "format_color_fill"},
                                     {"Eyedropper", "I", "colorize"},
                                     {"Pan", "H", "pan_tool"},
                                     {"Shift", "M", "open_with"},
                                     {"Line", "L", "horizontal_rule"},
                                     {"Rectangle", "U", "crop_square"},
                                     {"Ellipse", "O", "radio_button_unchecked"},
                                     {"Select", "S", "highlight_alt"},
                                     {"Wand", "W", "auto_fix_high"}};
  // Fatal, because the loop indexes expected by the position in the tool table.
  ASSERT_EQ(toolTable().size(), std::size(expected));
  for (std::size_t i = 0; i < toolTable().size(); ++i) {
    const ToolInfo& tool = toolTable()[i];
    SCOPED_TRACE(expected[i][0]);
    const std::unique_ptr<BaseTool> made = tool.make();
    EXPECT_EQ(made->name(), expected[i][0]);
    EXPECT_EQ(tool.name, expected[i][0]);
    const CommandInfo& info = commandInfo(tool.command);
    EXPECT_EQ(info.label, expected[i][0]);
    EXPECT_EQ(CommandRecord{&info}.shortcutText(), expected[i][1]);
    EXPECT_EQ(info.icon, expected[i][2]);
    // Compares addresses: the lookup has to return the very entry in toolTable(), not an equal
    // copy.
    EXPECT_EQ(toolInfo(tool.command), &tool);
  }
}

TEST(CommandRegistry, RecordsSayWhetherACommandMayRunAndIsInEffect) {
  CommandRegistry registry;
  bool may = true;
  bool current = false;
  int runs = 0;
  // The callbacks capture the locals by reference, so changing may or current shows in the next
  // record without registering again.
  registry.add(
      CommandId::SelectEraser, [&] { ++runs; }, [&] { return may; }, [&] { return current; });
  EXPECT_EQ(registry.record(CommandId::SelectEraser),
            (CommandRecord{&commandInfo(CommandId::SelectEraser), true, false}));
  // Set against each other to show that a command can be in effect while it may not run.
  current = true;
  may = false;
  const CommandRecord record = registry.record(CommandId::SelectEraser);
  EXPECT_FALSE(record.enabled);
  EXPECT_TRUE(record.checked);
  EXPECT_FALSE(registry.run(CommandId::SelectEraser));
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(registry.record(CommandId::About).enabled) << "no one registered it";

  // Allowed again, so that the pause alone can be what refuses the next run.
  may = true;
  bool paused = true;
  registry.setPaused([&] { return paused; });
  EXPECT_FALSE(registry.run(CommandId::SelectEraser));
  paused = false;
  EXPECT_TRUE(registry.run(CommandId::SelectEraser));
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace mosalint
