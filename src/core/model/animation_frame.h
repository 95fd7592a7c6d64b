#pragma once

#include <memory>
#include <string>

#include "core/model/pixel_data.h"

namespace mosalint {

/// A named grid. The grid lives on the heap so that it stays the same object while the frame
/// moves within the document's list.
class AnimationFrame {
 public:
  AnimationFrame(std::string name, PixelData pixelData)
      : m_name(std::move(name)), m_pixelData(std::make_unique<PixelData>(std::move(pixelData))) {}

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  PixelData& pixelData() { return *m_pixelData; }
  const PixelData& pixelData() const { return *m_pixelData; }

  /// Same name, cloned grid.
  AnimationFrame clone() const { return AnimationFrame(m_name, m_pixelData->clone()); }

 private:
  std::string m_name;
  std::unique_ptr<PixelData> m_pixelData;
};

}  // namespace mosalint
