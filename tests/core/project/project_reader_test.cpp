#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "core/editor/document.h"
#include "core/model/animation_data.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "core/project/project_type_error.h"

#ifdef __unix__
#include <unistd.h>
#endif

namespace mosalint {
namespace {

// A frame object holding `cells` zero pixels.
std::string frameJson(int cells, const std::string& name = "Frame 1") {
  std::string json = "{\"name\": \"" + name + "\", \"pixels\": [";
  for (int i = 0; i < cells; ++i)
    json += i == 0 ? "0" : ",0";
  return json + "]}";
}

std::string framesJson(int count, int cells) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) json += ",";
    json += frameJson(cells, "Frame " + std::to_string(i + 1));
  }
  return json + "]";
}

std::uint32_t cellOf(double value) {
  return static_cast<std::uint32_t>(std::fmod(std::trunc(value), 4294967296.0));
}

// `count` frame objects without members.
std::string emptyFrames(int count) {
  std::string frames = "{}";
  for (int i = 1; i < count; ++i)
    frames += ", {}";
  return frames;
}

const std::string kTwoByTwo = "\"width\": 2, \"height\": 2, \"frames\": [" + frameJson(4) + "]";

struct RefusalCase {
  const char* label;
  std::string text;
  const char* kind;
  std::string message;
};

class ProjectRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ProjectRefusal, GivesItsKindAndMessage) {
  const RefusalCase& refusal = GetParam();
  try {
    projectFromJson(refusal.text);
    FAIL() << "accepted";
  } catch (const ProjectLoadException& error) {
    EXPECT_EQ(error.type(), refusal.kind);
    EXPECT_EQ(error.message(), refusal.message);
    EXPECT_EQ(std::string(error.what()), std::string(refusal.kind) + ": " + refusal.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ProjectRefusal,
    testing::Values(
        RefusalCase{"Empty", "", "format", "File is empty. Please select a valid project file."},
        RefusalCase{"BlanksAndLineBreaks", " \n\t\r\n  ", "format",
                    "File is empty. Please select a valid project file."},
        RefusalCase{"UnicodeBlanks", "\xC2\xA0\x0B\x0C\xE3\x80\x80", "format",
                    "File is empty. Please select a valid project file."},
        RefusalCase{"SyntaxError", "{\"width\": 16,", "format",
                    "Invalid JSON format: Missing a name for object member."},
        RefusalCase{"BadValue", "{\"width\": x}", "format", "Invalid JSON format: Invalid value."},
        RefusalCase{"TrailingValue", "{} {}", "format",
                    "Invalid JSON format: The document root must not be followed by other values."},
        RefusalCase{"TrailingAfterNul", std::string("{}\0{}", 5), "format",
                    "Invalid JSON format: The document root must not be followed by other values."},
        RefusalCase{"NotUtf8InString", "{\"name\": \"\xFF\xFE\"}", "format",
                    "Invalid JSON format: Invalid encoding in string."},
        RefusalCase{"EncodedSurrogate", "{\"name\": \"\xED\xA0\x80\"}", "format",
                    "Invalid JSON format: Invalid encoding in string."},
        RefusalCase{"OverlongForm", "{\"name\": \"\xC0\xAF\"}", "format",
                    "Invalid JSON format: Invalid encoding in string."},
        RefusalCase{"NotUtf8OutsideString", "\xFF{}", "format",
                    "Invalid JSON format: Invalid value."},
        RefusalCase{"ByteOrderMarkThenBlanks", "\xEF\xBB\xBF \n", "format",
                    "File is empty. Please select a valid project file."},
        RefusalCase{"ByteOrderMarkTwice", "\xEF\xBB\xBF\xEF\xBB\xBF{}", "format",
                    "Invalid JSON format: Invalid value."},
        RefusalCase{"ByteOrderMarkAfterBlank", " \xEF\xBB\xBF{}", "format",
                    "Invalid JSON format: Invalid value."},
        RefusalCase{"ByteOrderMarkThenArray", "\xEF\xBB\xBF[]", "format",
                    "Invalid project file format. Expected a JSON object, got array."},
        RefusalCase{"NumberBeyondTheLargestReal", "{\"frameRate\": 1.8e308}", "format",
                    "Invalid JSON format: Number too big to be stored in double."},
        RefusalCase{"Array", "[1, 2]", "format",
                    "Invalid project file format. Expected a JSON object, got array."},
        RefusalCase{"String", "\"project\"", "format",
                    "Invalid project file format. Expected a JSON object, got string."},
        RefusalCase{"Real", "16.0", "format",
                    "Invalid project file format. Expected a JSON object, got real."},
        RefusalCase{"Null", "null", "format",
                    "Invalid project file format. Expected a JSON object, got null."},
        RefusalCase{"OnlyWidth", "{\"width\": 16}", "validation",
                    "Missing required fields: width and height are required."},
        RefusalCase{"HeightNull", "{\"width\": 16, \"height\": null, \"frames\": []}", "validation",
                    "Missing required fields: width and height are required."},
        RefusalCase{"NoFrameList", "{\"width\": 16, \"height\": 16}", "validation",
                    "Missing required field: frames (or layers for v1)."},
        RefusalCase{"BothListsNull",
                    "{\"width\": 16, \"height\": 16, \"frames\": null, \"layers\": null}",
                    "validation", "Missing required field: frames (or layers for v1)."},
        RefusalCase{"FrameListCheckedBeforeSize", "{\"width\": 0, \"height\": 16}", "validation",
                    "Missing required field: frames (or layers for v1)."},
        RefusalCase{"RealWidth", "{\"width\": 16.0, \"height\": 16, \"frames\": []}", "validation",
                    "Invalid width or height type. Expected integer, got real and integer."},
        RefusalCase{"ExponentHeight", "{\"width\": 16, \"height\": 1e1, \"frames\": []}",
                    "validation",
                    "Invalid width or height type. Expected integer, got integer and real."},
        RefusalCase{"StringAndBoolean", "{\"width\": \"16\", \"height\": true, \"frames\": []}",
                    "validation",
                    "Invalid width or height type. Expected integer, got string and boolean."},
        RefusalCase{"ZeroWidth", "{\"width\": 0, \"height\": 16, \"frames\": []}", "size",
                    "Invalid canvas size: 0\xC3\x97"
                    "16. Width and height must be greater than 0."},
        RefusalCase{"NegativeHeight", "{\"width\": 3, \"height\": -5, \"frames\": []}", "size",
                    "Invalid canvas size: 3\xC3\x97-5. Width and height must be greater than 0."},
        RefusalCase{"TooWide", "{\"width\": 4096, \"height\": 16, \"frames\": []}", "size",
                    "Canvas too large: 4096\xC3\x97"
                    "16. Maximum size is 2048\xC3\x97"
                    "2048."},
        RefusalCase{"TooTallHugeInteger",
                    "{\"width\": 1, \"height\": 18446744073709551615, \"frames\": []}", "size",
                    "Canvas too large: 1\xC3\x97"
                    "18446744073709551615. Maximum size is "
                    "2048\xC3\x97"
                    "2048."},
        RefusalCase{"NoFrames", "{\"width\": 2, \"height\": 2, \"frames\": []}", "validation",
                    "Project has no layers. At least one layer is required."},
        RefusalCase{"TooManyFramesVersion2",
                    "{\"meta\": {\"version\": 2}, \"width\": 1, \"height\": 1, \"frames\": " +
                        framesJson(41, 1) + "}",
                    "validation", "Too many frames (41). Maximum is 40."},
        RefusalCase{"TooManyFramesVersion3",
                    "{\"meta\": {\"version\": 3}, \"width\": 1, \"height\": 1, \"frames\": " +
                        framesJson(41, 1) + "}",
                    "validation", "Too many frames (41). Maximum is 40."},
        RefusalCase{"FrameIsNumber", "{\"width\": 2, \"height\": 2, \"frames\": [5]}", "validation",
                    "Invalid frame data at index 0."},
        RefusalCase{"SecondFrameIsArray",
                    "{\"width\": 2, \"height\": 2, \"frames\": [" + frameJson(4) + ", []]}",
                    "validation", "Invalid frame data at index 1."},
        RefusalCase{"EarlierFrameFailsFirst",
                    "{\"width\": 2, \"height\": 2, \"frames\": [" + frameJson(3) + ", 7]}",
                    "corrupt",
                    "Frame \"Frame 1\" pixels length (3) does not match canvas size "
                    "(2\xC3\x97"
                    "2 = 4). File may be corrupt."},
        RefusalCase{"NoPixelsNoName", "{\"width\": 2, \"height\": 2, \"frames\": [{}]}", "corrupt",
                    "Layer \"Unknown\" has no pixel data."},
        RefusalCase{
            "NullPixelsNamed",
            "{\"width\": 2, \"height\": 2, \"frames\": [{\"name\": \"Sky\", \"pixels\": null}]}",
            "corrupt", "Layer \"Sky\" has no pixel data."},
        RefusalCase{"NoPixelsNumberName",
                    "{\"width\": 2, \"height\": 2, \"frames\": [{\"name\": 12}]}", "corrupt",
                    "Layer \"12\" has no pixel data."},
        RefusalCase{"ShortFrame",
                    "{\"width\": 16, \"height\": 16, \"frames\": [" + frameJson(255) + "]}",
                    "corrupt",
                    "Frame \"Frame 1\" pixels length (255) does not match canvas size "
                    "(16\xC3\x97"
                    "16 = 256). File may be corrupt."},
        RefusalCase{"FortyOneFramesWithoutPixels",
                    "{\"meta\": {\"version\": 2}, \"width\": 1, \"height\": 1, \"frames\": [" +
                        [] {
                          std::string frames = "{}";
                          for (int i = 1; i < 41; ++i)
                            frames += ", {}";
                          return frames;
                        }() +
                        "]}",
                    "validation", "Too many frames (41). Maximum is 40."},
        RefusalCase{"FrameAfterAnUnreadableOneIsNotLookedAt",
                    "{\"width\": 2, \"height\": 2, \"frames\": [" + frameJson(4) + ", {}, " +
                        frameJson(3) + ", 5]}",
                    "corrupt", "Layer \"Unknown\" has no pixel data."},
        RefusalCase{"SizeCheckOfAnEarlierFrameComesFirst",
                    "{\"width\": 2, \"height\": 2, \"frames\": [" + frameJson(5, "Five") +
                        ", {\"name\": true, \"pixels\": [0, 0, 0, 0]}]}",
                    "corrupt",
                    "Frame \"Five\" pixels length (5) does not match canvas size (2\xC3\x97"
                    "2 = 4). File may be corrupt."},
        RefusalCase{"FramesOfTwoSizesFailAtTheSecond",
                    "{\"frames\": [" + frameJson(4, "A") + ", " + frameJson(5, "B") + ", " +
                        frameJson(6, "C") + "], \"width\": 2, \"height\": 2}",
                    "corrupt",
                    "Frame \"B\" pixels length (5) does not match canvas size (2\xC3\x97"
                    "2 = 4). File may be corrupt."},
        RefusalCase{"FramesOfTwoSizesFailAtTheFirst",
                    "{\"frames\": [" + frameJson(4, "A") + ", " + frameJson(5, "B") +
                        "], \"width\": 5, \"height\": 1}",
                    "corrupt",
                    "Frame \"A\" pixels length (4) does not match canvas size (5\xC3\x97"
                    "1 = 5). File may be corrupt."},
        RefusalCase{"EmptyPixelsBeforeAFrameThatIsNoObject",
                    "{\"width\": 1, \"height\": 1, \"frames\": [{\"name\": \"E\", \"pixels\": "
                    "[]}, 5]}",
                    "corrupt",
                    "Frame \"E\" pixels length (0) does not match canvas size (1\xC3\x97"
                    "1 = 1). File may be corrupt."},
        RefusalCase{"NestedDeeperThanAnyProject",
                    "{\"extra\": " + std::string(300, '[') + std::string(300, ']') + "}", "format",
                    "Invalid JSON format: Arrays and objects nested deeper than 256 levels."},
        // A version 1 file takes any number of frames up to the cells of 40 largest ones, whatever
        // the frames hold.
        RefusalCase{"MoreCellsThanFortyLargestFrames",
                    "{\"width\": 2048, \"height\": 2048, \"layers\": [" + emptyFrames(41) + "]}",
                    "validation",
                    "Too many frames (41) for a 2048\xC3\x97"
                    "2048 canvas. Maximum is 40."},
        RefusalCase{"MoreCellsThanFortyLargestFramesOnASmallCanvas",
                    "{\"width\": 2047, \"height\": 1000, \"frames\": [" + emptyFrames(82) + "]}",
                    "validation",
                    "Too many frames (82) for a 2047\xC3\x97"
                    "1000 canvas. Maximum is 81."},
        RefusalCase{"FramesBeyondTheCanvasCellsCountTheirValues",
                    "{\"width\": 2, \"height\": 1, \"frames\": [" + frameJson(5000, "Long") + "]}",
                    "corrupt",
                    "Frame \"Long\" pixels length (5000) does not match canvas size (2\xC3\x97"
                    "1 = 2). File may be corrupt."},
        RefusalCase{"LongerSecondFrameBeforeTheCanvasCountsItsValues",
                    "{\"frames\": [" + frameJson(2, "A") + ", " + frameJson(7, "B") +
                        "], \"width\": 2, \"height\": 1}",
                    "corrupt",
                    "Frame \"B\" pixels length (7) does not match canvas size (2\xC3\x97"
                    "1 = 2). File may be corrupt."},
        RefusalCase{"FrameBeyondTheLargestCanvasBeforeTheCanvas",
                    "{\"frames\": [" + frameJson(2048 * 2048 + 3, "Huge") +
                        "], \"width\": 2048, \"height\": 2048}",
                    "corrupt",
                    "Frame \"Huge\" pixels length (4194307) does not match canvas size "
                    "(2048\xC3\x97"
                    "2048 = 4194304). File may be corrupt."},
        // Values beyond the canvas declared before a frame are not kept, so a later size that
        // they would fit cannot load it.
        RefusalCase{"CanvasDeclaredAgainAfterALongerFrame",
                    "{\"width\": 1, \"height\": 1, \"frames\": [" + frameJson(4, "F") +
                        "], \"width\": 2, \"height\": 2}",
                    "corrupt",
                    "Frame \"F\" was read for a 1\xC3\x97"
                    "1 canvas, but the file declares 2\xC3\x97"
                    "2 after it. File may be corrupt."},
        RefusalCase{"CanvasDeclaredAgainAfterALongerFrameOfAnotherSize",
                    "{\"width\": 1, \"height\": 1, \"frames\": [" + frameJson(5, "F") +
                        "], \"width\": 2, \"height\": 2}",
                    "corrupt",
                    "Frame \"F\" pixels length (5) does not match canvas size (2\xC3\x97"
                    "2 = 4). File may be corrupt."},
        RefusalCase{"LongUnnamedFrame",
                    "{\"width\": 1, \"height\": 1, \"frames\": [{\"pixels\": [1, 2]}]}", "corrupt",
                    "Frame \"Layer\" pixels length (2) does not match canvas size "
                    "(1\xC3\x97"
                    "1 = 1). File may be corrupt."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

struct TypeErrorCase {
  const char* label;
  std::string text;
  const char* description;
};

class ProjectTypeMismatch : public testing::TestWithParam<TypeErrorCase> {};

TEST_P(ProjectTypeMismatch, IsATypeErrorNamingBothTypes) {
  const TypeErrorCase& mismatch = GetParam();
  try {
    projectFromJson(mismatch.text);
    FAIL() << "accepted";
  } catch (const ProjectLoadException& error) {
    FAIL() << "refused as a load exception: " << error.what();
  } catch (const ProjectTypeError& error) {
    EXPECT_STREQ(error.what(), mismatch.description);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Members, ProjectTypeMismatch,
    testing::Values(
        TypeErrorCase{"MetaIsArray", "{\"meta\": [], " + kTwoByTwo + "}",
                      "Wrong type for \"meta\": expected object or null, got array."},
        TypeErrorCase{"VersionIsString", "{\"meta\": {\"version\": \"2\"}, " + kTwoByTwo + "}",
                      "Wrong type for \"meta.version\": expected integer or null, got string."},
        TypeErrorCase{"VersionBeforeMissingSize", "{\"meta\": {\"version\": 2.0}}",
                      "Wrong type for \"meta.version\": expected integer or null, got real."},
        TypeErrorCase{"NameIsNumber", "{\"name\": 5, \"width\": 0, \"height\": 0, \"frames\": 1}",
                      "Wrong type for \"name\": expected string or null, got integer."},
        TypeErrorCase{"FramesIsObject", "{\"width\": 2, \"height\": 2, \"frames\": {}}",
                      "Wrong type for \"frames\": expected array, got object."},
        TypeErrorCase{"LayersIsString", "{\"width\": 2, \"height\": 2, \"layers\": \"x\"}",
                      "Wrong type for \"layers\": expected array, got string."},
        TypeErrorCase{"PixelsIsObject",
                      "{\"width\": 2, \"height\": 2, \"frames\": [{\"pixels\": {}}]}",
                      "Wrong type for \"frames[0].pixels\": expected array, got object."},
        TypeErrorCase{
            "FrameNameIsBoolean",
            "{\"width\": 1, \"height\": 1, \"frames\": [{\"name\": true, \"pixels\": [0]}]}",
            "Wrong type for \"frames[0].name\": expected string or null, got boolean."},
        TypeErrorCase{
            "VisibleIsString",
            "{\"width\": 1, \"height\": 1, \"frames\": [{\"visible\": \"yes\", "
            "\"pixels\": [0]}]}",
            "Wrong type for \"frames[0].visible\": expected boolean or null, got string."},
        TypeErrorCase{"OpacityIsString",
                      "{\"width\": 1, \"height\": 1, \"frames\": [{\"opacity\": \"1\", "
                      "\"pixels\": [0]}]}",
                      "Wrong type for \"frames[0].opacity\": expected number or null, got string."},
        TypeErrorCase{"PaletteIsObject", "{" + kTwoByTwo + ", \"palette\": {}}",
                      "Wrong type for \"palette\": expected array or null, got object."},
        TypeErrorCase{"RecentIsNumber", "{" + kTwoByTwo + ", \"recentColors\": 3}",
                      "Wrong type for \"recentColors\": expected array or null, got integer."},
        TypeErrorCase{"CheckerIsNumber", "{" + kTwoByTwo + ", \"checkerColor2\": 4278190080}",
                      "Wrong type for \"checkerColor2\": expected string or null, got integer."},
        TypeErrorCase{"PaletteElementIsNumber",
                      "{" + kTwoByTwo + ", \"palette\": [\"ff000000\", 255]}",
                      "Wrong type for \"palette[1]\": expected string, got integer."},
        TypeErrorCase{"CheckerTypeComesBeforePaletteElements",
                      "{" + kTwoByTwo + ", \"palette\": [null], \"checkerColor1\": []}",
                      "Wrong type for \"checkerColor1\": expected string or null, got array."}),
    [](const testing::TestParamInfo<TypeErrorCase>& info) {
      return std::string(info.param.label);
    });

TEST(ProjectReader, SizeLimitIsInclusive) {
  const Project project =
      projectFromJson("{\"width\": 2048, \"height\": 1, \"frames\": [{\"pixels\": [" + [] {
        std::string cells = "0";
        for (int i = 1; i < 2048; ++i)
          cells += ",0";
        return cells;
      }() + "]}]}");
  EXPECT_EQ(project.width(), 2048);
  EXPECT_EQ(project.height(), 1);
}

TEST(ProjectReader, VersionTwoTakesFortyFramesAndNoMore) {
  // Version 3 keeps each frame's cells as one array per layer of its layer stack.
  std::string celFrames = "[";
  for (int i = 0; i < 41; ++i)
    celFrames += i == 0 ? "{\"cels\": [[0]]}" : ", {\"cels\": [[0]]}";
  const std::string fortyOne = celFrames + "], \"layerStack\": [{}]";
  const std::string forty = celFrames.substr(0, celFrames.rfind(',')) + "], \"layerStack\": [{}]";
  for (const char* version : {"2", "3"}) {
    const bool layers = std::string(version) == "3";
    const std::string head =
        std::string("{\"meta\": {\"version\": ") + version + "}, \"width\": 1, \"height\": 1, ";
    EXPECT_EQ(projectFromJson(head + "\"frames\": " + (layers ? forty : framesJson(40, 1)) + "}")
                  .frames()
                  .size(),
              40u);
    EXPECT_THROW(
        projectFromJson(head + "\"frames\": " + (layers ? fortyOne : framesJson(41, 1)) + "}"),
        ProjectLoadException);
    EXPECT_EQ(projectFromJson(head + "\"layers\": " + (layers ? forty : framesJson(40, 1)) + "}")
                  .frames()
                  .size(),
              40u);
  }
}

TEST(ProjectReader, LeadingByteOrderMarkIsSkipped) {
  const std::string text = "\xEF\xBB\xBF{" + kTwoByTwo + "}";
  EXPECT_EQ(projectFromJson(text).width(), 2);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "mosalint_reader_test_bom.json";
  {
    std::ofstream file(path, std::ios::binary);
    file << text;
  }
  EXPECT_EQ(projectFromFile(path).frames().size(), 1u);
  std::filesystem::remove(path);
}

TEST(ProjectReader, ZeroWithAnyExponentIsZero) {
  for (const char* zero : {"0e200", "-0e100", "0.000e300", "0e-400", "1e-400"}) {
    const Project project = projectFromJson("{" + kTwoByTwo + ", \"frameRate\": " + zero + "}");
    EXPECT_EQ(project.frameRate(), 0) << zero;
  }
  const Project project = projectFromJson(
      "{\"width\": 3, \"height\": 1, \"frames\": [{\"opacity\": 0e300, "
      "\"pixels\": [0e200, 123.5e-2, 1.7976931348623157e308]}]}");
  EXPECT_EQ(project.frames()[0].opacity(), 0.0);
  EXPECT_EQ(project.frames()[0].pixels(),
            (std::vector<std::uint32_t>{0, 1, cellOf(1.7976931348623157e308)}));
}

TEST(ProjectReader, NestingUpTo256LevelsIsRead) {
  // The top-level object and 255 arrays inside it.
  const std::string deepest =
      "{\"extra\": " + std::string(255, '[') + std::string(255, ']') + ", " + kTwoByTwo + "}";
  EXPECT_EQ(projectFromJson(deepest).width(), 2);
  const std::string deeper =
      "{\"extra\": " + std::string(256, '[') + std::string(256, ']') + ", " + kTwoByTwo + "}";
  try {
    projectFromJson(deeper);
    FAIL() << "accepted";
  } catch (const ProjectLoadException& error) {
    EXPECT_EQ(std::string(error.what()),
              "format: Invalid JSON format: Arrays and objects nested deeper than 256 levels.");
  }
}

TEST(ProjectReader, VersionOneTakesAnyNumberOfFrames) {
  for (const std::string meta : {"", "\"meta\": {}, ", "\"meta\": {\"version\": 1}, ",
                                 "\"meta\": {\"version\": null}, ", "\"meta\": null, "}) {
    const Project project = projectFromJson(
        "{" + meta + "\"width\": 1, \"height\": 1, \"frames\": " + framesJson(41, 1) + "}");
    EXPECT_EQ(project.frames().size(), 41u) << meta;
  }
  const Project fromLayers =
      projectFromJson("{\"width\": 1, \"height\": 1, \"layers\": " + framesJson(45, 1) + "}");
  EXPECT_EQ(fromLayers.frames().size(), 45u);
  // As many cells as 40 frames of the largest canvas: 160 frames of 1024 x 1024 (empty frames
  // stand for them: with more the file would be refused before they are looked at).
  try {
    projectFromJson("{\"width\": 1024, \"height\": 1024, \"layers\": [" + emptyFrames(160) + "]}");
    FAIL() << "accepted";
  } catch (const ProjectLoadException& error) {
    EXPECT_EQ(error.message(), "Layer \"Unknown\" has no pixel data.");
  }
}

TEST(ProjectReader, ManyOneCellFramesLoad) {
  const std::size_t count = 100'000;
  std::string frames;
  for (std::size_t i = 0; i < count; ++i)
    frames += (i == 0 ? "{\"pixels\": [" : ", {\"pixels\": [") + std::to_string(i) + "]}";
  Project project = projectFromJson("{\"width\": 1, \"height\": 1, \"layers\": [" + frames + "]}");
  ASSERT_EQ(project.frames().size(), count);
  EXPECT_EQ(project.frames().back().pixels(), std::vector<std::uint32_t>{99999});
  const Document document = Document::fromProject(std::move(project));
  EXPECT_EQ(document.animation().frameCount(), static_cast<int>(count));
}

TEST(ProjectReader, CanvasDeclaredAgainAfterTheFramesStillCounts) {
  // Later members win; frames no longer than the canvas before them are kept whole.
  const Project project = projectFromJson("{\"width\": 2, \"height\": 2, \"frames\": [" +
                                          frameJson(1) + "], \"width\": 1, \"height\": 1}");
  EXPECT_EQ(project.width(), 1);
  EXPECT_EQ(project.frames()[0].pixels().size(), 1u);
}

TEST(ProjectReader, FramesWinOverLayersUnlessNull) {
  const std::string layers = "\"layers\": [" + frameJson(1, "from layers") + "]";
  const std::string frames = "[" + frameJson(1, "from frames") + "]";
  EXPECT_EQ(
      projectFromJson("{\"width\": 1, \"height\": 1, \"frames\": " + frames + ", " + layers + "}")
          .frames()[0]
          .name(),
      "from frames");
  EXPECT_EQ(
      projectFromJson("{\"width\": 1, \"height\": 1, " + layers + ", \"frames\": " + frames + "}")
          .frames()[0]
          .name(),
      "from frames");
  EXPECT_EQ(projectFromJson("{\"width\": 1, \"height\": 1, \"frames\": null, " + layers + "}")
                .frames()[0]
                .name(),
            "from layers");
}

TEST(ProjectReader, PixelValuesAreReducedToCells) {
  const Project project = projectFromJson(
      "{\"width\": 4, \"height\": 3, \"frames\": [{\"pixels\": [4.9, \"x\", null, -1, true, [1, "
      "2], "
      "{\"a\": 3}, 4294967296, 4294967297, -4.9, 1e10, 4278190080]}]}");
  const std::vector<std::uint32_t> expected = {4, 0, 0, 0xFFFFFFFFu, 0,           0,
                                               0, 0, 1, 0xFFFFFFFCu, 1410065408u, 0xFF000000u};
  EXPECT_EQ(project.frames()[0].pixels(), expected);
  const Document read = Document::fromProject(project);
  const AnimationData& document = read.animation();
  EXPECT_EQ(document.frame(0).cel(0)->getPixel(3, 0), 0xFFFFFFFFu);
  EXPECT_EQ(document.frame(0).cel(0)->getPixel(3, 2), 0xFF000000u);
}

TEST(ProjectReader, PixelArraySyntaxErrorsAreStillFound) {
  struct Case {
    const char* pixels;
    const char* description;
  };
  const Case cases[] = {{"[1, 2,]", "Invalid value."},
                        {"[1, 2 3]", "Missing a comma or ']' after an array element."},
                        {"[1, 01]", "Missing a comma or ']' after an array element."},
                        {"[1, 2., 3]", "Miss fraction part in number."},
                        {"[1, 2e, 3]", "Miss exponent in number."},
                        {"[1, , 3]", "Invalid value."},
                        {"[1, 2", "Missing a comma or ']' after an array element."},
                        {"[1, 2,", "Invalid value."}};
  for (const Case& c : cases) {
    try {
      projectFromJson(std::string("{\"width\": 1, \"height\": 3, \"frames\": [{\"pixels\": ") +
                      c.pixels + "}]}");
      ADD_FAILURE() << c.pixels << " accepted";
    } catch (const ProjectLoadException& error) {
      EXPECT_EQ(error.message(), std::string("Invalid JSON format: ") + c.description) << c.pixels;
    }
  }
}

TEST(ProjectReader, LongMixedPixelArraysReadTheSameFromTextAndFile) {
  // Enough values to cross several read blocks, in every form a value can take.
  std::mt19937 random(11);
  std::string pixels = "[";
  std::vector<std::uint32_t> expected;
  const std::size_t count = 400'000;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      pixels.append(random() % 3, ' ');
      pixels.push_back(',');
      pixels.append(random() % 12, ' ');
    }
    switch (random() % 10) {
      case 0:
        pixels += "-7";
        expected.push_back(0xFFFFFFF9u);
        break;
      case 1:
        pixels += "12.75";
        expected.push_back(12);
        break;
      case 2:
        pixels += "\"s\"";
        expected.push_back(0);
        break;
      case 3:
        pixels += "3e2";
        expected.push_back(300);
        break;
      case 4:
        pixels += "99999999999999999999";  // 20 digits: read as a real
        expected.push_back(cellOf(99999999999999999999.0));
        break;
      case 5:
        pixels += "18446744073709551615";
        expected.push_back(0xFFFFFFFFu);
        break;
      default: {
        const std::uint32_t value = random() % 2 ? 0 : static_cast<std::uint32_t>(random());
        pixels += std::to_string(value);
        expected.push_back(value);
      }
    }
  }
  pixels += "]";
  // A canvas too small for the frame reports the whole count.
  const std::string strip =
      "{\"width\": 1, \"height\": 1, \"frames\": [{\"pixels\": " + pixels + "}]}";
  try {
    projectFromJson(strip);
    FAIL() << "a 1x1 canvas cannot hold the frame";
  } catch (const ProjectLoadException& error) {
    EXPECT_EQ(error.type(), "corrupt");
    EXPECT_NE(error.message().find("(" + std::to_string(count) + ")"), std::string::npos);
  }
  const std::string fitted =
      "{\"width\": 2000, \"height\": 200, \"frames\": [{\"pixels\": " + pixels + "}]}";
  const Project fromText = projectFromJson(fitted);
  EXPECT_EQ(fromText.frames()[0].pixels(), expected);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "mosalint_reader_test_mixed.json";
  {
    std::ofstream file(path, std::ios::binary);
    file << fitted;
  }
  const Project fromFile = projectFromFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ(fromFile.frames()[0].pixels(), expected);
}

TEST(ProjectReader, FileReaderGivesTheSameRefusals) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "mosalint_reader_test_refusal.json";
  const std::pair<std::string, std::string> cases[] = {
      {"", "format: File is empty. Please select a valid project file."},
      {std::string(3 * 1024 * 1024, ' ') + "\xC2\xA0\n",
       "format: File is empty. Please select a valid project file."},
      {std::string(3 * 1024 * 1024, ' ') + "x", "format: Invalid JSON format: Invalid value."},
      {std::string("{}\0{}", 5),
       "format: Invalid JSON format: The document root must not be followed by other values."},
      {"[]", "format: Invalid project file format. Expected a JSON object, got array."}};
  for (const auto& [text, expected] : cases) {
    {
      std::ofstream file(path, std::ios::binary);
      file << text;
    }
    try {
      projectFromFile(path);
      ADD_FAILURE() << "accepted";
    } catch (const ProjectLoadException& error) {
      EXPECT_EQ(std::string(error.what()), expected);
    }
  }
  std::filesystem::remove(path);
  EXPECT_THROW(projectFromFile(path), std::runtime_error);
}

// What reading gave: the frames' names and cells, or the refusal's text.
std::string outcome(const std::function<Project()>& read) {
  try {
    const Project project = read();
    std::string text = "loaded";
    for (const LayerData& layer : project.frames()) {
      text.append(" ").append(layer.name()).append(":");
      for (const std::uint32_t cell : layer.pixels())
        text.append(" ").append(std::to_string(cell));
    }
    return text;
  } catch (const ProjectLoadException& error) {
    return error.what();
  }
}

#ifdef __unix__
// Reads text as it comes through a pipe (standard input, a shell's process substitution): from
// a path whose size is not known.
Project projectThroughPipe(const std::string& text) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
  // Short texts fit in the pipe's buffer, so all can be written before reading.
  const bool written =
      ::write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(ends[1]);
  try {
    if (!written) throw std::runtime_error("text too long for the pipe");
    Project project = projectFromFile("/dev/fd/" + std::to_string(ends[0]));
    ::close(ends[0]);
    return project;
  } catch (...) {
    ::close(ends[0]);
    throw;
  }
}

TEST(ProjectReader, TextFileAndPipeGiveTheSameAnswer) {
  const std::string valid = "{" + kTwoByTwo + "}";
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "mosalint_reader_test_sources.json";
  const std::string cases[] = {valid,
                               valid + std::string("\0", 1) + "garbage",
                               valid + std::string(" \0", 2),
                               "\xEF\xBB\xBF" + valid,
                               "   x",
                               " \n\t",
                               "\xEF\xBB\xBF",
                               "  \xC2\xA0 \xC2",
                               std::string(40000, ' ') + "\xE3\x80\x80"};
  for (const std::string& text : cases) {
    {
      std::ofstream file(path, std::ios::binary);
      file << text;
    }
    const std::string fromText = outcome([&text] { return projectFromJson(text); });
    EXPECT_EQ(outcome([&path] { return projectFromFile(path); }), fromText) << text;
    EXPECT_EQ(outcome([&text] { return projectThroughPipe(text); }), fromText) << text;
  }
  std::filesystem::remove(path);
  EXPECT_EQ(outcome([&] { return projectThroughPipe(valid + std::string("\0x", 2)); }),
            "format: Invalid JSON format: The document root must not be followed by other values.");
  EXPECT_EQ(outcome([] { return projectThroughPipe("   x"); }),
            "format: Invalid JSON format: Invalid value.");
}
#endif

TEST(ProjectReader, MutatedFilesEndInAResultOrAnError) {
  const std::string valid =
      "{\"meta\": {\"version\": 2}, \"name\": \"n\u00e9\", \"width\": 2, \"height\": 2, "
      "\"frames\": [{\"name\": \"F\", \"visible\": true, \"opacity\": 1.0, \"pixels\": "
      "[0, 4278190080, 12, 7]}], \"palette\": [\"ff000000\"], \"recentColors\": [], "
      "\"frameRate\": 8, \"checkerColor1\": \"ffe0e0e0\"}";
  const char replacements[] = {'{', '}', '[', ']', ',',  ':',    '"',    '\\', '0', '9',
                               '-', '.', 'e', ' ', '\0', '\xFF', '\xC3', 'n',  't'};
  std::mt19937 random(5);
  int accepted = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string text = valid;
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = replacements[random() % sizeof replacements];
          break;
        case 1:
          text.erase(at, 1 + random() % 4);
          break;
        default:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at),
                      replacements[random() % sizeof replacements]);
      }
      if (text.empty()) text.push_back(' ');
    }
    try {
      projectFromJson(text);
      ++accepted;
    } catch (const ProjectLoadException&) {
    } catch (const ProjectTypeError&) {
    }
  }
  EXPECT_GT(accepted, 0);
}

