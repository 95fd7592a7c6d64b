// Frame durations and tags in project files: the version 3 layout they are written in, round
// trips through the reader, the version 2 file of a document that uses neither, and the
// refusals of bad values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor/document.h"
#include "core/model/animation_data.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "support/document_builder.h"

namespace mosalint {
namespace {

using Cells = std::vector<std::uint32_t>;

// count tags of one frame each.
std::string manyTags(int count) {
  // Builds the array by hand so the count can be set on either side of the reader's limit. The
  // entries are identical on purpose: same name, same one-frame range. So the 256-tag test also
  // shows that duplicate and overlapping tags are accepted.
  std::string tags = "[";
  for (int i = 0; i < count; ++i) {
    // The comma goes before every entry but the first, because a trailing comma would not be valid
    // JSON.
    tags += i == 0 ? "" : ",";
    tags += R"({"name": "t", "from": 0, "to": 0, "direction": "forward", "color": "#000000"})";
  }
  return tags + "]";
}

// A 1 x 1 document of one plain layer and three frames; frame 2 is shown for 250 ms.
Document threeFrames() {
  Document document = testing::DocumentBuilder(1, 1).frame({1}).frame({2}).frame({3}).document();
  // An empty palette keeps the written text predictable: the layout test expects the literal
  // "palette": [] after the tags.
  document.mutableColors().setPalette({});
  // Model indexes start at 0, so index 1 is the frame that the file and the error messages call
  // frame 2. The other two frames have no duration of their own.
  document.mutableAnimation().frame(1).setDurationMs(250);
  return document;
}

// Compares pieces of the text literally, so key order, indentation and number format are all part
// of what is checked. A deliberate change to the writer's layout has to be made in these literals
// too.
TEST(ProjectTiming, WritesDurationsAndTagsInTheVersion3Layout) {
  Document document = threeFrames();
  // setTags reports whether it took the tags, and the assert stops the test there if it did not.
  // The second name contains quotes to check that they come out escaped.
  ASSERT_TRUE(document.mutableAnimation().setTags(
      {FrameTag{"Walk", 0, 1, TagDirection::PingPong, 0xFF12AB9Fu},
       FrameTag{"Idle \"b\"", 2, 2, TagDirection::Reverse, 0xFF000000u}}));
  const std::string text = projectToJson(Project::fromDocument(document));
  // The literal starts at the brace, without the indentation before it, because find only needs a
  // substring. The later lines carry the full indentation of a frame inside the "frames" array.
  // Its one cel holds 2, the second frame's pixel.
  const std::string frame2 = R"({
      "name": "Frame 2",
      "visible": true,
      "opacity": 1.0,
      "duration": 250,
      "cels": [
        [
          2
        ]
      ]
    })";
  // Starts with a line break and two spaces, so "layerStack" matches only at the top level, and
  // runs on to "palette" to fix the order of the three members. Colors lose their alpha byte on
  // the way out: 0xFF12AB9F is written as #12AB9F.
  const std::string tail = R"(
  "layerStack": [
    {
      "name": "Layer 1",
      "visible": true,
      "opacity": 1.0,
      "locked": false
    }
  ],
  "tags": [
    {
      "name": "Walk",
      "from": 0,
      "to": 1,
      "direction": "pingpong",
      "color": "#12AB9F"
    },
    {
      "name": "Idle \"b\"",
      "from": 2,
      "to": 2,
      "direction": "reverse",
      "color": "#000000"
    }
  ],
  "palette": [],)";
  EXPECT_NE(text.find("\"version\": 3,"), std::string::npos) << text;
  EXPECT_NE(text.find(frame2), std::string::npos) << text;
  EXPECT_NE(text.find(tail), std::string::npos) << text;
  // Frames of the rate's interval have no "duration".
  EXPECT_EQ(text.find("\"duration\""), text.rfind("\"duration\"")) << text;
}

TEST(ProjectTiming, RoundTripKeepsDurationsAndTags) {
  Document document = threeFrames();
  // 65535 is the longest duration the reader takes; 65536 is among the refusals below.
  document.mutableAnimation().frame(2).setDurationMs(65535);
  // The tags overlap and one has an empty name, and both must survive. Every color has alpha FF,
  // because the file stores only #RRGGBB and the reader fills in FF; any other alpha would not
  // compare equal after the trip.
  const std::vector<FrameTag> tags = {FrameTag{"All", 0, 2, TagDirection::Forward, 0xFFFFFFFFu},
                                      FrameTag{"", 1, 1, TagDirection::PingPong, 0xFF0000FFu},
                                      FrameTag{"Back", 1, 2, TagDirection::Reverse, 0xFF808080u}};
  ASSERT_TRUE(document.mutableAnimation().setTags(tags));
  const std::string text = projectToJson(Project::fromDocument(document));
  const Document read = Document::fromProject(projectFromJson(text), document.colors());
  const AnimationData& animation = read.animation();
  // An assert, not an expect, because the lines below index frames up to 2.
  ASSERT_EQ(animation.frameCount(), 3);
  // A frame without its own duration must come back as unset, not as a number filled in by the
  // reader or the writer.
  EXPECT_EQ(animation.frame(0).durationMs(), std::nullopt);
  EXPECT_EQ(animation.frame(1).durationMs(), 250);
  EXPECT_EQ(animation.frame(2).durationMs(), 65535);
  EXPECT_EQ(animation.tags(), tags);
  // Written again, the text is the same byte for byte.
  EXPECT_EQ(projectToJson(Project::fromDocument(read)), text);
}

