#pragma once

#include <memory>
#include <string>

#include "core/model/pixel_data.h"

namespace mosalint {

/// A named grid. The grid lives on the heap so that it stays the same object while the frame
/// moves within the document's list, and a view may keep it alive for as long as it shows it.
class AnimationFrame {
 public:
  AnimationFrame(std::string name, PixelData pixelData)
      : m_name(std::move(name)), m_pixelData(std::make_shared<PixelData>(std::move(pixelData))) {}

  AnimationFrame(AnimationFrame&&) noexcept = default;
  AnimationFrame& operator=(AnimationFrame&&) noexcept = default;
  // A copy would share the grid; copies are explicit (clone).
  AnimationFrame(const AnimationFrame&) = delete;
  AnimationFrame& operator=(const AnimationFrame&) = delete;

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  PixelData& pixelData() { return *m_pixelData; }
  const PixelData& pixelData() const { return *m_pixelData; }
  /// The grid, shared with a view that shows it.
  std::shared_ptr<const PixelData> sharedPixelData() const { return m_pixelData; }

  /// Same name, cloned grid.
  AnimationFrame clone() const { return AnimationFrame(m_name, m_pixelData->clone()); }

 private:
  std::string m_name;
  std::shared_ptr<PixelData> m_pixelData;
};

}  // namespace mosalint
