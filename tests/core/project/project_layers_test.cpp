// Project files of documents with layers: version 3 as written and read, the version 2 file of a
// document of one plain layer, and the refusals of bad version 3 files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor/document.h"
#include "core/model/animation_data.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "core/project/project_type_error.h"
#include "support/document_builder.h"

namespace mosalint {
namespace {

using Cells = std::vector<std::uint32_t>;

// A 2 x 1 document of two frames on layers "Ink" (bottom, half opaque, locked) and "Paper"
// (hidden); frame 2 has nothing on "Paper".
Document twoLayers() {
  // Each frame's list of cels runs parallel to the list of layers, bottom first: index 0 is the
  // cel on "Ink", index 1 the one on "Paper". 4294967295 is the largest 32-bit value, so a reader
  // or writer that treated cells as signed would show here.
  std::vector<AnimationFrame> frames;
  frames.emplace_back("Frame 1", std::vector<std::shared_ptr<PixelData>>{
                                     std::make_shared<PixelData>(2, 1, Cells{1, 4294967295u}),
                                     std::make_shared<PixelData>(2, 1, Cells{0, 7})});
  // The null pointer is an empty cel, which is not the same as a cel full of zeros: the file must
  // say null for it, and reading must give null back.
  frames.emplace_back("Frame 2", std::vector<std::shared_ptr<PixelData>>{
                                     std::make_shared<PixelData>(2, 1, Cells{5, 6}), nullptr});
  std::vector<Layer> layers;
  // The arguments are name, visible, opacity and locked. The two layers differ in all four, so a
  // mix-up of layers or members cannot go unnoticed. An opacity of 0.5 is exact in binary, so it
  // can be compared for equality after a round trip.
  layers.emplace_back("Ink", true, 0.5, true);
  layers.emplace_back("Paper", false, 1.0, false);
  return Document(AnimationData(2, 1, 12, std::move(frames), std::move(layers)));
}

TEST(ProjectLayers, WritesVersion3LayoutExactly) {
  // The text is compared whole, so member order, indentation, the form 1.0 for a whole opacity and
  // the missing line break at the end are all part of what is fixed here. Each frame lists one cel
  // per layer, while the layers' own properties appear once, in layerStack.
  const std::string expected = R"({
  "meta": {
    "version": 3,
    "toolCreator": "Quillverd"
  },
  "name": "pixel_art",
  "width": 2,
  "height": 1,
  "frames": [
    {
      "name": "Frame 1",
      "visible": true,
      "opacity": 1.0,
      "cels": [
        [
          1,
          4294967295
        ],
        [
          0,
          7
        ]
      ]
    },
    {
      "name": "Frame 2",
      "visible": true,
      "opacity": 1.0,
      "cels": [
        [
          5,
          6
        ],
        null
      ]
    }
  ],
  "layerStack": [
    {
      "name": "Ink",
      "visible": true,
      "opacity": 0.5,
      "locked": true
    },
    {
      "name": "Paper",
      "visible": false,
      "opacity": 1.0,
      "locked": false
    }
  ],
  "palette": [],
  "recentColors": [],
  "frameRate": 12,
  "checkerColor1": "ffe0e0e0",
  "checkerColor2": "ffffffff"
})";
  Document document = twoLayers();
  // The expected text has an empty palette, so the document's own is cleared first. Recent and
  // checker colors are left as the document starts with them, and the expected text holds those
  // values.
  document.mutableColors().setPalette({});
  EXPECT_EQ(projectToJson(Project::fromDocument(document)), expected);
}

