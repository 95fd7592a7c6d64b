// The window's title as the editor screen gives it: the file's name and a mark for unsaved work,
// following edits, saves, loads and new documents made through the editor's own buttons.
#include "app/screens/window_title.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/editor_harness.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::settle;

TEST(EditorWindowTitleTest, NamesTheFileThenMarksUnsavedWorkBeforeTheEditor) {
  struct Case {
    const char* fileName;
    bool unsaved;
    const char* title;
  };
  const Case cases[] = {
      {"", false, "mosalint"},
      {"", true, "Untitled \u2022 \u2014 mosalint"},
      {"drawing.mosalint.json", false, "drawing.mosalint.json \u2014 mosalint"},
      {"drawing.mosalint.json", true, "drawing.mosalint.json \u2022 \u2014 mosalint"},
      {"caf\u00E9 sprite.json", true, "caf\u00E9 sprite.json \u2022 \u2014 mosalint"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(editorWindowTitle(QString::fromUtf8(c.fileName), c.unsaved),
              QString::fromUtf8(c.title));
}

class WindowTitleTest : public testing::EditorHarness {
 protected:
  QString title() const { return m_screen.windowTitle(); }
  QString path(const QString& name) const { return m_folder.filePath(name); }

  // A tap of the pencil on a cell: an edit.
  void paint(int col, int row) {
    testing::press(view(), cellInView(col, row));
    testing::release(view(), cellInView(col, row));
    settle();
  }
  void save(const std::optional<QString>& answer) {
    pressButton(CommandId::SaveProject);
    ASSERT_EQ(m_dialogs->pendingCount(), 1);
    m_dialogs->answer(answer);
    waitForFiles();
  }
  void load(const QString& file) {
    pressButton(CommandId::LoadProject);
    ASSERT_EQ(m_dialogs->pendingCount(), 1);
    m_dialogs->answer(file);
    waitForFiles();
  }

  QTemporaryDir m_folder;
};

TEST_F(WindowTitleTest, FollowsEditsSavesLoadsAndNewCanvases) {
  EXPECT_EQ(title(), "mosalint");
  paint(2, 3);
  EXPECT_EQ(title(), "Untitled \u2022 \u2014 mosalint");

  // The name the file was written under, extension added.
  save(path("drawing.mosalint"));
  EXPECT_EQ(snack(), "Project saved!");
  EXPECT_EQ(title(), "drawing.mosalint.json \u2014 mosalint");
  paint(4, 4);
  EXPECT_EQ(title(), "drawing.mosalint.json \u2022 \u2014 mosalint");
  key(Qt::Key_Z, Qt::ControlModifier);  // undone, but not saved as it is now
  EXPECT_EQ(title(), "drawing.mosalint.json \u2022 \u2014 mosalint");
  save(path("second.json"));
  EXPECT_EQ(title(), "second.json \u2014 mosalint");

  // A new canvas is in no file.
  pressButton(CommandId::NewCanvas);
  settle();
  clickDialogButton("Create");
  EXPECT_EQ(title(), "mosalint");

  // Loaded: the file's name, nothing unsaved.
  paint(1, 1);
  load(path("drawing.mosalint.json"));
  clickDialogButton("Discard");  // the unsaved work is asked about
  waitForFiles();
  EXPECT_EQ(snack(), "Loaded: drawing.mosalint.json");
  EXPECT_EQ(title(), "drawing.mosalint.json \u2014 mosalint");
}

TEST_F(WindowTitleTest, ACancelledOrFailedSaveOrLoadLeavesTheTitle) {
  paint(0, 0);
  save(path("kept.json"));
  paint(1, 0);
  const QString before = title();
  ASSERT_EQ(before, "kept.json \u2022 \u2014 mosalint");

  save(std::nullopt);  // cancelled
  EXPECT_EQ(title(), before);
  save(path("no such folder/other.json"));  // cannot be written
  EXPECT_TRUE(snack().startsWith("Save error: ")) << snack().toStdString();
  EXPECT_EQ(title(), before);

  pressButton(CommandId::LoadProject);
  m_dialogs->answer(std::nullopt);
  settle();
  EXPECT_EQ(title(), before);
  load(QStringLiteral(MOSALINT_FIXTURES "/project/truncated.json"));  // refused
  ModalDialog* refusal = openDialog();
  ASSERT_NE(refusal, nullptr);
  refusal->dismiss();
  settle();
  EXPECT_EQ(title(), before);
}

}  // namespace
}  // namespace mosalint
