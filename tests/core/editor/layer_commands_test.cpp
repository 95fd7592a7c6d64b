// The layer commands through the document's one edit path: what each does, that undo takes it
// back and redo makes it again, and which layer each leaves current.
#include "core/editor/layer_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor/document_state.h"
#include "core/editor/frame_commands.h"
#include "core/tools/eyedropper_tool.h"
#include "core/tools/pencil_tool.h"

namespace mosalint {
namespace {

// Colours are 0xAARRGGBB: a top byte of FF is opaque.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// Layers are listed from the bottom up, so in the expected lists the last name is the top layer.
std::vector<std::string> names(const DocumentState& document) {
  std::vector<std::string> result;
  for (const Layer& layer : document.animation().layers())
    result.push_back(layer.name());
  return result;
}

// One pencil cell on the current layer of the current frame, as the canvas reports a click.
PaintRefusal paint(DocumentState& document, int col, int row, std::uint32_t color = kRed) {
  // The stroke is carried on even when beginStroke refuses it. A refused stroke must therefore
  // survive strokeCell and endStroke without changing a cell, which the locked and hidden cases
  // rely on.
  PencilTool pencil;
  const PaintRefusal refusal = document.beginStroke(pencil, Cell{col, row});
  document.strokeCell(pencil, CellEvent::Tap, Cell{col, row}, color);
  document.endStroke(pencil);
  return refusal;
}

// A key stays with its layer while the index changes when layers are added, moved or deleted, so
// commands that must find a layer again later take the key.
LayerKey currentKey(const DocumentState& document) {
  return document.currentLayer().id();
}

// A 4 x 4 document of two frames with layers "Layer 1" and "Layer 2", the second current.
DocumentState twoLayers() {
  // Only the new layer counts in the history; adding a frame makes no entry. Tests on this
  // document therefore start with an undo count of 1. Marking it saved at the end means that
  // unsaved changes seen later come from the test itself.
  DocumentState document;
  document.apply(std::make_unique<AddFrame>());
  document.selectFrame(0);
  document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Blank, 0));
  document.markSaved();
  return document;
}

TEST(LayerCommands, NewLayerGoesAboveTheCurrentOneWithEmptyCelsAndIsOneHistoryEntry) {
  DocumentState document = twoLayers();
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1", "Layer 2"}));
  EXPECT_EQ(document.layerIndex(), 1);
  for (const AnimationFrame& frame : document.animation().frames()) {
    ASSERT_EQ(frame.celCount(), 2);
    EXPECT_EQ(frame.cel(1), nullptr) << "an empty cel takes no cells";
  }
  // Above the current one, not at the top.
  document.selectLayer(0);
  ASSERT_TRUE(document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Blank, 0)));
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1", "Layer 3", "Layer 2"}));
  EXPECT_EQ(document.layerIndex(), 1);
  EXPECT_TRUE(document.hasUnsavedChanges());
  // One entry from the layer twoLayers() added and one from the layer added here.
  EXPECT_EQ(document.history().undoCount(), 2);

  ASSERT_TRUE(document.undo());
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1", "Layer 2"}));
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1", "Layer 3", "Layer 2"}));
  EXPECT_EQ(document.layerIndex(), 1) << "redo makes the layer it added current";
}

TEST(LayerCommands, NewLayerNamesCountPastEveryLayerNamedThatWay) {
  DocumentState document = twoLayers();
  // The number is the larger of the layer count plus one and the highest "Layer N" in use plus
  // one. Here two layers give 3 and "Layer 7" gives 8, so the new layer is "Layer 8".
  document.apply(std::make_unique<RenameLayer>(document.animation().layer(0).id(), "Layer 7"));
  document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Blank, 1));
  EXPECT_EQ(document.currentLayer().name(), "Layer 8");
  document.apply(std::make_unique<RenameLayer>(currentKey(document), "Ink"));
  document.apply(std::make_unique<RenameLayer>(document.animation().layer(0).id(), "Paper"));
  // The layers are now "Paper", "Layer 2" and "Ink". The highest number in use gives 3 and the
  // count gives 4, so the count wins.
  document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Blank, 2));
  EXPECT_EQ(document.currentLayer().name(), "Layer 4") << "one more than the layer count";
}

