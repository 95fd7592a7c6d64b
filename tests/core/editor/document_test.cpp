/*
 * Checks the way from a Project to a Document and back, and the conversion of colour codes to
 * numbers. Each loading test runs twice with the same expectations, once copying from the project
 * and once taking over its contents. The saving tests build a document, turn it into a project and
 * compare names, cells and colours, including whether buffers handed in are used again.
 */
#include "core/editor/document.h"

#include <gtest/gtest.h>

#include "core/project/color_code.h"
#include "core/project/project.h"
#include "core/project/project_colors.h"
#include "support/document_builder.h"

namespace mosalint {
namespace {

// Both ways of building the document: copying from the project and taking over its cells.
Document documentFrom(const Project& project, bool takeOver, const ColorState& current = {}) {
  if (!takeOver) return Document::fromProject(project, current);
  // Only a local copy is given away, so the caller's project is still whole for the next pass of
  // its loop.
  Project copy = project;
  return Document::fromProject(std::move(copy), current);
}

TEST(DocumentFromProject, CopiesAsManyCellsAsBothHold) {
  std::vector<LayerData> layers;
  // A 2 by 2 grid needs four cells: three are filled up with a 0, and six are cut to the first
  // four. The hidden, fully transparent layer still becomes a frame.
  layers.emplace_back("short", true, 1.0, std::vector<std::uint32_t>{1, 2, 3});
  layers.emplace_back("long", false, 0.0, std::vector<std::uint32_t>{4, 5, 6, 7, 8, 9});
  const Project project("p", 2, 2, std::move(layers), {}, {}, 24);
  for (bool takeOver : {false, true}) {
    SCOPED_TRACE(takeOver ? "take over" : "copy");
    const Document read = documentFrom(project, takeOver);
    const AnimationData& document = read.animation();
    ASSERT_EQ(document.frameCount(), 2);
    EXPECT_EQ(document.width(), 2);
    EXPECT_EQ(document.height(), 2);
    EXPECT_EQ(document.frameRate(), 24);
    EXPECT_EQ(document.frame(0).name(), "short");
    EXPECT_EQ(document.frame(0).pixelData().pixels(), (std::vector<std::uint32_t>{1, 2, 3, 0}));
    EXPECT_EQ(document.frame(1).name(), "long");
    EXPECT_EQ(document.frame(1).pixelData().pixels(), (std::vector<std::uint32_t>{4, 5, 6, 7}));
    // Filling in the loaded cells does not count as an edit, so the grid starts at revision 0.
    EXPECT_EQ(document.frame(0).pixelData().revision(), 0);
    EXPECT_NE(document.frame(0).pixelData().id(), document.frame(1).pixelData().id());
  }
}

TEST(DocumentFromProject, NoFramesGiveOneEmptyFrameAndNoRateGivesEight) {
  // The last argument given is the list of recent colours; the frame rate is left out, so the
  // document falls back to 8.
  const Project project("p", 3, 1, {}, {}, {});
  for (bool takeOver : {false, true}) {
    const Document read = documentFrom(project, takeOver);
    const AnimationData& document = read.animation();
    ASSERT_EQ(document.frameCount(), 1);
    EXPECT_EQ(document.frame(0).name(), "Frame 1");
    EXPECT_EQ(document.frame(0).pixelData().pixels(), std::vector<std::uint32_t>(3, 0));
    EXPECT_EQ(document.frameRate(), 8);
  }
}

// The colours a load installs: the project's, and where it has none those in use stay; a bad
// code refuses the whole project.
TEST(DocumentFromProject, TakesTheProjectsColoursAndKeepsThoseItLacks) {
  // Each colour in use differs from those in the projects below, so a result shows which side it
  // came from.
  ColorState current;
  current.setPalette({0xFF111111u});
  current.setRecent({0xFF222222u});
  current.setCheckerColors(0xFF333333u, 0xFF444444u);
  const Project withColors("p", 1, 1, {}, {"ff000001"}, {"ff000002", "ff000003"}, std::nullopt,
                           "ff000004", "ff000005");
  const Project without("p", 1, 1, {}, {}, {});
  // The palette is valid and only the checkerboard code is wrong, yet the load throws and no
  // document comes out of it.
  const Project bad("p", 1, 1, {}, {"ff000001"}, {}, std::nullopt, "white");
  for (bool takeOver : {false, true}) {
    SCOPED_TRACE(takeOver ? "take over" : "copy");
    // The colours are copied into a local value because the document they come from is a temporary
    // that ends with this statement.
    const ColorState taken = documentFrom(withColors, takeOver, current).colors();
    EXPECT_EQ(taken.palette(), std::vector<std::uint32_t>{0xFF000001u});
    EXPECT_EQ(taken.recent(), (std::vector<std::uint32_t>{0xFF000002u, 0xFF000003u}));
    EXPECT_EQ(taken.checkerColor1(), 0xFF000004u);
    EXPECT_EQ(taken.checkerColor2(), 0xFF000005u);
    const ColorState kept = documentFrom(without, takeOver, current).colors();
    EXPECT_EQ(kept.palette(), current.palette()) << "an empty palette keeps the one in use";
    EXPECT_TRUE(kept.recent().empty()) << "the recent colours are the file's, even none";
    EXPECT_EQ(kept.checkerColor1(), 0xFF333333u);
    EXPECT_EQ(kept.checkerColor2(), 0xFF444444u);
    EXPECT_THROW(documentFrom(bad, takeOver, current), std::invalid_argument);
  }
}

TEST(ProjectFromDocument, IsWhatTheEditorSaves) {
  Document saved = testing::DocumentBuilder(2, 1)
                       .frame()
                       .frame({0, 0xFF00FF00u}, "Walk")
                       .frameRate(3)
                       .palette({0xFF000000u, 0xFFFFA500u})
                       .recent({0x80FF0000u, 0xFF0000FFu})
                       .checker(0xFFE0E0E0u, 0xFFFFFFFFu)
                       .document();
  // Refers to the animation inside saved, so the edit at the end of the test changes the very
  // document the project was made from.
  AnimationData& document = saved.mutableAnimation();
  const Project project = Project::fromDocument(saved);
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
  // Codes are written as eight lower-case digits with alpha first, so 0x80FF0000 becomes 80ff0000.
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
  Document saved(AnimationData::empty(2, 2));
  AnimationData& document = saved.mutableAnimation();
  document.addFrame();
  document.addFrame();
  for (int f = 0; f < 3; ++f)
    document.frame(f).pixelData().setPixel(f, 1, 0xFF000001u + static_cast<std::uint32_t>(f));
  // The first buffer fits, the second has the wrong size, and there is none for the third.
  std::vector<std::vector<std::uint32_t>> buffers;
  // The filler is no colour used in the frames, so a cell that was not overwritten would show up
  // in the comparison below.
  buffers.emplace_back(4, 0xDEADBEEFu);
  buffers.emplace_back(3, 0xDEADBEEFu);
  // Taken before the move. Moving the outer vector leaves the inner buffers where they are, so the
  // address can still be compared afterwards.
  const std::uint32_t* fitting = buffers[0].data();
  const Project project = Project::fromDocument(saved, std::move(buffers));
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
  // Upper and lower case are both read, and a short code is taken as a plain number: "a" gives
  // 0x0000000A, with no alpha added.
  const Project project("p", 1, 1, {}, {"FF000000", "a"}, {"ffff0000"}, std::nullopt, "ffe0e0e0");
  const ProjectColors colors = ProjectColors::fromProject(project);
  EXPECT_EQ(colors.recentColors, std::vector<std::uint32_t>{0xFFFF0000u});
  EXPECT_EQ(colors.palette, (std::vector<std::uint32_t>{0xFF000000u, 0xAu}));
  EXPECT_EQ(colors.checkerColor1, 0xFFE0E0E0u);
  // A missing code stays empty here instead of getting a default, which lets a load keep the
  // colour in use.
  EXPECT_FALSE(colors.checkerColor2.has_value());

  // The first checkerboard code is valid, so the exception can only come from the second.
  const Project badChecker("p", 1, 1, {}, {}, {}, std::nullopt, "ffe0e0e0", "white");
  EXPECT_THROW(ProjectColors::fromProject(badChecker), std::invalid_argument);
  // "ff" is accepted, so the message must name the second code, quoted just as the project holds
  // it. A leading # is not part of a valid code.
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
