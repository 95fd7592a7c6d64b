// mosalint-cli on a project of layers: every export draws what each frame shows (its visible
// layers bottom to top, each at its opacity), export-png --layer one layer alone, and info lists
// the stack.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "cli_run.h"
#include "core/editor/document.h"
#include "core/image/frame_picture.h"
#include "core/project/project_io.h"
#include "support/animation_reader.h"

namespace mosalint {
namespace {

using Cells = std::vector<std::uint32_t>;

// two_layers.json: 2 x 2 cells, two frames, layers "Paper" (bottom), "Ink" (half opaque) and
// "Sketch" (hidden); frame 2 has nothing on "Ink".
const char* const kFile = "two_layers.json";

Document fixtureDocument() {
  return Document::fromProject(projectFromJson(contents(fixture(kFile)).toStdString()));
}

// What each frame of the fixture shows, drawn by the editor's own composite.
std::vector<Cells> composites() {
  const Document document = fixtureDocument();
  std::vector<Cells> pictures;
  for (int i = 0; i < document.animation().frameCount(); ++i)
    pictures.push_back(FramePicture::of(document.animation(), i).toGrid()->pixels());
  return pictures;
}

QRgb straight(std::uint32_t cell) {
  return (cell >> 24) == 0 ? 0u : cell;
}

// A GIF has one transparent index and writes every other cell opaque.
QRgb gifShown(std::uint32_t cell) {
  return (cell >> 24) == 0 ? 0u : (cell | 0xFF000000u);
}

// Every cell of image (each drawn scale x scale) against cells as shown gives them; an empty
// cell only needs to be fully transparent.
void expectCells(const QImage& image, const Cells& cells, int scale,
                 const std::function<QRgb(std::uint32_t)>& shown) {
  ASSERT_EQ(image.size(), QSize(2 * scale, 2 * scale));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb expected = shown(cells[static_cast<std::size_t>(y / scale * 2 + x / scale)]);
      const QRgb pixel = image.pixel(x, y);
      EXPECT_EQ(expected == 0 ? qAlpha(pixel) : pixel, expected) << x << "," << y;
    }
  }
}