// Goes from text to document to text and then reads the result again. The values are compared
// after the second read instead of the two texts, since writing changes the spelling: #a0b1c2
// comes back as #A0B1C2.
TEST(ProjectTiming, AFileOfDurationsAndTagsIsWrittenBackAsItWasRead) {
  const std::string text = R"({"meta": {"version": 3}, "width": 1, "height": 1,
    "frames": [{"name": "A", "duration": 1, "cels": [[7]]}, {"name": "B", "cels": [null]}],
    "layerStack": [{"name": "Ink"}],
    "tags": [{"name": "t", "from": 0, "to": 1, "direction": "forward", "color": "#a0b1c2"}]})";
  const std::string written =
      projectToJson(Project::fromDocument(Document::fromProject(projectFromJson(text))));
  // The comma after the 1 keeps a longer number such as 10 from matching. 1 is also the shortest
  // duration allowed.
  EXPECT_NE(written.find("\"duration\": 1,"), std::string::npos) << written;
  EXPECT_NE(written.find("\"color\": \"#A0B1C2\""), std::string::npos) << written;
  const Project reread = projectFromJson(written);
  ASSERT_EQ(reread.frames().size(), 2u);
  EXPECT_EQ(reread.frames()[0].durationMs(), 1);
  EXPECT_EQ(reread.frames()[1].durationMs(), std::nullopt);
  ASSERT_EQ(reread.tags().size(), 1u);
  EXPECT_EQ(reread.tags()[0], (FrameTag{"t", 0, 1, TagDirection::Forward, 0xFFA0B1C2u}));
}

TEST(ProjectTiming, ADocumentWithoutDurationsOrTagsStaysVersion2) {
  Document document = threeFrames();
  // Clears the only duration threeFrames sets, which leaves nothing that needs version 3.
  document.mutableAnimation().frame(1).setDurationMs(std::nullopt);
  const std::string text = projectToJson(Project::fromDocument(document));
  EXPECT_NE(text.find("\"version\": 2,"), std::string::npos) << text;
  // Searched without quotes, so the word may not appear anywhere in the text, either as a key or
  // inside a value.
  EXPECT_EQ(text.find("duration"), std::string::npos) << text;
  EXPECT_EQ(text.find("tags"), std::string::npos) << text;
  EXPECT_EQ(text.find("layerStack"), std::string::npos) << text;
}

TEST(ProjectTiming, DurationsOrTagsAloneNeedVersion3) {
  Document withDuration = threeFrames();
  Document withTag = threeFrames();
  // Removes the duration so that the tag is the only reason left for version 3. The other document
  // keeps its duration and has no tags.
  withTag.mutableAnimation().frame(1).setDurationMs(std::nullopt);
  ASSERT_TRUE(withTag.mutableAnimation().setTags({FrameTag{"x", 0, 0}}));
  for (const Document* document : {&withDuration, &withTag}) {
    const Project project = Project::fromDocument(*document);
    // With needsLayers false, the version 3 below can only come from the duration or the tag, not
    // from the layers.
    EXPECT_FALSE(project.needsLayers());
    EXPECT_TRUE(project.needsVersion3());
    EXPECT_NE(projectToJson(project).find("\"version\": 3,"), std::string::npos);
  }
}

// Each timing value here would be refused in version 3: a duration of 0, a range from 5 to 1, an
// unknown direction and a color that is not #RRGGBB. Reading without an exception shows that they
// are skipped, not checked. Nothing is kept of them either, so the project is written as version 2
// again.
TEST(ProjectTiming, OlderVersionsIgnoreDurationsAndTags) {
  const std::string text = R"({"meta": {"version": 2}, "width": 1, "height": 1,
    "frames": [{"name": "A", "duration": 0, "pixels": [7]}],
    "tags": [{"name": "t", "from": 5, "to": 1, "direction": "up", "color": "red"}]})";
  const Project project = projectFromJson(text);
  EXPECT_EQ(project.frames()[0].durationMs(), std::nullopt);
  EXPECT_TRUE(project.tags().empty());
  EXPECT_NE(projectToJson(project).find("\"version\": 2,"), std::string::npos);
}

