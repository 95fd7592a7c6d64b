/*
 * Pins the text of a saved project and shows that reading it back loses nothing the tests look at.
 * The writer tests build a Project by hand from LayerData frames, turn it into JSON and compare
 * that with text spelled out here, while the byte and chunk forms must give the same text. The
 * round trip starts from a Document instead and goes through Project, bytes and a second Project
 * to a second Document. The closing tests cover the hexadecimal codes in which palette and checker
 * colours are stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor/document.h"
#include "core/model/animation_data.h"
#include "core/project/color_code.h"
#include "core/project/project_io.h"
#include "support/document_builder.h"
#include "support/document_checks.h"

namespace mosalint {
namespace {

// The comparison is character for character, so the two-space indent, the member order, one pixel
// per line and the lack of a final newline are all part of the format. Pixels are unsigned
// decimals: 4278190080 is 0xFF000000, which a signed 32-bit number could not hold.
TEST(ProjectWriter, WritesTheFileLayoutExactly) {
  std::vector<LayerData> frames;
  frames.emplace_back("Frame 1", true, 1.0,
                      std::vector<std::uint32_t>{0, 4278190080u, 1, 4294967295u});
  // The project is 2 x 2 but this frame has no pixels: the list is written as it stands, and an
  // empty one closes on the same line.
  frames.emplace_back("Empty", false, 0.5, std::vector<std::uint32_t>{});
  const Project project("pixel_art", 2, 2, std::move(frames), {"ff000000", "ffffffff"}, {}, 12,
                        "ffe0e0e0", "ffffffff");
  const std::string expected = R"({
  "meta": {
    "version": 2,
    "toolCreator": "Quillverd"
  },
  "name": "pixel_art",
  "width": 2,
  "height": 2,
  "frames": [
    {
      "name": "Frame 1",
      "visible": true,
      "opacity": 1.0,
      "pixels": [
        0,
        4278190080,
        1,
        4294967295
      ]
    },
    {
      "name": "Empty",
      "visible": false,
      "opacity": 0.5,
      "pixels": []
    }
  ],
  "palette": [
    "ff000000",
    "ffffffff"
  ],
  "recentColors": [],
  "frameRate": 12,
  "checkerColor1": "ffe0e0e0",
  "checkerColor2": "ffffffff"
})";
  EXPECT_EQ(projectToJson(project), expected);
  // The byte form must match too, so it adds no byte order mark and no terminator.
  const std::vector<std::uint8_t> bytes = projectToBytes(project);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

// With six arguments the frame rate and checker colours stay unset. Their keys vanish instead of
// becoming null, and the comma after recentColors goes with them. Empty lists are still written.
TEST(ProjectWriter, LeavesOutAbsentOptionalMembers) {
  const Project project("p", 1, 1, {}, {}, {"00000000"});
  EXPECT_EQ(projectToJson(project), R"({
  "meta": {
    "version": 2,
    "toolCreator": "Quillverd"
  },
  "name": "p",
  "width": 1,
  "height": 1,
  "frames": [],
  "palette": [],
  "recentColors": [
    "00000000"
  ]
})");
}

TEST(ProjectWriter, EscapesOnlyWhatJsonRequires) {
  std::vector<LayerData> frames;
  frames.emplace_back(std::string("q\"b\\s/\x01\x1f\t\n\r\b\f\x7f\xC3\xA9\xE2\x9C\x93"), true, 1.0,
                      std::vector<std::uint32_t>{0});
  // 0xFF cannot occur in UTF-8, so it comes out as U+FFFD, the bytes EF BF BD, and the rest of the
  // name survives.
  const std::string text = projectToJson(Project("\xFFname", 1, 1, std::move(frames), {}, {}));
  EXPECT_NE(text.find(R"("name": "q\"b\\s/\u0001\u001f\t\n\r\b\f)"
                      "\x7f\xC3\xA9\xE2\x9C\x93\""),
            std::string::npos)
      << text;
  // Bytes that are not UTF-8 cannot reach the file.
  EXPECT_NE(text.find("\"name\": \"\xEF\xBF\xBDname\""), std::string::npos) << text;
}

TEST(ProjectWriter, StreamsInBoundedPieces) {
  std::vector<LayerData> frames;
  frames.emplace_back("big", true, 1.0, std::vector<std::uint32_t>(256 * 256, 4294967295u));
  const Project project("p", 256, 256, std::move(frames), {}, {});
  std::size_t largest = 0;
  std::string joined;
  // The chunk is copied inside the callback, so the test does not depend on the view staying valid
  // afterwards.
  writeProjectJson(project, [&](std::string_view chunk) {
    largest = std::max(largest, chunk.size());
    joined.append(chunk);
  });
  EXPECT_LE(largest, 64u * 1024u);
  // Each pixel has ten digits, so the digits alone take 655,360 bytes, ten times the largest chunk
  // allowed. One single chunk could therefore not pass.
  EXPECT_GT(joined.size(), 256u * 256u * 10u);
  EXPECT_EQ(joined, projectToJson(project));
}

TEST(ProjectWriter, LongPixelArraysAreWrittenLineByLineInOrder) {
  // Arrays long enough to be formatted in pieces on several threads, of lengths that end a
  // piece exactly and just past one, beside two frames of one value.
  const std::size_t lengths[] = {1, 32'767, 32'768, 16'384 * 9 + 1, 2048 * 2048};
  for (const std::size_t length : lengths) {
    SCOPED_TRACE(length);
    std::vector<std::uint32_t> pixels(length);
    // Multiplying by an odd number modulo 2^32 gives each index its own value, so pieces joined in
    // the wrong order show up. The zero at every fifth place makes the line lengths vary.
    for (std::size_t i = 0; i < length; ++i)
      pixels[i] = i % 5 == 0 ? 0u : static_cast<std::uint32_t>(i * 2654435761u);
    std::vector<LayerData> frames;
    frames.emplace_back("A", true, 1.0, std::vector<std::uint32_t>{7});
    frames.emplace_back("Long", true, 1.0, pixels);
    frames.emplace_back("B", true, 1.0, std::vector<std::uint32_t>{9});
    const Project project("p", static_cast<int>(length), 1, std::move(frames), {}, {});
    const std::string text = projectToJson(project);

    std::string lines = "\"pixels\": [";
    for (std::size_t i = 0; i < length; ++i) {
      // The comma goes before each item but the first, which leaves none after the last.
      lines += i == 0 ? "\n        " : ",\n        ";
      lines += std::to_string(pixels[i]);
    }
    lines += "\n      ]";
    const std::size_t at = text.find("\"name\": \"Long\"");
    ASSERT_NE(at, std::string::npos);
    // The search starts at the frame's name because frame A has a pixel list of its own earlier in
    // the text.
    const std::size_t start = text.find("\"pixels\": [", at);
    ASSERT_EQ(text.compare(start, lines.size(), lines), 0);
    // These nine characters show that the frame closes straight after its array and that another
    // frame follows.
    EXPECT_EQ(text.substr(start + lines.size(), 9), "\n    },\n ");
    EXPECT_NE(text.find("\"pixels\": [\n        9\n      ]", start), std::string::npos);
  }
}

TEST(ProjectWriter, RoundTripReproducesTheDocument) {
  const Document edited =
      testing::DocumentBuilder(3, 2)
          .frame({0, 0, 0, 0, 0, 0xFF112233u}, "Ünïcödé \xE2\x9C\x93 \xF0\x9F\x8E\xA8 \"quoted\"")
          .frame({0x80FF0000u, 0xFFFFFFFFu}, "\xE6\x98\x9F")
          .frameRate(15)
          .palette({0xFF000000u, 0xFFFFA500u})
          .checker(0xFF101010u, 0x00ABCDEFu)
          .document();
  const AnimationData& document = edited.animation();
  const Project saved = Project::fromDocument(edited);

  const std::vector<std::uint8_t> bytes = projectToBytes(saved);
  // The view points into bytes without copying, so bytes has to outlive this call.
  const Project loaded =
      projectFromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const Document read = Document::fromProject(loaded);
  const AnimationData& restored = read.animation();

  EXPECT_EQ(loaded.name(), "pixel_art");
  testing::expectSameFrames(restored, document);
  // The loop below indexes frames 0 and 1, so a wrong count has to stop the test here.
  ASSERT_EQ(restored.frameCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(restored.frame(i).cel(0)->revision(), 0);
    EXPECT_TRUE(loaded.frames()[static_cast<std::size_t>(i)].visible());
    EXPECT_EQ(loaded.frames()[static_cast<std::size_t>(i)].opacity(), 1.0);
  }
  EXPECT_EQ(restored.frameRate(), 15);
  EXPECT_EQ(colorsFromCodes(loaded.palette()),
            (std::vector<std::uint32_t>{0xFF000000u, 0xFFFFA500u}));
  EXPECT_TRUE(loaded.recentColors().empty());
  EXPECT_EQ(loaded.checkerColor1(), "ff101010");
  // The leading zeros of a fully transparent colour must survive, since the code has a fixed width
  // of eight digits.
  EXPECT_EQ(loaded.checkerColor2(), "00abcdef");
  // Writing the loaded project again must give identical bytes, which also covers members not
  // compared one by one above.
  EXPECT_EQ(projectToBytes(loaded), bytes);
}

// A whole mantissa gets ".0" even before an exponent, so 1e-7 becomes 1.0e-07.
TEST(ProjectWriter, RealsAlwaysHaveAFractionalDigit) {
  const std::pair<double, const char*> cases[] = {{1.0, "1.0"},      {0.0, "0.0"},
                                                  {0.5, "0.5"},      {0.1, "0.1"},
                                                  {1e-7, "1.0e-07"}, {2.5e-8, "2.5e-08"}};
  for (const auto& [opacity, text] : cases) {
    std::vector<LayerData> frames;
    frames.emplace_back("f", true, opacity, std::vector<std::uint32_t>{0});
    const std::string json = projectToJson(Project("p", 1, 1, std::move(frames), {}, {}));
    // The comma ends the number in the search, so 0.5 cannot match the start of a longer value.
    EXPECT_NE(json.find(std::string("\"opacity\": ") + text + ","), std::string::npos) << json;
    // Exact equality is meant: the short text has to read back as the very same double.
    EXPECT_EQ(projectFromJson(json).frames()[0].opacity(), opacity);
  }
}

TEST(ColorCode, WritesEightLowerCaseDigits) {
  EXPECT_EQ(colorToCode(0xFF000000u), "ff000000");
  EXPECT_EQ(colorToCode(0xFFFFFFFFu), "ffffffff");
  EXPECT_EQ(colorToCode(0xFFE0E0E0u), "ffe0e0e0");
  EXPECT_EQ(colorToCode(0x0000000Au), "0000000a");
}

// Reading is looser than writing: either letter case and any of the lengths listed will do, so "a"
// gives 0x0000000A. A sign, a 0x prefix or a space on either side is rejected.
TEST(ColorCode, ReadsAnyHexadecimalNumber) {
  struct Case {
    std::string_view code;
    std::optional<std::uint32_t> color;
  };
  const Case cases[] = {{"ff000000", 0xFF000000u},
                        {"FFe0E0e0", 0xFFE0E0E0u},
                        {"a", 0xAu},
                        {"0000ff00ff00", 0xFF00FF00u},
                        {"1ffffffff", 0xFFFFFFFFu},
                        {"zz", std::nullopt},
                        {"", std::nullopt},
                        {"-1", std::nullopt},
                        {"0xff", std::nullopt},
                        {" ff", std::nullopt},
                        {"ff ", std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(parseColorCode(c.code), c.color) << c.code;
  EXPECT_THROW(colorFromCode("zz"), std::invalid_argument);
  // One bad code fails the whole list, even after a good one.
  EXPECT_THROW(colorsFromCodes({"ff000000", "zz"}), std::invalid_argument);
}

}  // namespace
}  // namespace mosalint