TEST(ProjectReader, AbsentOrNullMembersTakeTheirDefaults) {
  const Project project = projectFromJson(
      "{\"name\": null, \"width\": 1, \"height\": 1, \"frames\": [{\"name\": null, \"visible\": "
      "null, "
      "\"opacity\": null, \"pixels\": [7]}], \"palette\": null, \"checkerColor1\": null}");
  EXPECT_EQ(project.name(), "Untitled");
  ASSERT_EQ(project.frames().size(), 1u);
  EXPECT_EQ(project.frames()[0].name(), "Layer");
  EXPECT_TRUE(project.frames()[0].visible());
  EXPECT_EQ(project.frames()[0].opacity(), 1.0);
  EXPECT_TRUE(project.palette().empty());
  EXPECT_TRUE(project.recentColors().empty());
  EXPECT_FALSE(project.frameRate().has_value());
  EXPECT_FALSE(project.checkerColor1().has_value());
  EXPECT_FALSE(project.checkerColor2().has_value());
}

TEST(ProjectReader, KeepsFrameFieldsAndIgnoresUnknownMembers) {
  const Project project = projectFromJson(
      "{\"extra\": {\"deep\": [[[{\"width\": 99}]]]}, \"width\": 1, \"height\": 1, \"frames\": "
      "[{\"name\": \"Ink\", \"visible\": false, \"opacity\": 0.25, \"x\": [1], \"pixels\": [9]}], "
      "\"meta\": {\"version\": 2, \"toolCreator\": 5, \"more\": {}}, \"palette\": [\"FF00ff00\"]}");
  const LayerData& layer = project.frames()[0];
  EXPECT_EQ(layer.name(), "Ink");
  EXPECT_FALSE(layer.visible());
  EXPECT_EQ(layer.opacity(), 0.25);
  EXPECT_EQ(layer.pixels(), std::vector<std::uint32_t>{9});
  EXPECT_EQ(project.palette(), std::vector<std::string>{"FF00ff00"});
}