// 256 is the last accepted count; the TooManyTags case below covers 257.
TEST(ProjectTiming, TheMostTagsAFileMayHoldRead) {
  const Project project = projectFromJson(
      R"({"meta": {"version": 3}, "width": 1, "height": 1, "frames": [{"cels": [[1]]}],
        "layerStack": [{}], "tags": )" +
      manyTags(256) + "}");
  EXPECT_EQ(project.tags().size(), 256u);
}

// Null counts as absent only for these optional members. Inside a tag, a missing "name" or
// "direction" is refused as a null of the wrong type.
TEST(ProjectTiming, NullDurationAndNullTagsReadAsAbsent) {
  const Project project = projectFromJson(R"({"meta": {"version": 3}, "width": 1, "height": 1,
    "frames": [{"duration": null, "cels": [[1]]}], "layerStack": [{}], "tags": null})");
  EXPECT_EQ(project.frames()[0].durationMs(), std::nullopt);
  EXPECT_TRUE(project.tags().empty());
}

// One refused file, given as JSON fragments that the test splices into a fixed version 3 frame.
// The label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct TimingRefusal {
  const char* label;
  std::string frames;  // the "frames" array: two frames of one 1 x 1 cel unless a case says
  std::string tags;    // the "tags" member's value, or nothing
  std::string message;
};

class ProjectTimingRefusal : public ::testing::TestWithParam<TimingRefusal> {};

TEST_P(ProjectTimingRefusal, IsAValidationErrorNamingTheFrameOrTag) {
  const TimingRefusal& refusal = GetParam();
  // The fragments go in unescaped, so each must be valid JSON by itself; otherwise the file would
  // fail as a syntax error before reaching the check under test.
  std::string text = R"({"meta": {"version": 3}, "width": 1, "height": 1, "frames": )" +
                     refusal.frames + R"(, "layerStack": [{}])";
  // An empty string leaves the member out altogether, which the duration cases use.
  if (!refusal.tags.empty()) text += ", \"tags\": " + refusal.tags;
  text += "}";
  try {
    projectFromJson(text);
    // Reached only when the read succeeds. Without it, a bad value that was accepted would let the
    // test pass without checking anything.
    FAIL() << "read without a refusal";
  } catch (const ProjectLoadException& error) {
    EXPECT_EQ(error.type(), "validation");
    // The whole message is compared, so rewording one in the reader means changing its case here.
    EXPECT_EQ(error.message(), refusal.message);
  }
}

const std::string kTwoFrames = R"([{"cels": [[1]]}, {"cels": [[2]]}])";

// The value is raw JSON, so a string needs its own quotes: "\"100\"" gives a string, 100 an
// integer.
std::string secondFrameDuration(const std::string& value) {
  return R"([{"cels": [[1]]}, {"duration": )" + value + R"(, "cels": [[2]]}])";
}

// One tag with the given members, the others valid.
std::string tag(const std::string& name, const std::string& from, const std::string& to,
                const std::string& direction, const std::string& color) {
  // Every argument is pasted in as raw JSON, numbers included, so a case can give a member the
  // wrong type, such as "\"0\"" for from.
  return "[{\"name\": " + name + ", \"from\": " + from + ", \"to\": " + to +
         ", \"direction\": " + direction + ", \"color\": " + color + "}]";
}

// These constants include the JSON quotes, as tag expects.
const std::string kOk = R"("ok")";
const std::string kForward = R"("forward")";
const std::string kRed = R"("#FF0000")";