TEST(LayerCommands, SixteenLayersAtMost) {
  DocumentState document;
  // Starts at 1 because a new document already has one layer: 15 additions make 16 layers and 15
  // entries. The two refused commands below, one blank and one copy, must not add to either
  // number.
  for (int i = 1; i < AnimationData::kMaxLayers; ++i)
    ASSERT_TRUE(document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Blank, 0)));
  EXPECT_EQ(document.animation().layerCount(), 16);
  EXPECT_FALSE(document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Blank, 0)));
  EXPECT_FALSE(document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Copy, 3)));
  EXPECT_EQ(document.history().undoCount(), 15);
}

TEST(LayerCommands, DuplicateCopiesSettingsAndEveryCel) {
  DocumentState document = twoLayers();
  // Only frame 0 is painted, so the copied layer has one cel with a grid and one without, and both
  // kinds get checked.
  paint(document, 1, 1, kBlue);
  document.apply(std::make_unique<SetLayerOpacity>(currentKey(document), 0.25));
  // This pointer is read again after the copy is made, so it relies on adding a layer leaving the
  // existing grids where they are.
  const PixelData* original = document.currentCel();
  ASSERT_TRUE(document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Copy, 1)));
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1", "Layer 2", "Layer 2 (copy)"}));
  EXPECT_EQ(document.layerIndex(), 2);
  EXPECT_EQ(document.currentLayer().opacity(), 0.25);
  const PixelData* copy = document.currentCel();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original) << "a grid of its own";
  EXPECT_NE(copy->id(), original->id());
  // Equal cells with a different address and id mean a true copy: a stroke on one layer cannot
  // show on the other.
  EXPECT_EQ(copy->pixels(), original->pixels());
  EXPECT_EQ(document.animation().frame(1).cel(2), nullptr) << "an empty cel stays empty";
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.animation().layerCount(), 2);
}

TEST(LayerCommands, DeleteKeepsTheLastLayerAndUndoBringsBackTheSameCels) {
  DocumentState document = twoLayers();
  paint(document, 2, 2, kBlue);
  // Kept to compare addresses after the undo. Deleting must hold on to the grid itself, since a
  // rebuilt one with equal cells would cut off the stroke entries made earlier.
  const PixelData* painted = document.currentCel();
  const LayerKey key = currentKey(document);
  ASSERT_TRUE(document.apply(std::make_unique<DeleteLayer>(key)));
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1"}));
  EXPECT_EQ(document.layerIndex(), 0);
  EXPECT_FALSE(document.apply(std::make_unique<DeleteLayer>(currentKey(document))))
      << "the only layer stays";

  ASSERT_TRUE(document.undo());
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1", "Layer 2"}));
  EXPECT_EQ(document.layerIndex(), 1);
  EXPECT_EQ(document.currentCel(), painted) << "the same grid: its strokes still undo";
  // The stroke before the deletion is taken back on the layer it was drawn on.
  ASSERT_TRUE(document.undo());
  // The cel had no grid before the stroke, so undoing the stroke takes it back to null and not to
  // a grid of clear cells.
  EXPECT_EQ(document.currentCel(), nullptr);
  // The first redo repeats the stroke and the second the deletion, in the order they were made.
  ASSERT_TRUE(document.redo());
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1"}));
}

