#pragma once

#include <cstdint>

#include "core/editor/command.h"

// The settings a project file remembers beside the work: changing one is neither an edit to
// undo nor unsaved work.
namespace mosalint {

template <Document::Part kPart>
using SettingCommand = CommandOfKind<kPart, false, false>;

/// The playback rate; refused when it is the rate already.
class SetFrameRate final : public SettingCommand<Document::Part::Frames> {
 public:
  explicit SetFrameRate(int frameRate) : m_frameRate(frameRate) {}
  bool apply(Document& document) override;

 private:
  int m_frameRate;
};

/// A chosen colour goes to the front of the recent colours.
class AddRecentColor final : public SettingCommand<Document::Part::Colors> {
 public:
  explicit AddRecentColor(std::uint32_t color) : m_color(color) {}
  bool apply(Document& document) override;

 private:
  std::uint32_t m_color;
};

/// The two checkerboard colours; refused when both are as they are.
class SetCheckerColors final : public SettingCommand<Document::Part::Colors> {
 public:
  SetCheckerColors(std::uint32_t color1, std::uint32_t color2)
      : m_color1(color1), m_color2(color2) {}
  bool apply(Document& document) override;

 private:
  std::uint32_t m_color1;
  std::uint32_t m_color2;
};

}  // namespace mosalint