// Messages count frames and tags from 1, but a tag's range is quoted as in the file, from 0: with
// two frames the last index is 1, so a range from 1 to 2 is refused. Types are strict, so 1.0 is
// not an integer. The very large numbers, such as 18446744073709551615, which is beyond a signed
// 64-bit integer, must be reported in full, not wrapped or cut. "#-F0000" has the right length,
// but a sign is not a hex digit. The last case has a valid first tag, to show that the number
// follows the tag at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTimingRefusal,
    ::testing::Values(
        TimingRefusal{"DurationZero", secondFrameDuration("0"), "",
                      "Invalid duration for frame 2: 0. Duration must be from 1 to 65535 "
                      "milliseconds."},
        TimingRefusal{"DurationNegative", secondFrameDuration("-5"), "",
                      "Invalid duration for frame 2: -5. Duration must be from 1 to 65535 "
                      "milliseconds."},
        TimingRefusal{"DurationTooLong", secondFrameDuration("65536"), "",
                      "Invalid duration for frame 2: 65536. Duration must be from 1 to 65535 "
                      "milliseconds."},
        TimingRefusal{"DurationHuge", secondFrameDuration("18446744073709551615"), "",
                      "Invalid duration for frame 2: 18446744073709551615. Duration must be "
                      "from 1 to 65535 milliseconds."},
        TimingRefusal{"DurationReal", secondFrameDuration("100.5"), "",
                      "Invalid type for \"duration\" of frame 2. Expected integer, got real."},
        TimingRefusal{"DurationString", secondFrameDuration("\"100\""), "",
                      "Invalid type for \"duration\" of frame 2. Expected integer, got string."},
        TimingRefusal{"DurationArray", secondFrameDuration("[100]"), "",
                      "Invalid type for \"duration\" of frame 2. Expected integer, got array."},
        TimingRefusal{"TagsNotAnArray", kTwoFrames, R"({"name": "a"})",
                      "Invalid tags. Expected an array, got object."},
        TimingRefusal{"TooManyTags", kTwoFrames, manyTags(257),
                      "Too many tags (257). Maximum is 256."},
        TimingRefusal{"TagNotAnObject", kTwoFrames, "[5]", "Invalid tag data at index 0."},
        TimingRefusal{"TagNameMissing", kTwoFrames,
                      R"([{"from": 0, "to": 1, "direction": "forward", "color": "#FF0000"}])",
                      "Invalid type for \"name\" of tag 1. Expected string, got null."},
        TimingRefusal{"TagFromString", kTwoFrames, tag(kOk, "\"0\"", "1", kForward, kRed),
                      "Invalid type for \"from\" of tag 1. Expected integer, got string."},
        TimingRefusal{"TagToReal", kTwoFrames, tag(kOk, "0", "1.0", kForward, kRed),
                      "Invalid type for \"to\" of tag 1. Expected integer, got real."},
        TimingRefusal{"TagDirectionMissing", kTwoFrames,
                      R"([{"name": "ok", "from": 0, "to": 1, "color": "#FF0000"}])",
                      "Invalid type for \"direction\" of tag 1. Expected string, got null."},
        TimingRefusal{"TagColorNumber", kTwoFrames, tag(kOk, "0", "1", kForward, "16711680"),
                      "Invalid type for \"color\" of tag 1. Expected string, got integer."},
        TimingRefusal{"TagFromNegative", kTwoFrames, tag(kOk, "-1", "1", kForward, kRed),
                      "Invalid range for tag 1 (\"ok\"): from -1 to 1. Frame indexes start at 0."},
        TimingRefusal{"TagFromAfterTo", kTwoFrames, tag(kOk, "1", "0", kForward, kRed),
                      "Invalid range for tag 1 (\"ok\"): from 1 to 0. \"from\" must not be "
                      "greater than \"to\"."},
        TimingRefusal{"TagPastTheLastFrame", kTwoFrames, tag(kOk, "1", "2", kForward, kRed),
                      "Invalid range for tag 1 (\"ok\"): from 1 to 2. The last frame is 1."},
        TimingRefusal{"TagFarPastTheLastFrame", kTwoFrames,
                      tag(kOk, "0", "99999999999", kForward, kRed),
                      "Invalid range for tag 1 (\"ok\"): from 0 to 99999999999. The last frame "
                      "is 1."},
        TimingRefusal{"TagUnknownDirection", kTwoFrames, tag(kOk, "0", "1", "\"ping-pong\"", kRed),
                      "Unknown direction for tag 1 (\"ok\"): \"ping-pong\". Expected forward, "
                      "reverse or pingpong."},
        TimingRefusal{"TagColorWithAlpha", kTwoFrames,
                      tag(kOk, "0", "1", kForward, "\"#FFFF0000\""),
                      "Invalid color for tag 1 (\"ok\"): \"#FFFF0000\". Expected #RRGGBB."},
        TimingRefusal{"TagColorWithoutHash", kTwoFrames, tag(kOk, "0", "1", kForward, "\"FF0000\""),
                      "Invalid color for tag 1 (\"ok\"): \"FF0000\". Expected #RRGGBB."},
        TimingRefusal{"TagColorNotHex", kTwoFrames, tag(kOk, "0", "1", kForward, "\"#GG0000\""),
                      "Invalid color for tag 1 (\"ok\"): \"#GG0000\". Expected #RRGGBB."},
        TimingRefusal{"TagColorSigned", kTwoFrames, tag(kOk, "0", "1", kForward, "\"#-F0000\""),
                      "Invalid color for tag 1 (\"ok\"): \"#-F0000\". Expected #RRGGBB."},
        TimingRefusal{
            "SecondTagNamed", kTwoFrames,
            R"([{"name": "a", "from": 0, "to": 0, "direction": "forward", "color": "#000000"},
                          {"name": "b", "from": 0, "to": 5, "direction": "forward", "color": "#000000"}])",
            "Invalid range for tag 2 (\"b\"): from 0 to 5. The last frame is 1."}),
    [](const ::testing::TestParamInfo<TimingRefusal>& info) { return info.param.label; });

}  // namespace
}  // namespace mosalint