TEST(LayerCommands, SettingsChangeAndComeBack) {
  DocumentState document = twoLayers();
  const LayerKey key = currentKey(document);
  // This reference is read throughout the loop. It stays good because no step adds, removes or
  // moves a layer.
  const Layer& layer = document.animation().layer(1);
  struct Step {
    const char* label;
    // A factory and not a command, because apply() takes ownership and each step needs a second,
    // equal command to show that it is refused.
    std::function<std::unique_ptr<Command>()> command;
    // Reads the live layer each time it is called, so the same check serves after apply, undo and
    // redo.
    std::function<bool()> changed;
  };
  const Step steps[] = {
      {"rename", [key] { return std::make_unique<RenameLayer>(key, "Ink"); },
       [&] { return layer.name() == "Ink"; }},
      {"hide", [key] { return std::make_unique<SetLayerVisible>(key, false); },
       [&] { return !layer.visible(); }},
      {"opacity", [key] { return std::make_unique<SetLayerOpacity>(key, 0.4); },
       [&] { return layer.opacity() == 0.4; }},
      {"lock", [key] { return std::make_unique<SetLayerLocked>(key, true); },
       [&] { return layer.locked(); }},
  };
  for (const Step& step : steps) {
    // The bottom layer is made current so that the command has to find its layer by key, and so
    // that undo has to switch back to layer 1 to pass.
    document.selectLayer(0);
    ASSERT_TRUE(document.apply(step.command())) << step.label;
    EXPECT_TRUE(step.changed()) << step.label;
    EXPECT_FALSE(document.apply(step.command())) << step.label << ": already so";
    ASSERT_TRUE(document.undo()) << step.label;
    EXPECT_FALSE(step.changed()) << step.label;
    EXPECT_EQ(document.layerIndex(), 1) << step.label << ": undo shows the layer it changed";
    // Undo has just made layer 1 current, so the bottom layer is chosen again; otherwise the check
    // after redo would hold whatever redo did.
    document.selectLayer(0);
    ASSERT_TRUE(document.redo()) << step.label;
    EXPECT_TRUE(step.changed()) << step.label;
    EXPECT_EQ(document.layerIndex(), 1) << step.label;
  }
  // Each step ends redone, so its setting and its entry remain for the next one: 1 + 4 = 5.
  EXPECT_EQ(document.history().undoCount(), 5) << "the new layer and one entry each";
}

TEST(LayerCommands, AnOpacityDragIsOneHistoryEntry) {
  DocumentState document = twoLayers();
  const LayerKey key = currentKey(document);
  const int before = document.history().undoCount();
  // The last argument, 41, marks the changes as one gesture. Changes with the same number join the
  // entry already there, which keeps the opacity from before the first of them and takes on the
  // newest value.
  for (const double value : {0.9, 0.7, 0.5, 0.3})
    ASSERT_TRUE(document.apply(std::make_unique<SetLayerOpacity>(key, value, 41)));
  EXPECT_EQ(document.history().undoCount(), before + 1);
  EXPECT_EQ(document.currentLayer().opacity(), 0.3);
  // Another drag is another entry.
  ASSERT_TRUE(document.apply(std::make_unique<SetLayerOpacity>(key, 0.6, 42)));
  EXPECT_EQ(document.history().undoCount(), before + 2);
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.currentLayer().opacity(), 0.3);
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.currentLayer().opacity(), 1.0) << "the whole first drag at once";
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(document.currentLayer().opacity(), 0.3);
  // Changes without a gesture (keys) are an entry each.
  ASSERT_TRUE(document.apply(std::make_unique<SetLayerOpacity>(key, 0.2)));
  ASSERT_TRUE(document.apply(std::make_unique<SetLayerOpacity>(key, 0.1)));
  // The entry of gesture 42 was undone and not redone, so the first of these two changes drops it.
  // One entry is left from the first drag, and two more make before + 3.
  EXPECT_EQ(document.history().undoCount(), before + 3);
}

TEST(LayerCommands, MoveUpAndDownInEveryFrame) {
  DocumentState document = twoLayers();
  paint(document, 0, 0, kBlue);
  const PixelData* cel = document.currentCel();
  const LayerKey key = currentKey(document);
  // The step counts in list order: +1 is towards the top and -1 towards the bottom. A move past
  // either end is refused.
  EXPECT_FALSE(document.apply(std::make_unique<MoveLayer>(key, +1))) << "at the top";
  ASSERT_TRUE(document.apply(std::make_unique<MoveLayer>(key, -1)));
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 2", "Layer 1"}));
  EXPECT_EQ(document.layerIndex(), 0) << "the moved layer stays current";
  // The same address shows that the cel was moved along with its layer and not copied.
  EXPECT_EQ(document.animation().frame(0).cel(0), cel);
  EXPECT_EQ(document.animation().frame(1).cel(0), nullptr);
  // Frame 1 was never painted, so its upper cel is null and its lower one is not. Finding them
  // swapped shows that the move reached a frame that is not current.
  EXPECT_NE(document.animation().frame(1).cel(1), nullptr);
  EXPECT_FALSE(document.apply(std::make_unique<MoveLayer>(key, -1))) << "at the bottom";
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1", "Layer 2"}));
  EXPECT_EQ(document.animation().frame(0).cel(1), cel);
  EXPECT_EQ(document.layerIndex(), 1);
}