QImage readPng(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

TEST(CliLayers, TheCompositeOfTheFixtureIsWhatItsLayersGiveByHand) {
  // Frame 1: white under black at half opacity is grey 127.5, rounded up; red at half opacity
  // over nothing is half transparent red; blue under a quarter-opaque blue stays blue. The
  // hidden "Sketch" adds nothing. Frame 2: green alone.
  EXPECT_EQ(composites(),
            (std::vector<Cells>{{0xFF808080u, 0xFFFFFFFFu, 0x80FF0000u, 0xFF0000FFu},
                                {0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u}}));
}

TEST(CliLayers, EveryExportDrawsTheComposite) {
  const std::vector<Cells> expected = composites();
  ASSERT_EQ(expected.size(), 2u);
  QTemporaryDir folder;
  const QString png = folder.filePath("frame.png");
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    const CliRun run =
        cli({"export-png", fixture(kFile), "-o", png, "--frame", QString::number(frame + 1)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    expectCells(readPng(png), expected[static_cast<std::size_t>(frame)], 1, straight);
  }

  struct Animated {
    const char* command;
    const char* format;
    std::function<QRgb(std::uint32_t)> shown;
  };
  const Animated animations[] = {{"export-gif", "gif", gifShown},
                                 {"export-webp", "webp", straight}};
  for (const Animated& animation : animations) {
    SCOPED_TRACE(animation.command);
    const QString out = folder.filePath(QStringLiteral("anim.") + animation.format);
    const CliRun run = cli({animation.command, fixture(kFile), "-o", out, "--scale", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const testing::DecodedAnimation decoded =
        testing::decodeAnimation(contents(out), animation.format);
    ASSERT_EQ(decoded.frames.size(), 2u);
    for (std::size_t frame = 0; frame < 2; ++frame)
      expectCells(decoded.frames[frame], expected[frame], 2, animation.shown);
  }

  const QString sheet = folder.filePath("sheet.png");
  const CliRun run = cli({"export-sheet", fixture(kFile), "-o", sheet, "--columns", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QImage picture = readPng(sheet);
  ASSERT_EQ(picture.size(), QSize(2, 4));
  expectCells(picture.copy(0, 0, 2, 2), expected[0], 1, straight);
  expectCells(picture.copy(0, 2, 2, 2), expected[1], 1, straight);
}

TEST(CliLayers, ExportPngOfOneLayerGivesItsCelAlone) {
  struct Case {
    const char* layer;
    int frame;
    Cells cells;
  };
  const Case cases[] = {
      // Drawn as its cells are, not at its opacity.
      {"Ink", 1, {0xFF000000u, 0u, 0xFFFF0000u, 0x800000FFu}},
      // Hidden layers too.
      {"Sketch", 2, Cells(4, 0xFFFF00FFu)},
      // An empty cel is a picture of nothing, the canvas's size.
      {"Ink", 2, Cells(4, 0u)},
      {"Paper", 1, {0xFFFFFFFFu, 0xFFFFFFFFu, 0u, 0xFF0000FFu}},
  };
  QTemporaryDir folder;
  const QString out = folder.filePath("layer.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " of frame " + std::to_string(c.frame));
    const CliRun run = cli({"export-png", fixture(kFile), "-o", out, "--frame",
                            QString::number(c.frame), "--layer", c.layer});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    expectCells(readPng(out), c.cells, 1, straight);
  }
}

TEST(CliLayers, ExportPngOfALayerNoOneHasIsRefusedAndKeepsTheOldFile) {
  QTemporaryDir folder;
  const QString out = folder.filePath("keep.png");
  testing::writeFile(out, "previous");
  const CliRun run = cli({"export-png", fixture(kFile), "-o", out, "--layer", "ink"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "error: No layer \"ink\": the project's layers are \"Sketch\", \"Ink\", \"Paper\".\n");
  EXPECT_EQ(contents(out), "previous");

  const CliRun bare = cli({"export-png", fixture(kFile), "-o", out, "--layer"});
  EXPECT_EQ(bare.exitCode, 2);
  EXPECT_TRUE(bare.err.contains("--layer needs a layer name")) << bare.err.toStdString();
  const CliRun elsewhere = cli({"export-gif", fixture(kFile), "-o", out, "--layer", "Ink"});
  EXPECT_EQ(elsewhere.exitCode, 2);
}

TEST(CliLayers, InfoListsTheLayersAndWithCellsEachFramesPictureAndCels) {
  const CliRun run = cli({"info", fixture(kFile), "--cells"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject info = QJsonDocument::fromJson(run.out).object();
  EXPECT_EQ(
      info["layers"].toArray(),
      (QJsonArray{
          QJsonObject{{"name", "Paper"}, {"visible", true}, {"opacity", 1}, {"locked", false}},
          QJsonObject{{"name", "Ink"}, {"visible", true}, {"opacity", 0.5}, {"locked", true}},
          QJsonObject{{"name", "Sketch"}, {"visible", false}, {"opacity", 1}, {"locked", false}}}));
  const QJsonArray frames = info["frames"].toArray();
  ASSERT_EQ(frames.size(), 2);
  const std::vector<Cells> expected = composites();
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    QJsonArray cells;
    for (std::uint32_t cell : expected[static_cast<std::size_t>(frame)])
      cells.push_back(static_cast<double>(cell));
    EXPECT_EQ(frames[frame].toObject()["cells"].toArray(), cells);
    EXPECT_EQ(frames[frame].toObject()["cels"].toArray().size(), 3);
  }
  EXPECT_TRUE(frames[1].toObject()["cels"].toArray()[1].isNull());
  EXPECT_EQ(frames[0].toObject()["cels"].toArray()[1].toArray(),
            (QJsonArray{4278190080.0, 0, 4294901760.0, 2147483903.0}));
}

}  // namespace
}  // namespace mosalint
