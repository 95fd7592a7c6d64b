#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace mosalint {

class Project;

/// A project's colour codes as colours, converted in the order the editor's load converts them:
/// recent colours, palette, then the two checkerboard colours.
struct ProjectColors {
  std::vector<std::uint32_t> recentColors;
  std::vector<std::uint32_t> palette;
  std::optional<std::uint32_t> checkerColor1;
  std::optional<std::uint32_t> checkerColor2;

  /// Throws std::invalid_argument at the first code that is not a hexadecimal number.
  static ProjectColors fromProject(const Project& project);
};

}  // namespace mosalint