TEST(ProjectLayers, ADocumentOfOnePlainLayerIsWrittenAsVersion2) {
  Document document = testing::DocumentBuilder(2, 1).frame({1, 2}).frame().document();
  // Frames added since hold no grid of their own when layers came and went; they are written
  // as the blank frames they are.
  document.mutableAnimation().frame(1).replaceCel(0, nullptr);
  const std::string text = projectToJson(Project::fromDocument(document));
  // The comma belongs to the searched text: without it a version such as 20 would match as well.
  EXPECT_NE(text.find("\"version\": 2,"), std::string::npos);
  EXPECT_EQ(text.find("layerStack"), std::string::npos);
  EXPECT_EQ(text.find("cels"), std::string::npos);
  // The cel removed above comes out as a pixel array of two zeros, one for each cell of the 2 x 1
  // canvas, and not as null.
  EXPECT_NE(text.find("\"pixels\": [\n        0,\n        0\n      ]"), std::string::npos) << text;
  // Read back, the blank frame has its grid again: a version 2 frame always has one.
  const Document read = Document::fromProject(projectFromJson(text));
  // A fatal check, since the next line reads through this pointer.
  ASSERT_NE(read.animation().frame(1).cel(0), nullptr);
  EXPECT_EQ(read.animation().frame(1).cel(0)->pixels(), (Cells{0, 0}));
}

// Each case departs from the plain first layer in one property only, so each of the four must be
// enough by itself to make the writer choose version 3. A new layer property that version 2 cannot
// hold needs a case of its own here.
TEST(ProjectLayers, OneLayerThatIsNotThePlainFirstNeedsVersion3) {
  struct Case {
    const char* label;
    Layer layer;
  };
  const Case cases[] = {
      {"renamed", Layer("Ink")},
      {"hidden", Layer(Layer::kFirstName, false)},
      {"half opaque", Layer(Layer::kFirstName, true, 0.5)},
      {"locked", Layer(Layer::kFirstName, true, 1.0, true)},
  };
  for (const Case& c : cases) {
    std::vector<AnimationFrame> frames;
    frames.emplace_back("Frame 1", PixelData(1, 1, Cells{9}));
    const Document document(AnimationData(1, 1, 8, std::move(frames), {c.layer}));
    const std::string text = projectToJson(Project::fromDocument(document));
    EXPECT_NE(text.find("\"version\": 3,"), std::string::npos) << c.label;
    // Choosing version 3 is only half of it: the property that called for it must also survive
    // being read back.
    const Document read = Document::fromProject(projectFromJson(text));
    const Layer& layer = read.animation().layer(0);
    EXPECT_EQ(layer.name(), c.layer.name()) << c.label;
    EXPECT_EQ(layer.visible(), c.layer.visible()) << c.label;
    EXPECT_EQ(layer.opacity(), c.layer.opacity()) << c.label;
    EXPECT_EQ(layer.locked(), c.layer.locked()) << c.label;
    EXPECT_EQ(read.animation().frame(0).cel(0)->pixels(), Cells{9}) << c.label;
  }
}

// Compares size, frame rate, layers, frame names and cels, but not colors. The size and the counts
// are fatal checks made ahead of the loops, because the loops index both documents with the counts
// of the first. A fatal failure leaves only this helper, not the test that called it.
void expectSameDocument(const Document& read, const Document& written) {
  const AnimationData& a = read.animation();
  const AnimationData& b = written.animation();
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  EXPECT_EQ(a.frameRate(), b.frameRate());
  ASSERT_EQ(a.layerCount(), b.layerCount());
  for (int i = 0; i < a.layerCount(); ++i) {
    EXPECT_EQ(a.layer(i).name(), b.layer(i).name());
    EXPECT_EQ(a.layer(i).visible(), b.layer(i).visible());
    EXPECT_EQ(a.layer(i).opacity(), b.layer(i).opacity());
    EXPECT_EQ(a.layer(i).locked(), b.layer(i).locked());
  }
  ASSERT_EQ(a.frameCount(), b.frameCount());
  for (int f = 0; f < a.frameCount(); ++f) {
    EXPECT_EQ(a.frame(f).name(), b.frame(f).name());
    for (int l = 0; l < a.layerCount(); ++l) {
      const PixelData* readCel = a.frame(f).cel(l);
      const PixelData* writtenCel = b.frame(f).cel(l);
      // Either both cels are empty or neither is. After this check it is enough to test one
      // pointer before reading through both.
      ASSERT_EQ(readCel == nullptr, writtenCel == nullptr) << "frame " << f << " layer " << l;
      if (readCel) {
        EXPECT_EQ(readCel->pixels(), writtenCel->pixels());
      }
    }
  }
}

