#pragma once

#include <QColor>

namespace mosalint {

/// The few theme colours the editor uses before the full Material theme is in place
/// (light scheme from the blue-grey seed 0xFF607D8B).
struct AppColors {
  static QColor surface() { return QColor(0xF8, 0xF9, 0xFB); }
  static QColor mutedText() { return QColor(0x43, 0x47, 0x4E); }
  static QColor outlineVariant() { return QColor(0xC3, 0xC7, 0xCF); }
};

}  // namespace mosalint
