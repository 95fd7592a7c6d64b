#pragma once

#include <cstdint>

#include "core/editor/color_state.h"
#include "core/model/animation_data.h"

namespace mosalint {

class Project;

/// What a project file holds: the frames with their size and frame rate, and the colours kept
/// beside them. Every change advances revision(); views and the recovery copy compare it (and the
/// finer frames and colours revisions) to know what to show or write again.
///
/// Changes come from commands and the edit path (DocumentState), which change the parts in place
/// through the mutable accessors and then call noteChanged once.
class Document {
 public:
  static constexpr int kInitialWidth = 16;
  static constexpr int kInitialHeight = 16;

  /// What a change touched, from the narrowest to the widest.
  enum class Part {
    /// The cells of one cel's grid (whose own revision tells the views).
    Cells,
    /// The frame list, a frame's name, the frame rate, the layer stack or a layer's settings
    /// (which change every frame's picture), or the cells of several cels.
    Frames,
    /// The palette, the recent colours or the checkerboard colours.
    Colors,
  };

  /// A blank 16 x 16 document of one frame with the default colours.
  Document();
  explicit Document(AnimationData animation, ColorState colors = {});

  /// The document a validated project describes: its layer stack (one "Layer 1" when it has
  /// none), one frame per stored frame with a cel per stored cel, cells taken over (as many as
  /// fit), each frame's own duration, the tags, frame rate 8 when the project has none. Colours
  /// come from the project; where it has none (an empty palette, a missing checkerboard colour)
  /// those of current stay. Throws std::invalid_argument at the first colour code that is not a
  /// hexadecimal number.
  static Document fromProject(Project&& project, const ColorState& current = {});
  static Document fromProject(const Project& project, const ColorState& current = {});

  const AnimationData& animation() const { return m_animation; }
  const ColorState& colors() const { return m_colors; }
  int width() const { return m_animation.width(); }
  int height() const { return m_animation.height(); }

  /// Advances on every change. Unique in the process, so no two documents, nor two states of
  /// one, share a value.
  std::uint64_t revision() const { return m_revision; }
  /// The revision of the last change wider than one frame's cells (Part::Frames).
  std::uint64_t framesRevision() const { return m_framesRevision; }
  /// The revision of the last change of the colours.
  std::uint64_t colorsRevision() const { return m_colorsRevision; }

  AnimationData& mutableAnimation() { return m_animation; }
  ColorState& mutableColors() { return m_colors; }
  /// Records that part has just changed.
  void noteChanged(Part part);

 private:
  AnimationData m_animation;
  ColorState m_colors;
  std::uint64_t m_revision;
  std::uint64_t m_framesRevision;
  std::uint64_t m_colorsRevision;
};

}  // namespace mosalint