TEST(ProjectLayers, Version3RoundTripKeepsLayersAndEmptyCels) {
  const Document written = twoLayers();
  const std::vector<std::uint8_t> bytes = projectToBytes(Project::fromDocument(written));
  // The file's bytes are kept as text so that they can be parsed here and compared with a second
  // writing at the end.
  const std::string text(bytes.begin(), bytes.end());
  // The project is a temporary here, so its cells may be taken over. The second read further down
  // casts it to a const reference, from which nothing can be moved.
  const Document read = Document::fromProject(projectFromJson(text));
  expectSameDocument(read, written);
  // Read from the copy kept in memory as well, and written again, the text is the same.
  const Document again = Document::fromProject(static_cast<const Project&>(projectFromJson(text)));
  expectSameDocument(again, written);
  // Comparing the text also covers what expectSameDocument leaves out, such as the colors.
  EXPECT_EQ(projectToJson(Project::fromDocument(read)), text);
}

// Read from front to back, the text gives the cels before it has told how many layers there are or
// that the version is 3. What depends on either can be settled only once the whole object has been
// read, and the result must not show the difference.
TEST(ProjectLayers, MembersInAnyOrderReadTheSame) {
  // The layer stack and the version after the frames, the cels before the frame's name.
  const std::string text = R"({"width": 2, "height": 1,
    "frames": [{"cels": [[1, 2], null], "name": "A"}],
    "layerStack": [{"name": "Bottom"}, {"opacity": 0.25, "visible": false}],
    "meta": {"version": 3}})";
  const Document read = Document::fromProject(projectFromJson(text));
  ASSERT_EQ(read.animation().layerCount(), 2);
  EXPECT_EQ(read.animation().layer(0).name(), "Bottom");
  // A layer without a name is named by its place.
  EXPECT_EQ(read.animation().layer(1).name(), "Layer 2");
  // The second layer gives only opacity and visibility, so these values also show that a missing
  // name does not disturb the members that are there.
  EXPECT_EQ(read.animation().layer(1).opacity(), 0.25);
  EXPECT_FALSE(read.animation().layer(1).visible());
  EXPECT_EQ(read.animation().frame(0).name(), "A");
  EXPECT_EQ(read.animation().frame(0).cel(0)->pixels(), (Cells{1, 2}));
  EXPECT_EQ(read.animation().frame(0).cel(1), nullptr);
}

TEST(ProjectLayers, LaterVersionsReadLikeVersion3AndOlderOnesIgnoreCels) {
  // The one frame carries both forms with different values, 3 in its cel and 4 in its pixels, so
  // the value read tells which of the two the reader used.
  const std::string frames = R"("frames": [{"cels": [[3]], "pixels": [4]}],
    "layerStack": [{"name": "L"}])";
  const auto read = [&](int version) {
    return Document::fromProject(projectFromJson("{\"meta\": {\"version\": " +
                                                 std::to_string(version) +
                                                 "}, \"width\": 1, \"height\": 1, " + frames + "}"));
  };
  // Versions 4 and 7 stand for files newer than the format written here: they are accepted and
  // read by the rules of version 3, not refused.
  for (const int version : {3, 4, 7}) {
    const Document document = read(version);
    EXPECT_EQ(document.animation().layer(0).name(), "L") << version;
    EXPECT_EQ(document.animation().frame(0).cel(0)->pixels(), Cells{3}) << version;
  }
  // For the older versions the layer stack is ignored along with the cels. The document gets the
  // plain first layer instead of "L", and its cell is 4, from the pixels.
  for (const int version : {1, 2}) {
    const Document document = read(version);
    EXPECT_EQ(document.animation().layerCount(), 1) << version;
    EXPECT_EQ(document.animation().layer(0).name(), Layer::kFirstName) << version;
    EXPECT_EQ(document.animation().frame(0).cel(0)->pixels(), Cells{4}) << version;
  }
}