TEST(LayerCommands, MergeDownDrawsTheLayerOntoTheOneBelow) {
  DocumentState document = twoLayers();
  document.selectLayer(0);
  paint(document, 0, 0, kBlue);
  paint(document, 1, 0, kBlue);
  const PixelData* lower = document.currentCel();
  // A copy of the cells, since the pointer alone could not tell whether the merge had written into
  // this grid. After the undo both the address and the contents must be the old ones.
  const std::vector<std::uint32_t> lowerCells = lower->pixels();
  document.selectLayer(1);
  // The three columns give the three cases: 0 has red over blue, 1 only the lower blue and 2 only
  // the upper red. Column 3 is empty on both layers.
  paint(document, 0, 0, kRed);
  paint(document, 2, 0, kRed);
  const LayerKey top = currentKey(document);
  document.apply(std::make_unique<SetLayerOpacity>(top, 0.5));
  // The frame as shown before the merge. The upper layer's opacity goes into the merged cells, so
  // the picture must look the same although there is one layer less.
  const FramePicture before = document.currentPicture();
  const PixelData* secondFrameLower = document.animation().frame(1).cel(0);

  ASSERT_TRUE(document.apply(std::make_unique<MergeLayerDown>(top)));
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1"}));
  EXPECT_EQ(document.layerIndex(), 0);
  const PixelData& merged = *document.currentCel();
  // Half of 255 is 127.5, and red and blue both come out as 0x80. The result is opaque because the
  // blue below is.
  EXPECT_EQ(merged.getPixel(0, 0), 0xFF800080u) << "red at half over blue";
  EXPECT_EQ(merged.getPixel(1, 0), kBlue);
  // With nothing below, the half opacity goes into the alpha byte, 0x80, while the red itself
  // stays at FF.
  EXPECT_EQ(merged.getPixel(2, 0), 0x80FF0000u);
  for (int col = 0; col < 4; ++col)
    EXPECT_EQ(document.currentPicture().cellAt(col, 0), before.cellAt(col, 0)) << col;
  EXPECT_EQ(document.animation().frame(1).cel(0), secondFrameLower)
      << "a frame without cells on the upper layer keeps its cel";
  EXPECT_FALSE(document.apply(std::make_unique<MergeLayerDown>(currentKey(document))))
      << "nothing below the bottom layer";

  ASSERT_TRUE(document.undo());
  EXPECT_EQ(names(document), (std::vector<std::string>{"Layer 1", "Layer 2"}));
  EXPECT_EQ(document.animation().frame(0).cel(0), lower);
  EXPECT_EQ(lower->pixels(), lowerCells);
  EXPECT_EQ(document.layerIndex(), 1);
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(document.animation().layerCount(), 1);
  EXPECT_EQ(document.currentCel()->getPixel(0, 0), 0xFF800080u);
}

TEST(LayerCommands, MergeDownIsRefusedWhileEitherLayerIsLocked) {
  // Both ways round count, because a merge rewrites the lower layer (0) and removes the upper one
  // (1).
  for (const int locked : {0, 1}) {
    DocumentState document = twoLayers();
    document.apply(std::make_unique<SetLayerLocked>(document.animation().layer(locked).id(), true));
    EXPECT_FALSE(
        document.apply(std::make_unique<MergeLayerDown>(document.animation().layer(1).id())))
        << locked;
    EXPECT_EQ(document.animation().layerCount(), 2);
  }
}

TEST(LayerCommands, PaintingAnEmptyCelMakesItsGridAndUndoEmptiesItAgain) {
  DocumentState document = twoLayers();
  document.selectFrame(1);
  ASSERT_EQ(document.currentCel(), nullptr);
  paint(document, 3, 3, kBlue);
  const PixelData* made = document.currentCel();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getPixel(3, 3), kBlue);
  // The id is kept because undo takes the grid out of the cel, and redo has to bring back that
  // very grid and not a new one with the same cell painted.
  const std::uint64_t id = made->id();

  // Leaves both the frame and the layer that were painted, so that undo has to return to each of
  // them.
  document.selectFrame(0);
  document.selectLayer(0);
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.frameIndex(), 1) << "undo shows the frame and layer it changed";
  EXPECT_EQ(document.layerIndex(), 1);
  EXPECT_EQ(document.currentCel(), nullptr);
  ASSERT_TRUE(document.redo());
  ASSERT_NE(document.currentCel(), nullptr);
  EXPECT_EQ(document.currentCel()->id(), id) << "the same grid back";
  EXPECT_EQ(document.currentCel()->getPixel(3, 3), kBlue);
}

