#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/animation_data.h"
#include "interchange/color_index.h"
#include "interchange/gif_frame_plan.h"

namespace mosalint {

/// One frame of a GifFramePlan, compressed and ready to be put after its image descriptor.
struct EncodedGifFrame {
  /// The LZW data as GIF sub-blocks (a length byte, then that many bytes), without the
  /// terminating empty block, and its code size.
  std::string codes;
  int codeSize = 2;
  /// The frame's own colour table (0xFFRRGGBB, the transparent index after them), when it does
  /// not use the global one.
  bool ownTable = false;
  std::vector<std::uint32_t> colors;
  int tableBits = 0;  // of the own table
  /// The index of the cells the frame keeps: right after the colours of the table it uses.
  int transparentIndex = 0;
};

/// Compresses the frames of a plan, each the smallest of a few ways to write it: the cells a
/// frame keeps may be the transparent index or their own colour, chosen for the fewest runs of
/// one value in each row, or all of them one way; a frame may take the global table or a
/// smaller one of only the colours it writes; and its LZW dictionary, once full, may start over
/// or be kept. The ways are compared by their size at one pixel a cell, and the smallest is then
/// written at the export's scale.
class GifFrameEncoder {
 public:
  /// globalColors: the global table's colours, or nullptr when the file has none. transparency:
  /// the frames have a transparent index. The plan (with its frames' pictures) and the colours
  /// must outlive the encoder.
  GifFrameEncoder(const GifFramePlan& plan, int scale,
                  const std::vector<std::uint32_t>* globalColors, bool transparency);

  /// The plan's frame index, compressed. Safe to call from several threads at once.
  EncodedGifFrame encode(std::size_t index) const;

  /// The bits of the indices of a table of colors colours and, when transparency is set, the
  /// transparent index right after them: the table holds a power of two entries, at least 2, and
  /// always the transparent index too, since some decoders look every index up in the table.
  static int tableBits(std::size_t colors, bool transparency);

 private:
  // One way to write a frame: indices into the colours it writes (in order of first
  // appearance), or kKeep.
  struct Candidate {
    ColorIndex colors{ColorIndex::kMaxColors - 1};
    std::vector<std::uint8_t> indices;
  };
  struct Choice;

  std::vector<Candidate> candidates(std::size_t index) const;
  std::string compressed(const std::vector<std::uint8_t>& indices, int width, int height, int scale,
                         const std::vector<std::uint32_t>& table) const;

  const GifFramePlan* m_plan;
  int m_scale;
  const std::vector<std::uint32_t>* m_globalColors;
  bool m_transparency;
  ColorIndex m_globalIndex{ColorIndex::kMaxColors - 1};
};

}  // namespace mosalint
