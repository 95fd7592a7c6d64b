#pragma once

// Documents for tests, built the way a reader of the test thinks of them: a size, frames given
// by their cells, and the colours kept beside them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/editor/document.h"
#include "core/model/animation_data.h"
#include "core/project/project.h"

namespace mosalint::testing {

class DocumentBuilder {
 public:
  using Cells = std::vector<std::uint32_t>;

  DocumentBuilder(int width, int height) : m_width(width), m_height(height) {}

  /// A frame of cells (row-major; missing cells are 0), named "Frame <n>" unless named.
  DocumentBuilder& frame(Cells cells = {}, std::string name = {}) {
    if (name.empty()) name = "Frame " + std::to_string(m_frames.size() + 1);
    m_frames.emplace_back(std::move(name), std::move(cells));
    return *this;
  }
  /// One cell of a frame given before.
  DocumentBuilder& cell(int frame, int col, int row, std::uint32_t value) {
    Cells& cells = m_frames.at(static_cast<std::size_t>(frame)).second;
    cells.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
          static_cast<std::size_t>(col)] = value;
    return *this;
  }
  /// count more blank frames.
  DocumentBuilder& blankFrames(int count) {
    for (int i = 0; i < count; ++i)
      frame();
    return *this;
  }
  DocumentBuilder& frameRate(int frameRate) {
    m_frameRate = frameRate;
    return *this;
  }
  DocumentBuilder& palette(Cells palette) {
    m_colors.setPalette(std::move(palette));
    return *this;
  }
  DocumentBuilder& recent(Cells recent) {
    m_colors.setRecent(std::move(recent));
    return *this;
  }
  DocumentBuilder& checker(std::uint32_t color1, std::uint32_t color2) {
    m_colors.setCheckerColors(color1, color2);
    return *this;
  }

  /// The frames; one blank "Frame 1" when none was given.
  AnimationData animation() const {
    std::vector<AnimationFrame> frames;
    frames.reserve(m_frames.size());
    for (const auto& [name, cells] : m_frames)
      frames.emplace_back(name, PixelData(m_width, m_height, cells));
    return AnimationData(m_width, m_height, m_frameRate, std::move(frames));
  }
  Document document() const { return Document(animation(), m_colors); }
  /// The project the editor's save writes of the document.
  Project project() const { return Project::fromDocument(document()); }

 private:
  int m_width;
  int m_height;
  int m_frameRate = AnimationData::kDefaultFrameRate;
  std::vector<std::pair<std::string, Cells>> m_frames;
  ColorState m_colors;
};

}  // namespace mosalint::testing