TEST(LayerCommands, ALockedOrHiddenLayerTakesNoPaint) {
  DocumentState document = twoLayers();
  const LayerKey key = currentKey(document);
  document.apply(std::make_unique<SetLayerLocked>(key, true));
  // Locking is itself a change with an entry. Saving and counting after it leaves only the refused
  // stroke to be measured.
  document.markSaved();
  const int entries = document.history().undoCount();
  EXPECT_EQ(paint(document, 1, 1), PaintRefusal::LayerLocked);
  EXPECT_EQ(document.currentCel(), nullptr);
  EXPECT_FALSE(document.hasUnsavedChanges());
  EXPECT_EQ(document.history().undoCount(), entries);

  // Unlocked before it is hidden, so that the refusal that follows can only come from the layer
  // being hidden.
  document.apply(std::make_unique<SetLayerLocked>(key, false));
  document.apply(std::make_unique<SetLayerVisible>(key, false));
  EXPECT_EQ(paint(document, 1, 1), PaintRefusal::LayerHidden);
  EXPECT_EQ(document.currentCel(), nullptr);
  document.apply(std::make_unique<SetLayerVisible>(key, true));
  EXPECT_EQ(paint(document, 1, 1), PaintRefusal::None);
  EXPECT_NE(document.currentCel(), nullptr);
}

TEST(LayerCommands, TheEyedropperPicksWhatTheFrameShowsOnAnyLayer) {
  DocumentState document = twoLayers();
  document.selectLayer(0);
  paint(document, 0, 0, kBlue);
  document.selectLayer(1);
  document.apply(std::make_unique<SetLayerLocked>(currentKey(document), true));
  EyedropperTool eyedropper;
  // The lock stops painting and not reading, so a tool that only picks a colour may begin on this
  // layer.
  EXPECT_EQ(document.beginStroke(eyedropper, Cell{0, 0}), PaintRefusal::None);
  // Red is passed as the colour in use, so getting blue back shows that the result was read from
  // the picture and not handed through.
  const StrokeEffect effect = document.strokeCell(eyedropper, CellEvent::Tap, Cell{0, 0}, kRed);
  document.endStroke(eyedropper);
  EXPECT_EQ(effect.pickedColor, kBlue) << "the colour below the empty current layer";
  EXPECT_EQ(document.currentCel(), nullptr) << "reading makes no cel";
}

TEST(LayerCommands, TheHistoryCountsTheMemoryItHoldsAndGivesItAllBack) {
  DocumentState document = twoLayers();
  paint(document, 0, 0, kBlue);
  // Together with the stroke before them, these commands put several kinds of entry in the
  // history: a copied layer, a merge and a deletion.
  document.apply(std::make_unique<AddLayer>(AddLayer::Kind::Copy, 1));
  document.apply(std::make_unique<MergeLayerDown>(currentKey(document)));
  document.apply(std::make_unique<DeleteLayer>(currentKey(document)));
  EXPECT_GT(document.history().memoryBytes(), 0u);
  // The work is done in the conditions: each loop runs until nothing is left to undo or redo.
  // Going back, forward and back again moves each entry between the stacks, which would show up in
  // the total if an entry were counted differently on the way.
  while (document.undo()) {
  }
  while (document.redo()) {
  }
  while (document.undo()) {
  }
  // A new change empties the redo stack: nothing is left but the new entry.
  document.apply(std::make_unique<RenameLayer>(currentKey(document), "Only"));
  EXPECT_EQ(document.history().redoCount(), 0);
  // A rename counts as no bytes, so what remains must be exactly zero. Anything else would mean
  // that the dropped entries gave back a different amount than they had added.
  EXPECT_EQ(document.history().memoryBytes(), 0u);
}

}  // namespace
}  // namespace mosalint