// One bad file and the refusal it must meet. The label becomes the end of the test's name, so it
// must be unique and made of letters and digits. The kind and the message are compared in full, so
// rewording a message in the reader means changing it here too.
struct LayersRefusal {
  const char* label;
  std::string members;  // after "meta" (version 3), "width" 2 and "height" 2
  const char* kind;
  std::string message;
};

class ProjectLayersRefusal : public ::testing::TestWithParam<LayersRefusal> {};

// Only a ProjectLoadException is caught. An exception outside that type leaves the test body and
// is reported by GoogleTest as a failure, so a refusal of the wrong type does not pass.
TEST_P(ProjectLayersRefusal, GivesItsKindAndMessage) {
  const LayersRefusal& refusal = GetParam();
  // The canvas of 2 x 2 makes 4 the right number of cells in a cel. The members are put in after a
  // comma, so they must not start with one, and they may declare the size again, as the last case
  // does.
  const std::string text =
      "{\"meta\": {\"version\": 3}, \"width\": 2, \"height\": 2, " + refusal.members + "}";
  try {
    projectFromJson(text);
    FAIL() << "read without a refusal";
  } catch (const ProjectLoadException& error) {
    EXPECT_EQ(error.type(), refusal.kind);
    EXPECT_EQ(error.message(), refusal.message);
  }
}

// Four values, which is a whole cel on the 2 x 2 canvas. Cases that use it must be refused for
// some other reason than the cel's length.
const std::string kFourCells = "[1, 2, 3, 4]";
const std::string kOneLayer = "\"layerStack\": [{\"name\": \"A\"}]";
const std::string kTwoLayers = "\"layerStack\": [{\"name\": \"A\"}, {\"name\": \"B\"}]";

// The cels are pasted in as raw JSON, so a case can pass something that is no array at all, such
// as 5 or {}.
std::string oneFrame(const std::string& cels) {
  return "\"frames\": [{\"cels\": " + cels + "}]";
}

// Gives a stack of empty objects: layers(3) makes "layerStack": [{}, {}, {}]. That is a valid
// stack for any count from 1 to 16, since a layer may leave out all its members.
std::string layers(int count) {
  std::string stack = "\"layerStack\": [";
  for (int i = 0; i < count; ++i)
    stack += i == 0 ? "{}" : ", {}";
  return stack + "]";
}

