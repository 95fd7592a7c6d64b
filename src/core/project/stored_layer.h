#pragma once

#include <string>

namespace mosalint {

/// One layer of the stack as a version 3 project file stores it.
struct StoredLayer {
  std::string name;
  bool visible = true;
  /// 0 to 1.
  double opacity = 1.0;
  bool locked = false;
  friend bool operator==(const StoredLayer&, const StoredLayer&) = default;
};

}  // namespace mosalint
