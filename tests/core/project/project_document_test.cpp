/*
 * Checks the conversions between a Project and the AnimationData that the editor works on, and the
 * reading of a project's color strings into 32-bit values. The first tests build a document
 * through documentFrom, once by copy and once by move, and expect the same result from both. The
 * next ones go the other way with Project::fromDocument: what is saved, that it is independent of
 * the document, and how buffers handed in are reused. The last covers ProjectColors, with good
 * codes and with codes that must throw.
 */
#include <gtest/gtest.h>

#include "core/model/animation_data.h"
#include "core/project/color_code.h"
#include "core/project/project.h"
#include "core/project/project_colors.h"

namespace mosalint {
namespace {

// Both ways of building the document: copying from the project and taking over its cells.
AnimationData documentFrom(const Project& project, bool takeOver) {
  if (!takeOver) return AnimationData::fromProject(project);
  // The project is const and serves both passes of the caller's loop, so a copy of it is what gets
  // moved from.
  Project copy = project;
  return AnimationData::fromProject(std::move(copy));
}

TEST(AnimationDataFromProject, CopiesAsManyCellsAsBothHold) {
  std::vector<LayerData> layers;
  // The 2 x 2 canvas needs 4 cells. This layer has 3, so its last cell is filled with 0; the next
  // has 6, so its 8 and 9 are dropped.
  layers.emplace_back("short", true, 1.0, std::vector<std::uint32_t>{1, 2, 3});
  layers.emplace_back("long", false, 0.0, std::vector<std::uint32_t>{4, 5, 6, 7, 8, 9});
  const Project project("p", 2, 2, std::move(layers), {}, {}, 24);
  for (bool takeOver : {false, true}) {
    SCOPED_TRACE(takeOver ? "take over" : "copy");
    const AnimationData document = documentFrom(project, takeOver);
    ASSERT_EQ(document.frameCount(), 2);
    EXPECT_EQ(document.width(), 2);
    EXPECT_EQ(document.height(), 2);
    EXPECT_EQ(document.frameRate(), 24);
    EXPECT_EQ(document.frame(0).name(), "short");
    EXPECT_EQ(document.frame(0).pixelData().pixels(), (std::vector<std::uint32_t>{1, 2, 3, 0}));
    EXPECT_EQ(document.frame(1).name(), "long");
    EXPECT_EQ(document.frame(1).pixelData().pixels(), (std::vector<std::uint32_t>{4, 5, 6, 7}));
    EXPECT_EQ(document.frame(0).pixelData().revision(), 0);
    EXPECT_NE(document.frame(0).pixelData().id(), document.frame(1).pixelData().id());
  }
}

TEST(AnimationDataFromProject, NoFramesGiveOneEmptyFrameAndNoRateGivesEight) {
  // The project has neither frames nor a frame rate, yet its 3 x 1 size still decides that the one
  // blank frame has 3 cells.
  const Project project("p", 3, 1, {}, {}, {});
  for (bool takeOver : {false, true}) {
    const AnimationData document = documentFrom(project, takeOver);
    ASSERT_EQ(document.frameCount(), 1);
    EXPECT_EQ(document.frame(0).name(), "Frame 1");
    EXPECT_EQ(document.frame(0).pixelData().pixels(), std::vector<std::uint32_t>(3, 0));
    EXPECT_EQ(document.frameRate(), 8);
  }
}

TEST(ProjectFromDocument, IsWhatTheEditorSaves) {
  AnimationData document = AnimationData::empty(2, 1);
  document.addFrame();
  document.frame(1).setName("Walk");
  // Column 1 of row 0 is the second cell, which is why the saved frame is expected as {0,
  // 0xFF00FF00}.
  document.frame(1).pixelData().setPixel(1, 0, 0xFF00FF00u);
  document.setFrameRate(3);
  const Project project = Project::fromDocument(
      document, {0xFF000000u, 0xFFFFA500u}, {0x80FF0000u, 0xFF0000FFu}, 0xFFE0E0E0u, 0xFFFFFFFFu);
  EXPECT_EQ(project.name(), "pixel_art");
  EXPECT_EQ(project.width(), 2);
  EXPECT_EQ(project.height(), 1);
  ASSERT_EQ(project.frames().size(), 2u);
  EXPECT_EQ(project.frames()[0].name(), "Frame 1");
  EXPECT_EQ(project.frames()[1].name(), "Walk");
  EXPECT_EQ(project.frames()[1].pixels(), (std::vector<std::uint32_t>{0, 0xFF00FF00u}));
  for (const LayerData& layer : project.frames()) {
    EXPECT_TRUE(layer.visible());
    EXPECT_EQ(layer.opacity(), 1.0);
  }
  // Colors are saved as eight lowercase hexadecimal digits, alpha first and without a prefix.
  EXPECT_EQ(project.palette(), (std::vector<std::string>{"ff000000", "ffffa500"}));
  EXPECT_EQ(project.recentColors(), (std::vector<std::string>{"80ff0000", "ff0000ff"}));
  EXPECT_EQ(project.frameRate(), 3);
  EXPECT_EQ(project.checkerColor1(), "ffe0e0e0");
  EXPECT_EQ(project.checkerColor2(), "ffffffff");

  // The saved cells are a copy: later edits do not reach the project.
  document.frame(1).pixelData().setPixel(0, 0, 0xFFFFFFFFu);
  EXPECT_EQ(project.frames()[1].pixels()[0], 0u);
}

TEST(ProjectFromDocument, CopiesIntoTheBuffersThatFitAndMakesTheRest) {
  AnimationData document = AnimationData::empty(2, 2);
  document.addFrame();
  document.addFrame();
  for (int f = 0; f < 3; ++f)
    document.frame(f).pixelData().setPixel(f, 1, 0xFF000001u + static_cast<std::uint32_t>(f));
  // The first buffer fits, the second has the wrong size, and there is none for the third.
  std::vector<std::vector<std::uint32_t>> buffers;
  // The filler value would show up in the comparison below if a cell of a reused buffer were not
  // overwritten.
  buffers.emplace_back(4, 0xDEADBEEFu);
  buffers.emplace_back(3, 0xDEADBEEFu);
  // Taken before the buffers are moved away. Moving a vector keeps its storage, so the same
  // address in the project shows that no new block was made for frame 0.
  const std::uint32_t* fitting = buffers[0].data();
  const Project project =
      Project::fromDocument(document, {}, {}, 0xFFE0E0E0u, 0xFFFFFFFFu, std::move(buffers));
  ASSERT_EQ(project.frames().size(), 3u);
  EXPECT_EQ(project.frames()[0].pixels().data(), fitting) << "the fitting buffer is used";
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(project.frames()[static_cast<std::size_t>(f)].pixels(),
              document.frame(f).pixelData().pixels());
    EXPECT_EQ(project.frames()[static_cast<std::size_t>(f)].name(), document.frame(f).name());
  }
  EXPECT_EQ(project.frameRate(), 8);
}

TEST(ProjectColors, ConvertsEveryCodeOrRefusesTheFirstBadOne) {
  // Uppercase digits and a code of one digit are both accepted: "a" becomes 0xA. The second
  // checker color is left out and must stay without a value.
  const Project project("p", 1, 1, {}, {"FF000000", "a"}, {"ffff0000"}, std::nullopt, "ffe0e0e0");
  const ProjectColors colors = ProjectColors::fromProject(project);
  EXPECT_EQ(colors.recentColors, std::vector<std::uint32_t>{0xFFFF0000u});
  EXPECT_EQ(colors.palette, (std::vector<std::uint32_t>{0xFF000000u, 0xAu}));
  EXPECT_EQ(colors.checkerColor1, 0xFFE0E0E0u);
  EXPECT_FALSE(colors.checkerColor2.has_value());

  const Project badChecker("p", 1, 1, {}, {}, {}, std::nullopt, "ffe0e0e0", "white");
  EXPECT_THROW(ProjectColors::fromProject(badChecker), std::invalid_argument);
  // The good "ff" comes first, so the message has to name the second code, quoted as written.
  const Project badRecent("p", 1, 1, {}, {}, {"ff", "#ff0000"});
  try {
    ProjectColors::fromProject(badRecent);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid color code \"#ff0000\": expected a hexadecimal number.");
  }
}

}  // namespace
}  // namespace mosalint