TEST(ProjectReader, LaterDuplicateMemberWins) {
  const Project project = projectFromJson(
      "{\"width\": 5, \"width\": 1, \"height\": 1, \"frames\": [{\"pixels\": [1], \"pixels\": "
      "[2]}]}");
  EXPECT_EQ(project.width(), 1);
  EXPECT_EQ(project.frames()[0].pixels(), std::vector<std::uint32_t>{2});
}

struct FrameRateCase {
  std::string value;
  std::optional<int> expected;
};

TEST(ProjectReader, FrameRateTakesNumbersOnly) {
  const FrameRateCase cases[] = {{"12", 12},
                                 {"12.7", 12},
                                 {"0", 0},
                                 {"-3.9", -3},
                                 {"\"12\"", std::nullopt},
                                 {"null", std::nullopt},
                                 {"[]", std::nullopt},
                                 {"1e12", INT_MAX}};
  for (const FrameRateCase& rate : cases) {
    const Project project =
        projectFromJson("{" + kTwoByTwo + ", \"frameRate\": " + rate.value + "}");
    EXPECT_EQ(project.frameRate(), rate.expected) << rate.value;
    EXPECT_EQ(Document::fromProject(project).animation().frameRate(), rate.expected.value_or(8))
        << rate.value;
  }
}