// The cases also fix which fault is reported when a file has several. Many of the bad layer stacks
// come with a frame of no cels, which would be refused for its count, yet the stack's fault must
// be the one named. Messages with "at index" count from 0, while those that name a layer or frame
// count from 1: the 5 in [{}, 5] is at index 1, but the bad "visible" in the second layer is of
// layer 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectLayersRefusal,
    ::testing::Values(
        LayersRefusal{"NoLayerStack", oneFrame("[" + kFourCells + "]"), "validation",
                      "Missing required field: layerStack."},
        LayersRefusal{"LayerStackNull", oneFrame("[" + kFourCells + "]") + ", \"layerStack\": null",
                      "validation", "Missing required field: layerStack."},
        LayersRefusal{"LayerStackObject", oneFrame("[" + kFourCells + "]") + ", \"layerStack\": {}",
                      "validation", "Invalid layer stack. Expected an array, got object."},
        LayersRefusal{"EmptyLayerStack", oneFrame("[]") + ", \"layerStack\": []", "validation",
                      "The layer stack is empty. At least one layer is required."},
        LayersRefusal{"SeventeenLayers", oneFrame("[]") + ", " + layers(17), "validation",
                      "Too many layers (17). Maximum is 16."},
        LayersRefusal{"ManyMoreLayers", oneFrame("[]") + ", " + layers(1000), "validation",
                      "Too many layers (1000). Maximum is 16."},
        LayersRefusal{"LayerIsNumber", oneFrame("[]") + ", \"layerStack\": [{}, 5]", "validation",
                      "Invalid layer data at index 1."},
        LayersRefusal{"LayerNameNumber",
                      oneFrame("[" + kFourCells + "]") + ", \"layerStack\": [{\"name\": 3}]",
                      "validation",
                      "Invalid type for \"name\" of layer 1. Expected string, got integer."},
        LayersRefusal{"LayerVisibleString",
                      oneFrame("[]") + ", \"layerStack\": [{}, {\"visible\": \"yes\"}]",
                      "validation",
                      "Invalid type for \"visible\" of layer 2. Expected boolean, got string."},
        LayersRefusal{"LayerLockedNumber", oneFrame("[]") + ", \"layerStack\": [{\"locked\": 1}]",
                      "validation",
                      "Invalid type for \"locked\" of layer 1. Expected boolean, got integer."},
        LayersRefusal{"LayerOpacityString",
                      oneFrame("[]") + ", \"layerStack\": [{\"opacity\": \"half\"}]", "validation",
                      "Invalid type for \"opacity\" of layer 1. Expected number, got string."},
        LayersRefusal{"LayerOpacityAboveOne",
                      oneFrame("[]") + ", \"layerStack\": [{}, {}, {\"opacity\": 1.5}]",
                      "validation", "Invalid opacity for layer 3: 1.5. Opacity must be from 0 to 1."},
        LayersRefusal{"LayerOpacityNegative",
                      oneFrame("[]") + ", \"layerStack\": [{\"opacity\": -1}]", "validation",
                      "Invalid opacity for layer 1: -1. Opacity must be from 0 to 1."},
        LayersRefusal{"FrameWithPixelsOnly",
                      "\"frames\": [{\"pixels\": " + kFourCells + "}], " + kOneLayer, "corrupt",
                      "Frame 1 has no cel data."},
        LayersRefusal{"SecondFrameWithNothing",
                      "\"frames\": [{\"cels\": [" + kFourCells + "]}, {}], " + kOneLayer,
                      "corrupt", "Frame 2 has no cel data."},
        LayersRefusal{"CelsNumber", oneFrame("5") + ", " + kOneLayer, "corrupt",
                      "Frame 1 has invalid cel data. Expected an array, got integer."},
        LayersRefusal{"CelsObject", oneFrame("{}") + ", " + kOneLayer, "corrupt",
                      "Frame 1 has invalid cel data. Expected an array, got object."},
        LayersRefusal{"FewerCelsThanLayers", oneFrame("[" + kFourCells + "]") + ", " + kTwoLayers,
                      "corrupt", "Frame 1 has 1 cels, expected 2."},
        LayersRefusal{"MoreCelsThanLayers", oneFrame("[null, null, null]") + ", " + kTwoLayers,
                      "corrupt", "Frame 1 has 3 cels, expected 2."},
        LayersRefusal{"CelIsString", oneFrame("[null, \"x\"]") + ", " + kTwoLayers, "corrupt",
                      "Layer 2 of frame 1 is not an array of pixels or null."},
        LayersRefusal{"CelIsObject", oneFrame("[{}, null]") + ", " + kTwoLayers, "corrupt",
                      "Layer 1 of frame 1 is not an array of pixels or null."},
        LayersRefusal{"ShortCel",
                      "\"frames\": [{\"cels\": [null, null, null]}, {\"cels\": [null, null, [1, "
                      "2, 3]]}], " +
                          layers(3),
                      "corrupt", "Layer 3 of frame 2 has 3 pixels, expected 4."},
        LayersRefusal{"LongCel", oneFrame("[[1, 2, 3, 4, 5]]") + ", " + kOneLayer, "corrupt",
                      "Layer 1 of frame 1 has 5 pixels, expected 4."},
        LayersRefusal{"EmptyCelArray", oneFrame("[[]]") + ", " + kOneLayer, "corrupt",
                      "Layer 1 of frame 1 has 0 pixels, expected 4."},
        LayersRefusal{"CelsOfTwoSizesFailAtTheFirstWrongOne",
                      "\"frames\": [{\"cels\": [[1, 2, 3]]}, {\"cels\": [[1, 2, 3, 4]]}], " +
                          kOneLayer,
                      "corrupt", "Layer 1 of frame 1 has 3 pixels, expected 4."},
        LayersRefusal{"NotAnObjectAfterGoodFrames",
                      "\"frames\": [{\"cels\": [" + kFourCells + "]}, 7], " + kOneLayer,
                      "validation", "Invalid frame data at index 1."},
        LayersRefusal{"TooManyFramesBeforeLayers",
                      "\"frames\": [" + [] {
                        // Builds 41 empty frames, one more than the limit. None of them has cels,
                        // so without the limit being checked first the message would be that frame
                        // 1 has no cel data.
                        std::string frames;
                        for (int i = 0; i < 41; ++i)
                          frames += i == 0 ? "{}" : ", {}";
                        return frames;
                      }() + "], " + kOneLayer,
                      "validation", "Too many frames (41). Maximum is 40."},
        LayersRefusal{"CanvasDeclaredAgainAfterACel",
                      oneFrame("[[1, 2, 3, 4, 5]]") + ", " + kOneLayer +
                          ", \"width\": 5, \"height\": 1",
                      "corrupt",
                      "Layer 1 of frame 1 was read for a 2\u00D72 canvas, but the file declares "
                      "5\u00D71 after it. File may be corrupt."}),
    [](const ::testing::TestParamInfo<LayersRefusal>& info) { return info.param.label; });

