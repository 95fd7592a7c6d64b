#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <string_view>

class QPainter;

namespace mosalint {

/// The Material Icons font embedded in the program, and drawing of its icons by name.
class MaterialIcons {
 public:
  /// The icon font at a pixel size; loads the embedded font on first use.
  static QFont font(int pixelSize);

  /// The font's codepoint for a Material icon name such as "edit", or 0 for an unknown name.
  static char32_t codepoint(std::string_view name);

  /// True when the embedded font could be loaded.
  static bool isAvailable();

  /// Draws the icon centred in rect, size pixels tall, in color. Unknown names draw nothing.
  static void draw(QPainter& painter, const QRectF& rect, std::string_view name, int size,
                   const QColor& color);

  /// The icon as a square pixmap of size layout units at the given device pixel ratio.
  static QPixmap pixmap(std::string_view name, int size, const QColor& color,
                        qreal devicePixelRatio = 1.0);
};

}  // namespace mosalint