TEST(ProjectReader, DecodesEscapesAndReplacesLoneSurrogates) {
  const Project project = projectFromJson(
      "{\"name\": \"a\\u00e9\\ud83d\\ude00\\\"\\n\", \"width\": 1, \"height\": 1, \"frames\": "
      "[{\"name\": \"\\udc00x\", \"pixels\": [0]}]}");
  EXPECT_EQ(project.name(), "a\xC3\xA9\xF0\x9F\x98\x80\"\n");
  EXPECT_EQ(project.frames()[0].name(), "\xEF\xBF\xBDx");
}

struct SurrogateCase {
  const char* escaped;  // a frame name as the file writes it
  const char* name;     // as it is read
};

// Every lone surrogate, high or low, reads as the replacement character U+FFFD (EF BF BD).
const SurrogateCase kSurrogateCases[] = {
    {R"(a\ud800)", "a\xEF\xBF\xBD"},  // lone high at the end
    {R"(\ud800\u0041)",
     "\xEF\xBF\xBD"
     "A"},                                                      // high, then an escape of no low
    {R"(\uD800\n)", "\xEF\xBF\xBD\n"},                          // high, then another escape
    {R"(\ud800\ud800\udc00)", "\xEF\xBF\xBD\xF0\x90\x80\x80"},  // high, then a pair
    {R"(\udbffx)", "\xEF\xBF\xBDx"},                            // high, then a plain character
    {R"(\udfaa)", "\xEF\xBF\xBD"},                              // lone low
    {R"(\udc00\ud800)", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // low before high
    {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},                    // a pair
    {R"(\uDBFF\uDFFF)", "\xF4\x8F\xBF\xBF"},                    // the last pair, upper case
    {R"(\\ud800)", "\\ud800"},                                  // an escaped backslash, then text
    {R"(\\\ud800)", "\\\xEF\xBF\xBD"},                          // then a lone high
};

TEST(ProjectReader, LoneSurrogatesReadAsTheReplacementCharacter) {
  for (const SurrogateCase& c : kSurrogateCases) {
    const std::string text =
        std::string("{\"width\": 1, \"height\": 1, \"frames\": [{\"name\": \"") + c.escaped +
        "\", \"pixels\": [0]}]}";
    EXPECT_EQ(outcome([&] { return projectFromJson(text); }),
              std::string("loaded ") + c.name + ": 0")
        << c.escaped;
  }
}

TEST(ProjectReader, SurrogateEscapesAcrossReadBlocksReadAsInOne) {
  // Files of more than one read block (1 MiB), with the escapes at every place across the first
  // block's end.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "mosalint_reader_test_surrogates.json";
  const std::string head = "{\"width\": 1, \"height\": 1, \"frames\": [{\"name\": \"";
  const std::size_t blockSize = 1 << 20;
  for (const SurrogateCase& c : {kSurrogateCases[0], kSurrogateCases[2], kSurrogateCases[3],
                                 kSurrogateCases[7], kSurrogateCases[10]}) {
    const std::size_t length = std::strlen(c.escaped);
    for (std::size_t before = 1; before <= length; ++before) {
      const std::string padding(blockSize - head.size() - before, 'a');
      const std::string text = head + padding + c.escaped + "\", \"pixels\": [0]}], \"pad\": \"" +
                               std::string(100, ' ') + "\"}";
      {
        std::ofstream file(path, std::ios::binary);
        file << text;
      }
      const std::string expected = padding + c.name;
      for (const auto& read : {std::function<Project()>([&] { return projectFromJson(text); }),
                               std::function<Project()>([&] { return projectFromFile(path); })}) {
        const Project project = read();
        EXPECT_TRUE(project.frames()[0].name() == expected)
            << c.escaped << " from " << before << " bytes before the block's end";
      }
    }
  }
  std::filesystem::remove(path);
}

TEST(ProjectReader, HostileInputEndsInAnErrorNotACrash) {
  const std::string deepArrays(2'000'000, '[');
  const std::string deepObjects = [] {
    std::string text;
    for (int i = 0; i < 500'000; ++i)
      text += "{\"a\":";
    return text;
  }();
  const std::string deepInside = "{\"width\": 1, \"height\": 1, \"frames\": [{\"pixels\": [" +
                                 std::string(1'000'000, '[') + std::string(1'000'000, ']') + "]}]}";
  const std::string valid = "{" + kTwoByTwo + "}";
  for (const std::string& text :
       {deepArrays, deepObjects, std::string("{\"a\":\"\\u12"), std::string("\"\\uD800\""),
        std::string("-"), std::string("1e400"), std::string("[1,]")}) {
    EXPECT_THROW(projectFromJson(text), ProjectLoadException);
  }
  try {
    projectFromJson(deepInside);
    ADD_FAILURE() << "accepted";
  } catch (const ProjectLoadException& error) {
    EXPECT_EQ(error.message(),
              "Invalid JSON format: Arrays and objects nested deeper than 256 levels.");
  }
  // Every truncation of a valid file is refused cleanly.
  for (std::size_t length = 0; length < valid.size(); ++length) {
    EXPECT_THROW(projectFromJson(valid.substr(0, length)), ProjectLoadException) << length;
  }
}

}  // namespace
}  // namespace mosalint