// The cels and the layer stack are good, which leaves the number given as the frame's name as the
// only fault. It must come out as a ProjectTypeError, whereas a layer's name of the wrong type is
// expected above as a ProjectLoadException of kind "validation".
TEST(ProjectLayers, AFrameMemberOfTheWrongTypeIsATypeErrorAsInVersion2) {
  const std::string text = "{\"meta\": {\"version\": 3}, \"width\": 1, \"height\": 1, "
                           "\"frames\": [{\"name\": 4, \"cels\": [[1]]}], " +
                           kOneLayer + "}";
  EXPECT_THROW(projectFromJson(text), ProjectTypeError);
}

TEST(ProjectLayers, StreamedFromAFileAsFromText) {
  const Document written = twoLayers();
  const std::string path = ::testing::TempDir() + "/layers.json";
  {
    const std::vector<std::uint8_t> bytes = projectToBytes(Project::fromDocument(written));
    // Binary mode, so that no platform changes the line breaks and the file holds exactly the
    // bytes that were made.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A fatal check, because the calls below need an open file.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing writes out what is still buffered, so it has to happen before the file is read.
    std::fclose(file);
  }
  expectSameDocument(Document::fromProject(projectFromFile(path)), written);
  std::remove(path.c_str());
}

// Cels are read where pixel arrays are, in pieces on several threads: every split of the read
// gives each cel its own values.
TEST(ProjectLayers, EverySplitOfTheReadGivesEachCelItsOwnValues) {
  const Document written = twoLayers();
  const std::vector<std::uint8_t> bytes = projectToBytes(Project::fromDocument(written));
  // The view only points into the bytes, so they must stay alive and unchanged through all the
  // reads below.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The sizes are small on purpose. With pieces of 8 bytes, shorter than the ten digits of
  // 4294967295, a cut can fall inside a single value. The odd sizes 509, 13 and 71 keep cuts from
  // lining up with the regular indentation. Both settings of the last member are covered as well.
  for (const ProjectReadSplit& split :
       {ProjectReadSplit{64, 8, 3, true}, ProjectReadSplit{509, 13, 2, false},
        ProjectReadSplit{4096, 71, 3, true}}) {
    // The three block sizes differ, so the size alone tells which split a failure belongs to.
    SCOPED_TRACE(split.blockSize);
    expectSameDocument(Document::fromProject(projectFromJson(text, split)), written);
  }
}

}  // namespace
}  // namespace mosalint
